/*
 * Sets the three later mode buttons from the stored unlock keys; a key never written reads as 0,
 * so locked.
 */
#include "game/menus/UI_NewGame.h"

#include <string>

#include "engine/scene/Engine.h"

namespace Zarnel {

void UI_NewGame::Init() {
    engine::Button* locked[] = {btn_1, btn_2, btn_3};
    for (int mode = 1; mode <= 3; ++mode)
        if (engine::Button* b = locked[mode - 1])
            b->setInteractable(engine::prefs().getInt("Unclock_" + std::to_string(mode), 0) == 1);
}

}  // namespace Zarnel

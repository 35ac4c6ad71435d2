/*
 * Sets which new-game buttons can be pressed from what the preferences hold: Init handles the
 * unlockable modes and then calls refreshDaily for the daily game.
 */
#include "game/menus/UI_NewGame.h"

#include <string>

#include "engine/scene/Engine.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/MyUtils.h"
#include "game/persistence/DailyGame.h"

namespace Zarnel {

void UI_NewGame::Init() {
    engine::Button* locked[] = {btn_1, btn_2, btn_3};
    // Mode 2 reads "Unclock_2" and sits in locked[1]. A missing key reads as 0 and keeps the mode
    // closed. The spelling is part of the stored key, so changing it would lose earlier unlocks.
    for (int mode = 1; mode <= 3; ++mode)
        if (engine::Button* b = locked[mode - 1])
            b->setInteractable(engine::prefs().getInt("Unclock_" + std::to_string(mode), 0) == 1);
    refreshDaily();
}

void UI_NewGame::refreshDaily() {
    const DailyGame today = DailyGame::today();
    const std::optional<int> done = DailyGame::doneScore(engine::prefs(), today.date);
    if (btn_daily) btn_daily->setInteractable(!done);
    if (txt_daily)
        txt_daily->setText(done ? ResourceManager::getTextWithPara("NewGame_DailyDone",
                                                                   MyUtils::formatNumber(*done))
                                : today.date);
}

}  // namespace Zarnel

#pragma once
// The mode chooser on the new-game panel: one button per game mode. A mode
// after the first can be chosen once its "Unclock_" key holds 1; the kid
// button keeps the state the scene gave it. Below them the daily game: open
// until today's is finished, then shown as done with its score.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zarnel {

class UI_NewGame : public engine::Component {
public:
    const char* typeName() const override { return "UI_NewGame"; }

    engine::Button* btn_0 = nullptr;
    engine::Button* btn_1 = nullptr;
    engine::Button* btn_2 = nullptr;
    engine::Button* btn_3 = nullptr;
    engine::Button* btn_daily = nullptr;
    // Today's date, or "done" with the score once today's daily game is finished.
    engine::Text* txt_daily = nullptr;

    // Refreshes which modes can be chosen from the stored unlock keys, and the daily game.
    void Init();
    // The daily game's line and button for today.
    void refreshDaily();
};

}  // namespace Zarnel

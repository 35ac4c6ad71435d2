#pragma once
// The mode chooser on the new-game panel: one button per game mode. A mode
// after the first can be chosen once its "Unclock_" key holds 1; the kid
// button keeps the state the scene gave it.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Zarnel {

class UI_NewGame : public engine::Component {
public:
    const char* typeName() const override { return "UI_NewGame"; }

    engine::Button* btn_0 = nullptr;
    engine::Button* btn_1 = nullptr;
    engine::Button* btn_2 = nullptr;
    engine::Button* btn_3 = nullptr;

    // Refreshes which modes can be chosen from the stored unlock keys.
    void Init();
};

}  // namespace Zarnel

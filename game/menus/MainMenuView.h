#pragma once
// The main menu's card lies on the menu layer's dark backdrop: it is shown
// while the backdrop is up and none of the panels is open (the menu
// controller switches only the backdrop and the panels). It also keeps the
// sound switch's caption in step with the switch.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zarnel {

class HandleMutilLanguagesItem;

class MainMenuView : public engine::Component {
public:
    const char* typeName() const override { return "MainMenuView"; }

    engine::GameObject* card = nullptr;
    std::vector<engine::GameObject*> panels;
    HandleMutilLanguagesItem* soundLabel = nullptr;

    void onEnable() override;
    void lateUpdate() override;
    // Shows "Menu_SoundOn" or "Menu_SoundOff" after the switch.
    void refreshSoundLabel();
};

}  // namespace Zarnel

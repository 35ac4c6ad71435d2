#pragma once
// Keyboard shortcuts of the menu layer on the desktop. Escape opens the menu
// while playing (after the board has let go of a picked gem) and goes back one
// panel while a menu is up (it answers No to
// a question and OK to a message); Enter presses the dialog's primary button
// (Yes, or OK). Each key presses the same button or handler as the pointer
// would; a panel without a way back (the first mode choice, game over) stays.
#include "engine/platform/Events.h"
#include "engine/scene/Component.h"

namespace Zarnel {

class MenuControl;
class PopupControl;
class UI_Languages;

class MenuKeys : public engine::Component {
public:
    const char* typeName() const override { return "MenuKeys"; }

    MenuControl* menu = nullptr;
    PopupControl* popup = nullptr;
    UI_Languages* languages = nullptr;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // True when the key did something.
    bool onKey(const engine::KeyDown& key);
    bool escape();
    bool enter();

private:
    int listener_ = 0;
};

}  // namespace Zarnel

#pragma once
// Keyboard shortcuts of the menu layer on the desktop. Escape closes the
// topmost thing first: it answers No to a question and OK to a message,
// cancels the name panel, closes the leaderboard, goes back one panel while a
// menu is up, leaves the game-over screen for the main menu, and opens the
// menu while playing (after the board has let go of a picked gem). Enter presses the dialog's
// primary button (Yes, or OK) and confirms the name panel. Each key presses the same button or
// handler as the pointer would; the first choices of language and mode stay until made.
#include "engine/platform/Events.h"
#include "engine/scene/Component.h"

namespace Zarnel {

class MenuControl;
class PopupControl;
class UI_InputName;
class UI_Languages;
class UI_LeaderBoard;

class MenuKeys : public engine::Component {
public:
    const char* typeName() const override { return "MenuKeys"; }

    MenuControl* menu = nullptr;
    PopupControl* popup = nullptr;
    UI_Languages* languages = nullptr;
    UI_LeaderBoard* leaderboard = nullptr;
    UI_InputName* namePanel = nullptr;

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

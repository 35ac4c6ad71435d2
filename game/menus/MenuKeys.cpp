/*
 * Turns Escape and Enter into the action of whatever lies on top of the menu layer. A key listener
 * is held while the component is enabled; onKey filters the modifiers and hands over to escape or
 * enter. Both walk a fixed chain of tests, and the first screen found to be shown decides the
 * outcome, so the order of the tests is the priority.
 */
#include "game/menus/MenuKeys.h"

#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/PopupControl.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

namespace {

// Looks at the whole hierarchy, so a panel under a hidden parent counts as closed.
bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
bool shown(const engine::Button* b) {
    return b && b->gameObject().activeInHierarchy();
}

// Presses a shown button as a click would; false when it cannot be pressed.
bool press(engine::Button* b) {
    if (!shown(b) || !b->isInteractable()) return false;
    b->click();
    return true;
}

}  // namespace

void MenuKeys::onEnable() {
    // A non-zero id means a listener is already held; without this test a second enable would
    // register twice.
    if (listener_) return;
    listener_ =
        engine::Engine::current().addKeyListener([this](const engine::KeyDown& k) { onKey(k); });
}

void MenuKeys::onDisable() {
    // The engine may already be gone at shutdown. Zeroing the id makes the later call from
    // onDestroy do nothing.
    if (listener_ && engine::Engine::exists())
        engine::Engine::current().removeKeyListener(listener_);
    listener_ = 0;
}

void MenuKeys::onDestroy() {
    onDisable();
}

bool MenuKeys::onKey(const engine::KeyDown& key) {
    if (key.mods & (engine::ModCtrl | engine::ModAlt)) return false;
    if (key.name == "Escape") return escape();
    if (key.name == "Return" || key.name == "Enter" || key.name == "Keypad Enter") return enter();
    return false;
}

bool MenuKeys::escape() {
    if (languages && languages->isShown()) {
        // Offered from the menu it closes; the first choice must be made.
        if (!languages->canClose()) return false;
        SoundManager::Play_btn_click();
        languages->OnClick_close();
        return true;
    }
    // The result of press is returned even when false, so an open dialog keeps Escape from
    // reaching the panels beneath.
    if (popup && popup->isShown())
        return popup->isQuestion() ? press(popup->btnNo) : press(popup->btnOK);
    if (namePanel && namePanel->shown()) {
        namePanel->OnClick_close();
        return true;
    }
    if (leaderboard && leaderboard->gameObject().activeInHierarchy()) {
        // On its way out already: the key is spent on it all the same.
        if (leaderboard->isOpen()) leaderboard->OnClick_Back();
        return true;
    }
    if (!menu) return false;
    // From the game-over screen the first button is shown and pressed; from the main menu it is
    // hidden, so the second gets its turn. If neither can be pressed, the panel stays.
    if (shown(menu->Menu_NewGame))
        return press(menu->NewGame_btn_BackToEndGame) || press(menu->NewGame_btn_Back);
    if (shown(menu->Menu_LoadGame))
        return press(menu->LoadGame_btn_BackToEndGame) || press(menu->LoadGame_btn_Back);
    if (shown(menu->Menu_Statistics)) {
        menu->onClick_Settings();
        return true;
    }
    if (shown(menu->Menu_SaveGame) || shown(menu->Menu_MoreInfo) || shown(menu->Menu_Settings)) {
        menu->OnClick_Back();
        return true;
    }
    // Tested before the backdrop, which showEndGame raises as well: otherwise Escape would resume
    // and take the backdrop from under this screen.
    if (menu->Menu_EndGame && shown(&menu->Menu_EndGame->gameObject())) {
        menu->onClick_MenuFromEndGame();
        return true;
    }
    if (shown(menu->ImageBlack)) {
        menu->onClick_Resume();
        return true;
    }
    // Playing: the play screen's menu control.
    if (GameSession* play = GameSession::current(); play && play->menuButton())
        return press(play->menuButton());
    menu->showMainMenu();
    return true;
}

bool MenuKeys::enter() {
    // Returns at once so that Enter cannot answer a dialog beneath the picker.
    if (languages && languages->isShown()) return false;
    if (popup && popup->isShown())
        return popup->isQuestion() ? press(popup->btnYes) : press(popup->btnOK);
    if (namePanel && namePanel->shown()) {
        namePanel->OnClick_continue();
        return true;
    }
    return false;
}

}  // namespace Zarnel

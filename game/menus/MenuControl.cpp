/*
 * Turns button presses into which panels of the menu layer are shown. The openers first call
 * hideAll and then switch on the backdrop and one panel, so two panels do not lie over each other.
 * The state they share is leftEndGame_: onClick_MenuFromEndGame sets it, onClick_Resume obeys it
 * by returning to the game-over card, and starting or loading a game clears it first. The four
 * modes meet in startNewGame, and the daily game takes the same steps on its own.
 */
#include "game/menus/MenuControl.h"

#include <utility>

#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"
#include "game/menus/UI_NewGame.h"
#include "game/online/AnalyticsEvents.h"
#include "game/persistence/DailyGame.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

namespace {

// Objects the scene leaves unset are skipped, so callers can switch any panel without a null test.
void setShown(engine::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void setShown(engine::Button* b, bool shown) {
    if (b) b->gameObject().setActive(shown);
}

void click() {
    SoundManager::Play_btn_click();
}

}  // namespace

std::string MenuControl::fanPageLink() {
    std::string url = engine::prefs().getString(KEY_FANPAGE_URL, "");
    return url.empty() ? FANPAGE_URL : url;
}

void MenuControl::awake() {
    // The game-over card reaches this menu through instance, the save and load slots through
    // SaveSlotHost. onDestroy must undo both registrations.
    instance.set(*this);
    SaveSlotHost::setCurrent(this, *this);
}

void MenuControl::start() {
    // The dialog lies inactive in the scene: activating it once runs its registration.
    setShown(Menu_PopUp, true);
}

void MenuControl::onDestroy() {
    instance.clear(this);
    SaveSlotHost::clearCurrent(this);
}

// The backdrop, the game-over card and the dialog are not touched, so a caller that needs them
// changed must do it itself.
void MenuControl::hideAll() {
    setShown(Menu_NewGame, false);
    setShown(Menu_SaveGame, false);
    setShown(Menu_LoadGame, false);
    setShown(Menu_MoreInfo, false);
    setShown(Menu_Settings, false);
    setShown(Menu_Statistics, false);
}

void MenuControl::showMainMenu() {
    hideAll();
    // No menu object is switched on here: the backdrop with every panel closed is what makes
    // MainMenuView show its card.
    setShown(ImageBlack, true);
}

void MenuControl::onClick_Resume() {
    click();
    // The game is still over, so leaving the menu leads back to its card. Code that begins or
    // loads a game must clear the flag before calling this, or the old card would cover the new
    // board.
    if (leftEndGame_) {
        BackToEndGame();
        return;
    }
    hideAll();
    setShown(ImageBlack, false);
}

void MenuControl::onClick_MoreInfo() {
    click();
    hideAll();
    setShown(ImageBlack, true);
    setShown(Menu_MoreInfo, true);
}

void MenuControl::onClick_Settings() {
    click();
    showSettings();
}

void MenuControl::showSettings() {
    hideAll();
    setShown(ImageBlack, true);
    setShown(Menu_Settings, true);
}

void MenuControl::onClick_NewGame() {
    click();
    Show_UI_NewGame();
}

void MenuControl::Show_UI_NewGame() {
    hideAll();
    if (ui_newgame) ui_newgame->Init();
    setShown(ImageBlack, true);
    setShown(Menu_NewGame, true);
    // The panel holds two back buttons, one for each place it can be opened from. Each opener sets
    // both, because the other may have left them the opposite way.
    setShown(NewGame_btn_Back, true);
    setShown(NewGame_btn_BackToEndGame, false);
}

void MenuControl::onClick_NewGameFromEndGame() {
    click();
    hideAll();
    setShown(ImageBlack, true);
    setShown(Menu_NewGame, true);
    setShown(NewGame_btn_Back, false);
    setShown(NewGame_btn_BackToEndGame, true);
}

void MenuControl::onClick_LoadGame() {
    click();
    hideAll();
    setShown(ImageBlack, true);
    setShown(Menu_LoadGame, true);
    setShown(LoadGame_btn_Back, true);
    setShown(LoadGame_btn_BackToEndGame, false);
}

void MenuControl::onClick_LoadGameFromEndGame() {
    click();
    hideAll();
    setShown(ImageBlack, true);
    setShown(Menu_LoadGame, true);
    setShown(LoadGame_btn_Back, false);
    setShown(LoadGame_btn_BackToEndGame, true);
}

void MenuControl::onClick_Show_SaveGame() {
    click();
    hideAll();
    setShown(Menu_SaveGame, true);
    setShown(ImageBlack, true);
}

void MenuControl::showEndGame() {
    // A game has just ended, so an older detour to the main menu no longer counts.
    leftEndGame_ = false;
    hideAll();
    setShown(ImageBlack, true);
    if (Menu_EndGame) Menu_EndGame->Show();
}

void MenuControl::BackToEndGame() {
    leftEndGame_ = false;
    hideAll();
    // The card is only made active again, without Show, so the score does not count up anew and
    // the sounds do not repeat. The backdrop stays as it was.
    if (Menu_EndGame) Menu_EndGame->gameObject().setActive(true);
}

void MenuControl::onClick_MenuFromEndGame() {
    click();
    // hideAll does not cover the card, so it is hidden separately.
    if (Menu_EndGame) Menu_EndGame->gameObject().setActive(false);
    showMainMenu();
    leftEndGame_ = true;
}

void MenuControl::showSharePhoto() {
    hideAll();
}

void MenuControl::OnClick_Back() {
    click();
    showMainMenu();
}

void MenuControl::onClick_NewGame_ForKid() {
    click();
    callback_newGame_ForKid(true);
}

void MenuControl::onClick_NewGame_Relax() {
    click();
    callback_newGame_Relax(true);
}

void MenuControl::onClick_NewGame_Classic() {
    click();
    callback_newGame_Normal(true);
}

void MenuControl::onClick_NewGame_Hard() {
    click();
    callback_newGame_Hard(true);
}

void MenuControl::onClick_PlayAgain() {
    click();
    // The index is the mode number and must match the callbacks below: 0 is "Kid", 3 is "Hard".
    // Without a session mode 0 is taken; a mode outside 0 to 3 starts nothing.
    static const char* const names[] = {"Kid", "Relax", "Normal", "Hard"};
    GameSession* play = GameSession::current();
    const int mode = play ? play->sessionMode() : 0;
    if (mode >= 0 && mode < 4) startNewGame(true, mode, names[mode]);
}

void MenuControl::callback_newGame_ForKid(bool isYes) {
    startNewGame(isYes, 0, "Kid");
}
void MenuControl::callback_newGame_Relax(bool isYes) {
    startNewGame(isYes, 1, "Relax");
}
void MenuControl::callback_newGame_Normal(bool isYes) {
    startNewGame(isYes, 2, "Normal");
}
void MenuControl::callback_newGame_Hard(bool isYes) {
    startNewGame(isYes, 3, "Hard");
}

// Does not go through onClick_Resume, which could bring the game-over card back over the replay.
// leftEndGame_ keeps its value.
void MenuControl::closeForReplay() {
    hideAll();
    if (Menu_EndGame) Menu_EndGame->gameObject().setActive(false);
    if (ImageBlack) ImageBlack->setActive(false);
}

void MenuControl::watchCurrentGame() {
    click();
    GameSession* play = GameSession::current();
    // Tested before anything is closed, so the screen stays as it is when there is nothing to
    // watch. Here -1 stands for the game just ended, where watchBestGame passes a mode.
    if (!play || !play->canWatch(-1)) return;
    closeForReplay();
    play->watch(-1);
}

void MenuControl::watchBestGame(int mode) {
    click();
    GameSession* play = GameSession::current();
    if (!play || !play->canWatch(mode)) return;
    closeForReplay();
    play->watch(mode);
}

void MenuControl::onClick_NewGame_Daily() {
    click();
    callback_newGame_Daily(true);
}

void MenuControl::callback_newGame_Daily(bool isYes) {
    // Today's daily game is played once: the chooser's entry is off once it is done.
    if (!isYes || DailyGame::doneScore(engine::prefs(), DailyGame::today().date)) return;
    // Cleared before closeForNewGame, as in startNewGame.
    leftEndGame_ = false;
    if (GameSession* play = GameSession::current()) play->beginDailyGame();
    closeForNewGame();
    AnalyticsEvents::NewGame("Daily");
}

void MenuControl::closeForNewGame() {
    // The new game is shown at once, whatever lay over the old one: the game-over card too
    // (which "Play again" closes itself, but the chooser and the runner reach here under it).
    if (Menu_EndGame) Menu_EndGame->gameObject().setActive(false);
    onClick_Resume();
}

void MenuControl::startNewGame(bool isYes, int mode, const char* modeName) {
    if (!isYes) return;
    // Must come before closeForNewGame, which ends in onClick_Resume and would reopen the
    // game-over card if the flag were still set.
    leftEndGame_ = false;
    // The game begins while the panels still cover the board, so closing them uncovers the new
    // game and not the finished one.
    if (GameSession* play = GameSession::current()) play->beginNewGame(mode);
    closeForNewGame();
    AnalyticsEvents::NewGame(modeName);
}

void MenuControl::onClick_Language() {
    click();
    if (ui_languages) ui_languages->ShowToChange();
}

void MenuControl::OnClickGoToFanPage() {
    click();
    AnalyticsEvents::OpenFanpage();
    const std::string url = fanPageLink();
    // Reached only when both the stored preference and FANPAGE_URL are empty.
    if (url.empty()) {
        if (NotifyControl* notify = NotifyControl::instance)
            notify->show(ResourceManager::getText("FanPage_None"), false);
        return;
    }
    engine::platform().openLink(url);
}

void MenuControl::OnClickRateForUs() {
    click();
    if (NotifyControl* notify = NotifyControl::instance) notify->OnClick_rate();
}

void MenuControl::askAboutSlot(const std::string& question, CallbackBooleanParam answer) {
    // Without a dialog the question is dropped and the answer is not called, so nothing is
    // confirmed by default.
    if (PopupControl* popup = PopupControl::instance)
        popup->PopupYESNO(std::move(answer), "", question, "", "");
}

void MenuControl::slotSaved(int slot) {
    AnalyticsEvents::SaveGame(slot);
}

void MenuControl::slotLoaded(int slot) {
    // The loaded game replaces the finished one, so resuming must uncover the board. The game-over
    // card needs no hiding here, because it hides itself before opening the load panel.
    leftEndGame_ = false;
    onClick_Resume();
    AnalyticsEvents::LoadGame(slot);
}

}  // namespace Zarnel

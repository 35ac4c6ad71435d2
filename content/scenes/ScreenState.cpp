/*
 * Copies what the play scene shows into a ScreenState and puts it back onto a play scene.
 * screenAtRest tells whether nothing is in between two states, captureScreen reads the state,
 * restoreScreen applies it, and restoreFocus sets the focused button in a separate step. The scene
 * is reached through the PlayScene and MenuControl instances, and each part of it that is null is
 * passed over. SoundManager::hushed spans the calls: captureScreen sets it and leaves it set, and
 * restoreScreen clears it at its end.
 */
#include "content/scenes/ScreenState.h"

#include "engine/scene/Engine.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/InputField.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/PanelFocus.h"
#include "game/menus/UI_NewGame.h"
#include "game/menus/UI_Statistics.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"

namespace Zarnel::scenes {

namespace {

engine::GameObject* objectOf(engine::Button* b) {
    return b ? &b->gameObject() : nullptr;
}

// The objects MenuControl shows and hides, in ScreenState::shown's order.
std::array<engine::GameObject*, 11> menuPanels(const MenuControl& m) {
    // Capture and restore pair panels with flags by index alone, so a change of order here must be
    // matched in ScreenState::shown and in restoreScreen, which reads index 1 as Menu_NewGame. An
    // entry may be null: it is captured as false and skipped on restore.
    return {m.ImageBlack,
            m.Menu_NewGame,
            m.Menu_SaveGame,
            m.Menu_LoadGame,
            m.Menu_MoreInfo,
            m.Menu_Settings,
            m.Menu_Statistics,
            objectOf(m.NewGame_btn_Back),
            objectOf(m.NewGame_btn_BackToEndGame),
            objectOf(m.LoadGame_btn_Back),
            objectOf(m.LoadGame_btn_BackToEndGame)};
}

UI_Statistics* statisticsOf(const MenuControl& m) {
    return m.Menu_Statistics ? m.Menu_Statistics->getComponentInChildren<UI_Statistics>(true)
                             : nullptr;
}

PanelFocus* panelFocus() {
    const PlayScene* play = PlayScene::instance.get();
    return play ? play->gameObject().getComponent<PanelFocus>() : nullptr;
}

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

// Without a play scene the answer is false, so a caller can't take a missing scene for a quiet
// one. Moving gems, a replay and a visible pop-up also count as not at rest.
bool screenAtRest() {
    const PlayScene* play = PlayScene::instance.get();
    const MenuControl* menu = MenuControl::instance.get();
    if (!play || play->movingCount() > 0) return false;
    if (play->replaying()) return false;
    if (menu && shown(menu->Menu_PopUp)) return false;
    // A panel on its way in or out is left to arrive.
    if (play->leaderboard && shown(&play->leaderboard->gameObject()) &&
        !play->leaderboard->isOpen())
        return false;
    return true;
}

ScreenState captureScreen() {
    SoundManager::hushed = true;
    ScreenState s;
    const PlayScene* play = PlayScene::instance.get();
    if (!play) return s;
    // With no gem picked, s.picked keeps its default, and restoreScreen takes a negative value as
    // no pick.
    if (const GemControl* gem = play->curGemPick.get()) s.picked = gem->curIndex;
    s.bestAtStart = play->bestAtStart();
    s.tutorialStep = play->tutorialStep();
    if (const MenuControl* menu = MenuControl::instance.get()) {
        s.endGame = menu->Menu_EndGame && menu->Menu_EndGame->gameObject().activeSelf();
        s.leftEndGame = menu->leftEndGame();
        // Each panel's own flag is read, not its visibility through its parents, because setActive
        // puts back just that flag.
        const auto panels = menuPanels(*menu);
        for (size_t i = 0; i < panels.size(); ++i)
            s.shown[i] = panels[i] && panels[i]->activeSelf();
        if (shown(menu->Menu_Statistics))
            if (const UI_Statistics* stats = statisticsOf(*menu))
                s.statisticsMode = stats->shownMode();
    }
    if (play->leaderboard && play->leaderboard->isOpen()) {
        s.leaderboard = true;
        s.leaderboardTab = play->leaderboard->tab();
    }
    if (play->ui_languages && play->ui_languages->isShown()) {
        s.languages = true;
        s.languagesClosable = play->ui_languages->canClose();
    }
    if (play->ui_inputName && play->ui_inputName->shown()) {
        s.namePanel = true;
        if (play->ui_inputName->inputField) s.typedName = play->ui_inputName->inputField->text();
    }
    if (const PanelFocus* focus = panelFocus(); focus && focus->focused()) {
        // A name alone may fit several buttons, so the equal names before the focused one are
        // counted too. With A, B, B and the last B focused, focusOfName is raised once.
        s.focus = focus->focused()->gameObject().name();
        for (engine::Button* b : focus->buttons()) {
            if (b == focus->focused()) break;
            if (b->gameObject().name() == s.focus) ++s.focusOfName;
        }
    }
    return s;
}

void restoreScreen(const ScreenState& s) {
    PlayScene* play = PlayScene::instance.get();
    if (!play) return;
    SoundManager::hushed = true;
    play->keepBestAtStart(s.bestAtStart);
    if (s.picked >= 0)
        if (auto it = play->GemDic.find(s.picked); it != play->GemDic.end())
            if (GemControl* gem = it->second.get()) play->pickGem(gem, false);
    play->resumeTutorial(s.tutorialStep);
    if (MenuControl* menu = MenuControl::instance.get()) {
        // Init comes before the loop below, so that the captured flags have the last word on what
        // is shown.
        if (s.shown[1] && menu->ui_newgame) menu->ui_newgame->Init();
        const auto panels = menuPanels(*menu);
        for (size_t i = 0; i < panels.size(); ++i)
            if (panels[i]) panels[i]->setActive(s.shown[i]);
        if (s.statisticsMode >= 0)
            if (UI_Statistics* stats = statisticsOf(*menu)) stats->Show(s.statisticsMode);
        // The game resumed over has shown its card again: with "New best!" as it was, and the
        // final score at once instead of counting up again.
        if (EndGameControl* card = menu->Menu_EndGame) {
            if (s.endGame) {
                card->Show();
                // The tweens go before the score is set, or one still running could write over it.
                engine::cancelTweens(card);
                card->onUpdateScrore(play->scoreTotal());
            } else {
                card->gameObject().setActive(false);
            }
        }
        menu->setLeftEndGame(s.leftEndGame);
    }
    if (s.leaderboard && play->leaderboard) play->leaderboard->showTab(s.leaderboardTab);
    if (s.namePanel && play->ui_inputName) {
        play->ui_inputName->Show(true);
        if (play->ui_inputName->inputField) play->ui_inputName->inputField->setText(s.typedName);
    }
    if (s.languages && play->ui_languages) {
        if (s.languagesClosable)
            play->ui_languages->ShowToChange();
        else
            play->ui_languages->Show();
    }
    // Cleared last, so that everything reopened above is still hushed.
    SoundManager::hushed = false;
}

void restoreFocus(const ScreenState& s) {
    PanelFocus* focus = panelFocus();
    if (!focus || s.focus.empty()) return;
    // Counts only buttons of the right name, as && skips seen++ for the others. For A, B, B and
    // focusOfName 1, the first B compares 0 and the second 1, which takes the focus. If none
    // matches, the focus stays as it is.
    int seen = 0;
    for (engine::Button* b : focus->buttons())
        if (b->gameObject().name() == s.focus && seen++ == s.focusOfName) {
            focus->setFocus(b);
            return;
        }
}

}  // namespace Zarnel::scenes

/*
 * Fills the game-over card from the current GameSession and passes its buttons on to MenuControl.
 * Show reads the score and the best flag once, starts the count-up, whose steps arrive in
 * onUpdateScrore, and places the buttons. While the card is up, update keeps refreshing the rank
 * and the mode name, as both can change after Show. A missing session, menu or sound manager is
 * tolerated: the score is then 0, and the press or the sound is skipped.
 */
#include "game/menus/EndGameControl.h"

#include <algorithm>
#include <cstdint>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ValueTween.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ModeNames.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/MenuControl.h"
#include "game/online/MyUtils.h"
#include "game/rules/SaveRecord.h"
#include "game/shell/GameSession.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

void EndGameControl::Show() {
    gameObject().setActive(true);
    GameSession* play = GameSession::current();
    showModeName();
    // A game resumed from a record stored without its log cannot be watched.
    if (btnWatchReplay) btnWatchReplay->setInteractable(play && play->canWatch(-1));
    const int score = play ? play->sessionScore() : 0;
    // A second Show while counting starts the count again instead of running two at once.
    engine::cancelTweens(this);
    // A score of 300 counts for 1.8 s; from 500 points on the length stays at 2 s.
    engine::tweenValue(this, 0.0f, static_cast<float>(score), countUpDuration(score),
                       [this](float v) { onUpdateScrore(static_cast<int>(v)); }, {},
                       {engine::Ease::OutQuad});
    if (auto* sound = SoundManager::Instance()) sound->play(SFX::LOSE);
    const bool best = play && play->sessionBeatBest();
    if (newBest) newBest->setActive(best);
    if (best) {
        if (newBestFade) {
            newBestFade->resetToBeginning();
            newBestFade->playForward();
        }
        if (newBestPop && !GameSettings::reduceMotion()) {
            newBestPop->resetToBeginning();
            newBestPop->playForward();
        } else if (newBestPop) {
            // The pop is not played under reduced motion, so the label is put at full size by
            // hand; otherwise it would keep whatever scale it had.
            newBestPop->gameObject().transform().localScale = {1, 1};
        }
        if (auto* sound = SoundManager::Instance()) sound->play(SFX::LINE1, {.pitch = 1.25f});
    }
    const bool canLoad = hasSavedGame();
    if (btnLoad) btnLoad->setActive(canLoad);
    // Without Load the buttons of its row close up, centred: each moves by half a step.
    if (btnNewGame && btnLoad) {
        auto& t = btnNewGame->transform();
        const float loadX = btnLoad->transform().anchoredPosition.x;
        // The home positions are read on the first Show only. Later the buttons may already stand
        // shifted, and reading them again would add the shift a second time.
        if (!newGameXKnown_) {
            newGameX_ = t.anchoredPosition.x;
            if (btnYes) yesX_ = btnYes->transform().anchoredPosition.x;
        }
        newGameXKnown_ = true;
        // With New game at 0 and Load at 200 the shift is 100, so New game lands midway; when Load
        // returns, the shift is 0 and the home position is restored.
        const float shift = canLoad ? 0 : (loadX - newGameX_) / 2;
        t.anchoredPosition.x = newGameX_ + shift;
        // Play again moves along only when it stands in the same row as Load, that is, at exactly
        // the same height.
        if (btnYes &&
            btnYes->transform().anchoredPosition.y == btnLoad->transform().anchoredPosition.y)
            btnYes->transform().anchoredPosition.x = yesX_ + shift;
    }
    if (txtRank) txtRank->setText(rankText(OnlineService::lastGameRank()));
}

void EndGameControl::update() {
    if (txtRank) txtRank->setText(rankText(OnlineService::lastGameRank()));
    // The mode's name follows a language chosen while the card shows.
    showModeName();
}

void EndGameControl::showModeName() {
    GameSession* play = GameSession::current();
    if (txtModeGame) txtModeGame->setText(modeDisplayName(play ? play->sessionMode() : -1));
}

std::string EndGameControl::rankText(const std::optional<ServiceRank>& rank) {
    // A rank of 0 or less counts as none. With a rank but no total, only the number is shown, as
    // in "#12".
    if (!rank || rank->rank <= 0) return "";
    const auto shown = [](int64_t n) { return MyUtils::formatNumber(n); };
    if (rank->total <= 0) return "#" + shown(rank->rank);
    return ResourceManager::getTextWithPara("End_Rank", shown(rank->rank), shown(rank->total));
}

bool EndGameControl::hasSavedGame() const {
    auto& prefs = engine::prefs();
    for (int slot = 1; slot <= slotCount; ++slot) {
        const std::string key = "slot" + std::to_string(slot);
        // A slot counts only when its value is a string and readSaveRecord accepts it, so a
        // damaged record does not offer Load. Slots are numbered from 1.
        if (engine::kindOf(prefs, key) == engine::PrefKind::String &&
            readSaveRecord(prefs.getString(key)))
            return true;
    }
    return false;
}

void EndGameControl::onClick_PlayAgain() {
    gameObject().setActive(false);
    if (MenuControl* menu = MenuControl::instance) menu->onClick_PlayAgain();
}

void EndGameControl::onUpdateScrore(int newValue) {
    if (txtScores) txtScores->setText(MyUtils::formatNumber(newValue));
}

void EndGameControl::onClick_NewGame() {
    gameObject().setActive(false);
    if (MenuControl* menu = MenuControl::instance) menu->onClick_NewGameFromEndGame();
}

void EndGameControl::onClick_LoadGame() {
    gameObject().setActive(false);
    if (MenuControl* menu = MenuControl::instance) menu->onClick_LoadGameFromEndGame();
}

void EndGameControl::onClick_WatchReplay() {
    // The card is not hidden here: watchCurrentGame closes it only once it knows there is a log,
    // so a refused request leaves it up.
    if (MenuControl* menu = MenuControl::instance) menu->watchCurrentGame();
}

}  // namespace Zarnel

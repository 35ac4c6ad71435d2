#include "game/core/PlayScene.h"

#include <cmath>
#include <utility>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/BgEffect.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/board_view/UI_UndoBonus.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ModeNames.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/MenuControl.h"
#include "game/menus/UnlockDialog.h"
#include "game/online/AnalyticsEvents.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/MyUtils.h"
#include "game/online/OnlineService.h"
#include "game/online/UI_LeaderBoard.h"
#include "game/persistence/BestGames.h"
#include "game/persistence/DailyGame.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameStatistics.h"
#include "game/persistence/SaveStatus.h"
#include "game/shell/GameSettings.h"
#include "game/shell/UI_FadeOut.h"

namespace Zarnel {

PlayScene::PlayScene() {
    registerInvoke("btn_menu_interactable", [this] { btn_menu_interactable(); });
    // What the store could not read is told first; a store that cannot be
    // written is told after it, once that banner has had its time.
    registerInvoke("checkStore", [this] {
        if (SaveStatus::tellRefused(engine::prefs(), savedGameRefused_))
            invoke("checkWritable", 3.0f);
        else
            SaveStatus::checkAtStart(engine::prefs());
    });
    registerInvoke("checkWritable", [] { SaveStatus::checkAtStart(engine::prefs()); });
    registerInvoke("hideTutorialCard", [this] { hideTutorialCard(); });
}

// Others can find the scene from here on, and the layout is fitted before start() reads its
// scaleTop.
void PlayScene::awake() {
    instance.set(*this);
    BoardViewHost::setCurrent(this, *this);
    GameSession::setCurrent(this, *this);
    doResolutionMagic();
}

void PlayScene::onDestroy() {
    onDisable();
    // The flag pairs this with the subscription made in start(), also when the scene goes before
    // it has started.
    if (languageSubscribed_) Languages::unsubscribe<&PlayScene::onSetLanguage>(this);
    languageSubscribed_ = false;
    instance.clear(this);
    BoardViewHost::clearCurrent(this);
    GameSession::clearCurrent(this);
}

void PlayScene::start() {
    SaveStatus::reset();
    if (!languageSubscribed_) Languages::subscribe<&PlayScene::onSetLanguage>(this);
    languageSubscribed_ = true;
    rebuilt_ = std::exchange(rebuilding, false);
    if (!rebuilt_) AnalyticsEvents::StartGame();
    GameData::Load();
    // The leaderboard service hears of a new name and gets the waiting games; it never holds
    // the start up.
    OnlineService::start();
    auto& prefs = engine::prefs();
    // A damaged statistics record is refused and kept aside now, before anything is counted.
    GameStatistics::load(prefs);
    isTutorial = prefs.getInt(KEY_PLAYED, 0) == 1;
    listGemSmall.clear();
    GemDic.clear();
    listAllGem.clear();
    views_.clear();
    model_.clearTable();
    setUndoInteractable(false);
    initTable();
    initPlayer();
    rebuilt_ = false;
    // The wide classes draw the board smaller, as large as their height leaves room for.
    if (layout_.boardScale != 1) {
        const float s = layout_.boardScale;
        if (go_gemContainer) go_gemContainer->transform().localScale = {s, s};
        if (go_tableContainer) go_tableContainer->transform().localScale = {s, s};
    }
    if (UI_FadeOut* cover = UI_FadeOut::Instance()) cover->FadeIn();
    // A store that cannot be written is told once the banner is up and the cover lifts.
    invoke("checkStore", 0.5f);
}

void PlayScene::initPlayer() {
    savedGameRefused_ = false;
    if (engine::prefs().hasKey(KEY_PLAYED)) {
        // A running game that was stored but cannot be read is kept aside (by
        // the store or by load); the player is told and chooses a new game.
        auto& prefs = engine::prefs();
        const bool stored = prefs.refused().count(KEY_SAVE_DEFAULT) > 0 ||
                            !prefs.getString(KEY_SAVE_DEFAULT, "").empty();
        if (!loadGameAtBegin("") && stored) {
            savedGameRefused_ = true;
            showModeChooser();
        }
    } else {
        showModeChooser();
    }
}

bool PlayScene::loadGameAtBegin(const std::string& key) {
    engine::prefs().setInt(KEY_PLAYED, 1);
    return load(key);
}

void PlayScene::newGame() {
    startGame(drawGameSeed(), "");
}

void PlayScene::newDailyGame() {
    const DailyGame today = DailyGame::today();
    curGameMode = GAME_MODE_2;
    startGame(today.seed, today.date);
}

int PlayScene::statsMode() const {
    // A replay counts nowhere.
    if (replaying_) return -1;
    return logDaily_.empty() ? curGameMode : GameStatistics::DAILY;
}

void PlayScene::startGame(uint32_t seed, const std::string& daily) {
    auto& prefs = engine::prefs();
    leaveReplay();
    // A daily game is the day's board for everyone, never the guided one.
    const bool tutorial = !isTutorial && daily.empty();
    logDaily_ = daily;
    if (tutorial) {
        isTutorial = true;
        prefs.setInt("isTutorial", 1);
        SaveStatus::commit(prefs, "the start of the guided game");
    }
    dealFirstBoard(seed, tutorial);
    isPlayingTutorial = tutorial;
    GameStatistics::update(prefs, statsMode(), [](ModeStatistics& m) { ++m.gamesStarted; });
    save("");
    prefs.setInt(KEY_PLAYED, 1);
    if (isPlayingTutorial) startTutorial();
}

void PlayScene::dealFirstBoard(uint32_t seed, bool tutorial) {
    setScoreTotal(0);
    // Every game is dealt the same undos; the log says so.
    forgetFlyingStars();
    logStartUndos_ = GAME_START_UNDOS;
    setUndoCount(GAME_START_UNDOS);
    initGamdeMode();
    // Every board of the game comes from this seed's stream from here on.
    model_.beginGame(curGameMode, seed);
    hasLog_ = true;
    logTutorial_ = tutorial;
    clearTable();
    scoreBest_ = engine::prefs().getInt("best_" + std::to_string(curGameMode), 0);
    showBest(scoreBest_);
    bestAtStart_ = scoreBest_;
    if (tutorial) {
        const BoardCodes& codes = tutorialBoard(curGameMode);
        for (int i = 0; i < TOTALSLOT; ++i)
            if (codes[i] > 0) createAGem(i, codes[i]);
    } else {
        random3Gem();
    }
    prepareAppearGem();
}

void PlayScene::update() {
    countPlayTime();
    // A gem wobbles every 100/60 seconds of play (by the clock, not by frames: the page draws
    // fewer frames while the board waits).
    const double wobbles = engine::Engine::current().clock().unscaledTime / IDLE_WOBBLE_SECONDS;
    const auto due = static_cast<long long>(wobbles + 1e-6);
    if (due == lastWobble_) return;
    const bool first = lastWobble_ < 0;
    lastWobble_ = due;
    if (first) return;
    if (listAllGem.empty()) return;
    // Less motion: the gems rest.
    if (GameSettings::reduceMotion()) return;
    int r = engine::presentationRandom().range(0, static_cast<int>(listAllGem.size()));
    GemControl* gem = listAllGem[r].get();
    if (gem && gem != curGemPick.get() && !gem->isSmall && !isMoving(gem)) gem->playAnim_Idle();
}

void PlayScene::countPlayTime() {
    if (boardCovered() || listAllGem.empty()) return;
    unsavedSeconds_ += engine::Engine::current().clock().unscaledDeltaTime;
    if (unsavedSeconds_ < 1) return;
    // Whole seconds go into the store's memory now; the next flush keeps them.
    const int whole = static_cast<int>(unsavedSeconds_);
    unsavedSeconds_ -= whole;
    GameStatistics::update(engine::prefs(), statsMode(),
                           [whole](ModeStatistics& m) { m.secondsPlayed += whole; });
}

void PlayScene::onSettingChanged(const std::string& name) {
    if (name == "reachable") showReachable();
}

// Score and undo count.

void PlayScene::setScoreTotal(int value) {
    model_.setScoreTotal(value);
    showScore(value);
}

void PlayScene::showScore(int value) {
    scoreTotal_ = value;
    if (scoreTween_) engine::cancelTween(scoreTween_);
    scoreTween_ = engine::tweenValue(
        this, static_cast<float>(curscoreTotal_), static_cast<float>(value), 0.33f,
        [this](float v) { onUpdateScrore(shownCount(v)); },
        // A float cannot hold every large score: the count ends on the exact one.
        [this, value] {
            scoreTween_ = 0;
            onUpdateScrore(value);
        },
        {engine::Ease::OutQuad});
    if (value > scoreBest_ && !replaying_) {
        scoreBest_ = value;
        // Never lowers a best that is already stored higher.
        engine::prefs().raiseInt("best_" + std::to_string(curGameMode), value);
    }
}

int PlayScene::shownCount(float v) {
    // Scores near the top of int would wrap round to negative numbers.
    const double r = std::round(static_cast<double>(v));
    // The comparison is made in double: INT_MAX is 2147483647, but the nearest float is
    // 2147483648, and casting that to int would be undefined.
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

void PlayScene::onUpdateScrore(int newValue) {
    curscoreTotal_ = newValue;
    if (txtScore) txtScore->setText(MyUtils::formatNumber(newValue));
    // The best text follows the count only up to the best of the current mode,
    // so a count running down from another mode's game never shows as a best.
    if (newValue > curscoreBest_ && newValue <= scoreBest_) {
        // With an old best of 100 and a count from 90 to 120, the best text stays at 100 until the
        // count passes it, then climbs along to 120.
        curscoreBest_ = newValue;
        if (txtScoreBest) txtScoreBest->setText(MyUtils::formatNumber(newValue));
    }
}

// Sets the best text directly, up or down, whereas the count can only raise it. A new game needs
// this when its mode has a lower best.
void PlayScene::showBest(int value) {
    curscoreBest_ = value;
    if (txtScoreBest) txtScoreBest->setText(MyUtils::formatNumber(value));
}

void PlayScene::setUndoCount(int value) {
    undoCount_ = value;
    if (!replaying_) engine::prefs().setInt("undoCount_" + std::to_string(curGameMode), value);
    if (txt_undo) txt_undo->setText(MyUtils::ConvertNumberLongToShort(value));
}

// Buttons.

void PlayScene::OnClick_Menu() {
    SoundManager::Play_btn_click();
    if (MenuControl* menu = MenuControl::instance) menu->showMainMenu();
}

void PlayScene::btn_menu_interactable() {
    if (btn_menu) btn_menu->setInteractable(true);
}

void PlayScene::OnClick_LeaderBoard() {
    if (noti_btn_leadboard) noti_btn_leadboard->setActive(false);
    if (leaderboard) leaderboard->Show();
}

// Board queries and modes.

SlotControl* PlayScene::getSlotByIndex(int index) const {
    // The bound is the list's own size, so even a valid index gives null until the cells exist;
    // callers have to check.
    if (index < 0 || index >= static_cast<int>(SlotMaxtrix.size())) return nullptr;
    return SlotMaxtrix[index];
}

void PlayScene::initGamdeMode() {
    model_.initGamdeMode(curGameMode);
    gemRandomRange = model_.gemRandomRange();
    modeNamed_ = true;
    if (txtGameMode) txtGameMode->setText(getNameModeGame(curGameMode));
}

std::string PlayScene::getNameModeGame(int mode) {
    return modeDisplayName(mode);
}

void PlayScene::beginNewGame(int mode) {
    curGameMode = mode;
    newGame();
    Speech::say(ResourceManager::getTextWithPara("Say_NewGame", getNameModeGame(mode)));
}

engine::Color PlayScene::colorOfType(int type, bool& has) const {
    const engine::Color* colours[] = {&color1, &color2, &color3, &color4,
                                      &color5, &color6, &color7, &color8};
    // Type 1 gives color1 and type 8 gives color8; 0 or 9 give white with `has` false, so the
    // caller can tell the fallback from a gem's colour.
    has = type >= 1 && type <= 8;
    return has ? *colours[type - 1] : engine::Color::white();
}

// The screens and effects around the board. Each one is used when its
// controller is in the scene; without it the moment is only logged.

void PlayScene::showEndGame() {
    ++endGameCount;
    // A replay's end is shown by its viewer; nothing is recorded.
    if (replaying_) return;
    // The scene built anew: the game was recorded when it ended.
    if (rebuilt_) {
        if (MenuControl* menu = MenuControl::instance) menu->showEndGame();
        return;
    }
    // The board as the game ended, before the grown gems' last lines went.
    LocalLeaderboard::RecordFinishedGame(curGameMode, scoreTotal(), model_.gameOverBoard());
    if (!logDaily_.empty()) DailyGame::recordDone(engine::prefs(), logDaily_, scoreTotal());
    if (hasLog_)
        BestGames::offer(engine::prefs(), statsMode(), scoreTotal(), writeGameLog(gameLog()));
    // The service replays the log itself; a game resumed without one has nothing to show it.
    if (hasGameLog()) OnlineService::gameFinished(writeGameLog(gameLog()));
    engine::log::info("PlayScene: game over, no free cell is left");
    if (MenuControl* menu = MenuControl::instance) menu->showEndGame();
}

void PlayScene::onSetLanguage() {
    if (txtGameMode && modeNamed_) txtGameMode->setText(getNameModeGame(curGameMode));
    if (txtTutorial && !tutorialCaption_.empty())
        txtTutorial->setText(ResourceManager::getText(tutorialCaption_));
    if (txtScore) txtScore->setText(MyUtils::formatNumber(curscoreTotal_));
    if (txtScoreBest) txtScoreBest->setText(MyUtils::formatNumber(curscoreBest_));
    if (chooserWaitsForLanguage_) {
        chooserWaitsForLanguage_ = false;
        showModeChooser();
    }
}

void PlayScene::showModeChooser() {
    if (engine::prefs().getString(UI_Languages::KEY_LANG, "").empty()) {
        // Nothing opens yet; onSetLanguage() sees this flag and calls here again.
        chooserWaitsForLanguage_ = true;
        return;
    }
    engine::log::info("PlayScene: first start, the mode chooser opens without a way back");
    if (MenuControl* menu = MenuControl::instance) {
        menu->Show_UI_NewGame();
        if (menu->NewGame_btn_Back) menu->NewGame_btn_Back->gameObject().setActive(false);
    }
}

void PlayScene::releaseUndoBonus(engine::Vec2 worldPos) {
    if (UI_UndoBonus* bonus = UI_UndoBonus::Instance()) {
        ++starsFlying_;
        bonus->Create(worldPos, 1);
    } else
        engine::log::info("PlayScene: an undo bonus is earned, but no star can fly in this scene");
}

void PlayScene::playLineBurst(engine::Vec2 worldPos, engine::Color colour) {
    if (BgEffect* bursts = BgEffect::Instance()) bursts->EffectAt(worldPos, colour);
}

void PlayScene::startTutorial() {
    // An earlier guided move is stopped before its id is overwritten; otherwise two would run and
    // only the newer could be stopped.
    if (tutorialRoutine_) stopRoutine(tutorialRoutine_);
    tutorialRoutine_ = startRoutine(Handle_Tutorial());
}

void PlayScene::resumeTutorial(int step) {
    if (step < 1 || step > 2) return;
    if (tutorialRoutine_) stopRoutine(tutorialRoutine_);
    isPlayingTutorial = true;
    tutorialRoutine_ = startRoutine(Handle_Tutorial(step));
}

// Helpers.

void PlayScene::destroyGemObject(GemControl& gem) {
    engine::Engine::current().destroy(gem.gameObject());
}

void PlayScene::setSlotInteractable(int index, bool value) {
    // An index off the board or a cell without a button is passed over.
    if (SlotControl* slot = getSlotByIndex(index); slot && slot->btn)
        slot->btn->setInteractable(value);
}

void PlayScene::setUndoInteractable(bool value) {
    if (btnUndo) btnUndo->setInteractable(value);
}

GemControl* PlayScene::viewOf(int gem) const {
    // Looked up with find(), so asking for an unknown id gives null and adds no empty entry to
    // views_.
    auto it = views_.find(gem);
    return it == views_.end() ? nullptr : it->second.get();
}

// Compares by address; update() relies on it to keep the idle clip off a travelling gem.
bool PlayScene::isMoving(const GemControl* gem) const {
    for (const auto& g : movingGems_)
        if (g.get() == gem) return true;
    return false;
}

}  // namespace Zarnel

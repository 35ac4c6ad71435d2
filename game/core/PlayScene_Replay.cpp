// Replays: a logged game played back on the board through the same moves and
// undos a player makes, with nothing stored or counted; the viewer
// (ReplayControl) paces it.
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/board_view/GemControl.h"
#include "game/core/PlayScene.h"
#include "game/persistence/BestGames.h"

namespace Zarnel {

bool PlayScene::startReplay(const GameLog& log) {
    if (log.version != GAME_LOG_VERSION || !isGameMode(log.mode)) return false;
    stopTutorial();
    replaying_ = true;
    replayLog_ = log;
    replayNext_ = 0;
    curGameMode = log.mode;
    logDaily_ = log.daily;
    dealFirstBoard(log.seed, log.tutorial);
    logStartUndos_ = log.startUndos;
    setUndoCount(log.startUndos);
    // The board takes no presses; the band's buttons stay usable.
    if (preventClick) preventClick->setActive(true);
    setUndoInteractable(false);
    engine::log::info("PlayScene: replaying a game of " + std::to_string(log.actions.size()) +
                      " actions");
    return true;
}

void PlayScene::leaveReplay() {
    if (!replaying_) return;
    replaying_ = false;
    replayLog_ = {};
    replayNext_ = 0;
    if (preventClick) preventClick->setActive(false);
}

void PlayScene::stopReplay() {
    if (!replaying_) return;
    leaveReplay();
    clearTable();
    if (!load("")) {
        // Nothing was stored (a first start): an empty board until a mode is chosen.
        hasLog_ = false;
        setScoreTotal(0);
    }
}

bool PlayScene::replayStep() {
    if (!replaying_ || replayNext_ >= replayLog_.actions.size()) return false;
    const GameAction& a = replayLog_.actions[replayNext_];
    if (a.undo) {
        if (!undoClass.undoable) return false;
        model_.undoLastMove();
        playEvents();
    } else {
        auto it = GemDic.find(a.from);
        GemControl* gem = it == GemDic.end() ? nullptr : it->second.get();
        if (!gem || !orderPicked(*gem, a.to)) {
            engine::log::info("PlayScene: the replay's action " + std::to_string(replayNext_) +
                              " is refused");
            return false;
        }
    }
    ++replayNext_;
    return true;
}

bool PlayScene::canWatch(int which) const {
    if (which < 0) return hasLog_ && !replaying_;
    return BestGames::logOf(engine::prefs(), which).has_value();
}

void PlayScene::watch(int which) {
    GameLog log;
    std::string error;
    int action = -1;
    if (which < 0) {
        if (!hasLog_ || replaying_) return;
        log = gameLog();
    } else {
        const std::optional<std::string> kept = BestGames::logOf(engine::prefs(), which);
        if (!kept || !readGameLog(*kept, log, error, action)) {
            engine::log::info("PlayScene: the best game of " + std::to_string(which) +
                              " cannot be watched (" + error + ")");
            return;
        }
    }
    startReplay(log);
}

bool PlayScene::replayBusy() const {
    if (movingCount() > 0) return true;
    // The moved gem of an undo travels back.
    for (const auto& [index, gem] : GemDic)
        if (gem && gem->travelling()) return true;
    return false;
}

}  // namespace Zarnel

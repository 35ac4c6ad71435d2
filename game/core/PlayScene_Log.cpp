// The running game's log: kept beside its record under "<key>Log" (a key of
// its own, so the record stays as it always was), written with every save and
// checked by a replay when the record is read.
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

namespace {
std::string logKeyOf(const std::string& key) {
    return key + "Log";
}
}  // namespace

uint32_t PlayScene::drawGameSeed() {
    return engine::random().word();
}

GameLog PlayScene::gameLog() const {
    GameLog log;
    log.mode = model_.curGameMode();
    log.seed = model_.gameSeed();
    log.startUndos = logStartUndos_;
    log.daily = logDaily_;
    log.tutorial = logTutorial_;
    log.actions.reserve(model_.gameActions().size());
    for (const int a : model_.gameActions()) {
        if (a == GameModel::UNDO_ACTION)
            log.actions.push_back({-1, -1, true});
        else
            log.actions.push_back({a / TOTALSLOT, a % TOTALSLOT, false});
    }
    return log;
}

void PlayScene::saveLog(const std::string& key) {
    auto& prefs = engine::prefs();
    if (hasLog_)
        prefs.setString(logKeyOf(key), writeGameLog(gameLog()));
    else if (prefs.hasKey(logKeyOf(key)))
        prefs.deleteKey(logKeyOf(key));
}

std::vector<int> PlayScene::loadLog(const std::string& key, const SaveRecordData& record,
                                    int& undosLeft) {
    auto& prefs = engine::prefs();
    hasLog_ = false;
    logTutorial_ = false;
    logDaily_.clear();
    logStartUndos_ = GAME_START_UNDOS;
    const std::string logKey = logKeyOf(key);
    if (prefs.hasKey(logKey)) {
        GameLog log;
        std::string error;
        int action = -1;
        if (readGameLog(prefs.getString(logKey), log, error, action) &&
            log.mode == record.curGameMode) {
            // Not held to the undo count: a game stored while a load still gave it the mode's
            // count may have used more than its log allows, and is kept all the same.
            GameReplay replay(log, false);
            while (!replay.finished() && replay.step()) {
            }
            const GameModel& m = replay.model();
            const Board stored = record.board();
            if (replay.finished() && m.board().tableMaxtrix == stored.tableMaxtrix &&
                m.board().tableMaxtrixTmp == stored.tableMaxtrixTmp &&
                m.scoreTotal() == record.scoreTotal) {
                model_.continueGame(log.seed, m.randomState(), m.gameActions());
                hasLog_ = true;
                logTutorial_ = log.tutorial;
                logDaily_ = log.daily;
                logStartUndos_ = log.startUndos;
                undosLeft = replay.undosLeft();
                std::vector<int> order;
                for (const GameModel::SmallGem& small : m.smallGems()) order.push_back(small.cell);
                return order;
            }
            error = replay.finished() ? "it leads to another board" : replay.error();
        }
        engine::log::info("The log stored under " + logKey + " does not fit its game (" + error +
                          "); the game goes on without a log.");
    }
    // A record stored without a log: the game goes on as before, on a fresh stream.
    const uint32_t seed = drawGameSeed();
    model_.continueGame(seed, seed, {});
    return {};
}

}  // namespace Zarnel

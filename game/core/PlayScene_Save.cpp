// The running game in the preference store: writing and reading the record,
// rebuilding the gems and clearing the board.
#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/persistence/RefusedRecords.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SaveStatus.h"

namespace Zarnel {

bool PlayScene::save(const std::string& key) {
    const std::string k = key.empty() ? KEY_SAVE_DEFAULT : key;
    // A replay never replaces the running game, which waits in the store for its return; saved
    // into a slot, the replayed position is kept there with its log, as any game is.
    if (replaying_ && k == KEY_SAVE_DEFAULT) return true;
    SaveRecordData data = model_.saveData();
    data.scoreTotal = scoreTotal_;
    data.curGameMode = curGameMode;
    auto& prefs = engine::prefs();
    prefs.setString(k, SaveRecord::write(data));
    saveLog(k);
    // The running game is stored after every move; a slot only when the player asks.
    return SaveStatus::commit(prefs, "the game under " + k, k != KEY_SAVE_DEFAULT);
}

bool PlayScene::load(const std::string& key) {
    auto& prefs = engine::prefs();
    const std::string k = key.empty() ? KEY_SAVE_DEFAULT : key;
    if (!prefs.hasKey(k)) return false;
    // The whole record is checked before anything changes: a malformed one is
    // refused (the reader logs why) and the running game stays as it was.
    std::optional<SaveRecordData> data = SaveRecord::parse(prefs.getString(k));
    if (!data) {
        // The next save under this key must not destroy the only copy.
        keepAside(prefs, k);
        return false;
    }
    leaveReplay();
    clearTable();
    model_.setCodes(data->board());
    curGameMode = data->curGameMode;
    scoreBest_ = prefs.getInt("best_" + std::to_string(curGameMode), 0);
    showBest(scoreBest_);
    // A best as high as the game's own score may be this game's: it is beaten by rising higher.
    bestAtStart_ = scoreBest_;
    setScoreTotal(data->scoreTotal);
    initGamdeMode();
    // A logged game has its own undos, the ones its log leaves it; only a record stored without
    // a log takes the mode's stored count, as records always did.
    int undos = prefs.getInt("undoCount_" + std::to_string(curGameMode), GAME_START_UNDOS);
    const std::vector<int> smallOrder = loadLog(k, *data, undos);
    createGemsFromMatrix(smallOrder);
    if (data->scoreTotal < scoreBest_) showBest(scoreBest_);
    forgetFlyingStars();
    setUndoCount(std::max(0, undos));
    return true;
}

void PlayScene::createGemsFromMatrix(const std::vector<int>& smallOrder) {
    // The small gems come back in board-index order, or in the order the game made them when
    // its log tells it (the order they grow in, which the rest of a logged game depends on).
    const BoardCodes small = board.tableMaxtrixTmp;
    for (int i = 0; i < TOTALSLOT; ++i) {
        if (board.tableMaxtrix[i] > 0) createAGem(i, board.tableMaxtrix[i]);
        if (smallOrder.empty() && small[i] > 0) createAPrepareGem(i, small[i]);
    }
    for (const int i : smallOrder) createAPrepareGem(i, small[size_t(i)]);
    checkEndGame();
}

void PlayScene::clearTable() {
    // Moves, removals and a guided move still under way belong to the board that goes now.
    stopTutorial();
    stopAllRoutines();
    movingGems_.clear();
    unPickGem(true);
    // The model empties the board and its record; the record's hidden gems go
    // after the gems on the board.
    model_.clearTable();
    if (go_gemContainer) {
        auto& eng = engine::Engine::current();
        for (const auto& child : go_gemContainer->children()) {
            if (child->destroyPending() || !child->activeSelf()) continue;
            if (child->getComponent<GemControl>()) eng.destroy(*child);
        }
    }
    listGemSmall.clear();
    GemDic.clear();
    listAllGem.clear();
    playEvents();
    views_.clear();
    setUndoInteractable(false);
    for (SlotControl* slot : SlotMaxtrix)
        if (slot && slot->btn) slot->btn->setInteractable(true);
}

}  // namespace Zarnel

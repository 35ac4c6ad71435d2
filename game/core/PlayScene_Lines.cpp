// Lines through a cell: removal ring by ring, points, the rewards at score
// steps and the unlocking of the next mode.
#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/core/LineDetection.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

bool PlayScene::checkAnHang(int index) {
    std::vector<int> list;
    if (!Zarnel::checkAnHang(board, index, list)) return false;
    engine::Vec2 anchor{0, 0};
    int points = 0;
    int k = 0;
    for (int cell : list) {
        board.tableMaxtrix[cell] = CELL_EMPTY;
        auto it = GemDic.find(cell);
        if (it == GemDic.end()) continue;
        engine::Ref<GemControl> ref = it->second;
        GemDic.erase(it);
        GemControl* gem = ref.get();
        listAllGem.erase(std::remove_if(listAllGem.begin(), listAllGem.end(),
                                        [gem](const auto& g) { return !g || g.get() == gem; }),
                         listAllGem.end());
        if (!gem) continue;
        // A picked gem that a line takes (a grown gem's line) can no longer be moved.
        if (curGemPick.get() == gem) unPickGem(true);
        points += gemPoints(k);
        ++k;
        if (gem->btn) gem->btn->setEnabled(false);
        gem->setEnabled(false);
        int ring = ringOf(cell, index);
        startRoutine(delayDestroy(ref, RING_DELAY * static_cast<float>(ring)));
        if (ring == 0) {
            anchor = gem->transform().position();
            playLineBurst(anchor, gem->imageGemC ? gem->imageGemC->color : engine::Color::white());
        }
        undoClass.listJustAnHang.push_back(ref);
    }

    const int oldScore = scoreTotal_;
    const int newScore = oldScore + points;
    ScoreSteps steps = scoreSteps(oldScore, newScore);
    if (steps.releaseUndoBonus) releaseUndoBonus(anchor);
    if (steps.showLeaderboardMarker && noti_btn_leadboard) noti_btn_leadboard->setActive(true);
    setScoreTotal(newScore);

    std::string key = unlockKeyFor(scoreTotal_, curGameMode);
    auto& prefs = engine::prefs();
    if (!key.empty() && prefs.getInt(key, 0) == 0) {
        openUnlockDialog(curGameMode, curGameMode + 1);
        prefs.setInt(key, 1);
        prefs.flush();
    }
    return true;
}

engine::Routine PlayScene::delayDestroy(engine::Ref<GemControl> gemControl, float delay) {
    // An undo in between cancels the disappearance: undoable turns false, and
    // stays cancelled even when a later move has made undoable true again
    // before this wait ends (the gem is back on the board by then).
    const int generation = undoGeneration_;
    auto cancelled = [this, generation] {
        return !undoClass.undoable || generation != undoGeneration_;
    };
    co_await engine::waitForSeconds(delay);
    if (cancelled()) co_return;
    GemControl* gem = gemControl.get();
    if (!gem) co_return;
    gem->play("GEMdisappear");
    if (SoundManager* sound = SoundManager::Instance()) sound->play(SFX::LINE1);
    setSlotInteractable(gem->curIndex, true);
    co_await engine::waitForSeconds(0.3);
    gem = gemControl.get();
    if (!cancelled() && gem) gem->gameObject().setActive(false);
}

}  // namespace Zarnel

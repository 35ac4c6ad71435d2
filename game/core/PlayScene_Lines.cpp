// Lines through a cell: the gems go ring by ring, the score counts up, and the
// rewards at score steps and the unlocking of the next mode appear.
#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/core/PlayScene.h"
#include "game/menus/UnlockDialog.h"
#include "game/persistence/SaveStatus.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

bool PlayScene::checkAnHang(int index) {
    const bool found = model_.checkAnHang(index);
    playEvents();
    return found;
}

void PlayScene::showRemoved(const TurnEvent& e) {
    auto it = GemDic.find(e.cell);
    if (it == GemDic.end()) return;
    engine::Ref<GemControl> ref = it->second;
    GemDic.erase(it);
    GemControl* gem = ref.get();
    listAllGem.erase(std::remove_if(listAllGem.begin(), listAllGem.end(),
                                    [gem](const auto& g) { return !g || g.get() == gem; }),
                     listAllGem.end());
    if (!gem) return;
    // A picked gem that a line takes (a grown gem's line) can no longer be moved.
    if (curGemPick.get() == gem) unPickGem(true);
    if (gem->btn) gem->btn->setEnabled(false);
    gem->setEnabled(false);
    // The cell is free from now on, as the rules have it: presses pass the leaving gem to the
    // cell below.
    if (gem->imageGem) gem->imageGem->raycastTarget = false;
    startRoutine(delayDestroy(ref, RING_DELAY * static_cast<float>(e.ring)));
    if (e.ring == 0) {
        GameSettings::buzz(BUZZ_LINE);
        lineAnchor_ = gem->transform().position();
        playLineBurst(lineAnchor_, gem->imageGemC ? gem->imageGemC->color : engine::Color::white());
    }
}

void PlayScene::showScoreChange(const TurnEvent& e) {
    // The star flies from the burst of the line's own cell, or from the zero
    // position when that cell's gem was not among the removed ones.
    if (e.undoBonus) releaseUndoBonus(lineAnchor_);
    if (e.leaderboardMarker && noti_btn_leadboard) noti_btn_leadboard->setActive(true);
    lineAnchor_ = {0, 0};
    showScore(e.newScore);
}

void PlayScene::showUnlock(int mode) {
    const std::string key = gameModes[mode].unlockKey;
    auto& prefs = engine::prefs();
    if (replaying_ || prefs.getInt(key, 0) != 0) return;
    engine::log::info("PlayScene: mode " + std::to_string(mode) +
                      " unlocked by 1000 points in mode " + std::to_string(curGameMode));
    showUnlockDialog(curGameMode);
    prefs.setInt(key, 1);
    SaveStatus::commit(prefs, "the unlocked mode " + std::to_string(mode));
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

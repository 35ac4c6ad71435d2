// One turn: picking a gem, ordering a move, the travel, growth of the small
// gems and the next turn's small gems.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PathFinding.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

namespace {
void sfx(SFX id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->play(id);
}

void removeFrom(std::vector<engine::Ref<GemControl>>& list, const GemControl* gem) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [gem](const auto& g) { return g.get() == gem || !g; }),
               list.end());
}
}  // namespace

void PlayScene::onClickGem(GemControl* gemControl) {
    if (!gemControl) return;
    // A gem on its way keeps its start cell until it arrives; a second order
    // would start from a cell it has already left, so it waits.
    if (isMoving(gemControl) || gemControl->travelling()) return;
    if (curGemPick.get() == gemControl) {
        unPickGem(false);
        sfx(SFX::UNCHOOSEGEM);
        return;
    }
    if (GemControl* old = curGemPick.get()) old->crossFade("GEMidle");
    curGemPick = gemControl;
    gemControl->crossFade("GEMmove");
    sfx(SFX::CHOOSEGEM);
    if (r_Glow) {
        r_Glow->gameObject().setActive(true);
        r_Glow->anchoredPosition = gemControl->position();
        if (r_GlowAnim) r_GlowAnim->play("GLOWAppear");
        r_Glow->gameObject().setAsLastSibling();
    }
    gemControl->gameObject().setAsLastSibling();
}

void PlayScene::unPickGem(bool noPlayAnim) {
    GemControl* gem = curGemPick.get();
    if (!gem) return;
    if (!noPlayAnim) gem->crossFade("GEMidle");
    curGemPick.reset();
    if (r_GlowAnim) r_GlowAnim->play("GLOWDisAppear");
}

void PlayScene::onClickSlot(SlotControl* slotControl) {
    GemControl* gem = curGemPick.get();
    if (!gem || !slotControl) return;
    const int target = slotControl->index;
    if (target == gem->curIndex) {
        unPickGem(false);
        return;
    }
    std::vector<int> path;
    if (!isValidIndex(target) || !checkEmpty(target) ||
        !findThePath(board, gem->curIndex, target, path)) {
        sfx(SFX::ERROR);
        return;
    }
    board.tableMaxtrix[target] = CELL_RESERVED;
    movingGems_.emplace_back(gem);
    startRoutine(moveGemInPhysic(engine::Ref<GemControl>(gem), std::move(path)));
    sfx(SFX::MOVE1);
    unPickGem(true);
}

engine::Routine PlayScene::moveGemInPhysic(engine::Ref<GemControl> gem, std::vector<int> path) {
    setUndoInteractable(false);
    std::vector<engine::Vec2> positions;
    positions.reserve(path.size());
    for (int index : path) positions.push_back(getPostionByIndex(index));
    const int destination = path.back();
    if (GemControl* g = gem.get()) {
        setSlotInteractable(g->curIndex, true);
        g->setMoving(positions, false);
    }
    co_await engine::waitForSeconds(gemMoveDurationEnd +
                                    gemMoveDurationOneTile * static_cast<float>(path.size() - 1));

    GemControl* g = gem.get();
    removeFrom(movingGems_, g);
    const auto dicAtStart = g ? GemDic.find(g->curIndex) : GemDic.end();
    if (!g || dicAtStart == GemDic.end() || dicAtStart->second.get() != g) {
        // The gem left the board while it travelled (a line of another move took
        // its start cell): give the reserved cell back and end the turn.
        if (board.tableMaxtrix[destination] == CELL_RESERVED)
            board.tableMaxtrix[destination] = CELL_EMPTY;
        setSlotInteractable(destination, true);
        setUndoInteractable(undoClass.undoable);
        save("");
        co_return;
    }

    undoClass.reset(true, [this](GemControl& dead) { destroyGemObject(dead); });
    undoClass.LastGemMove = gem;
    undoClass.indexFrom = g->curIndex;
    undoClass.indexTo = destination;
    undoClass.pathMove = positions;
    undoClass.undoable = true;
    undoClass.scoreTotal = scoreTotal_;

    moveGemInLogic(g->curIndex, destination);
    g->curIndex = destination;
    setSlotInteractable(destination, false);

    if (checkAnHang(destination)) {
        undoClass.isAnHangWhenMove = true;
    } else {
        GemPrepareGrow();
        prepareAppearGem();
        std::vector<int> toCheck = listNeedToCheck;
        for (int index : toCheck) checkAnHang(index);
        listNeedToCheck.clear();
    }
    setUndoInteractable(true);
    save("");
}

void PlayScene::moveGemInLogic(int from, int to) {
    board.tableMaxtrix[to] = board.tableMaxtrix[from];
    board.tableMaxtrix[from] = CELL_EMPTY;
    auto it = GemDic.find(from);
    if (it == GemDic.end()) return;
    engine::Ref<GemControl> gem = it->second;
    GemDic.erase(it);
    GemDic[to] = gem;
}

void PlayScene::GemPrepareGrow() {
    listNeedToCheck.clear();
    std::vector<engine::Ref<GemControl>> smalls = listGemSmall;
    for (const auto& ref : smalls) {
        GemControl* gem = ref.get();
        if (!gem) continue;
        gem->grow();
        gem->play("GEMsmallToBig");
        if (isValidIndex(gem->curIndex)) board.tableMaxtrixTmp[gem->curIndex] = 0;
        if (gem->imageGem) gem->imageGem->setEnabled(true);
        if (checkEmpty(gem->curIndex)) {
            board.tableMaxtrix[gem->curIndex] = gem->type;
            GemDic[gem->curIndex] = ref;
            listAllGem.push_back(ref);
            listNeedToCheck.push_back(gem->curIndex);
        } else {
            int free = getAEmptyIndex(false);
            if (free >= 0) {
                board.tableMaxtrix[free] = gem->type;
                gem->curIndex = free;
                gem->updateMoving(getPostionByIndex(free));
                GemDic[free] = ref;
                listAllGem.push_back(ref);
                listNeedToCheck.push_back(free);
            }
        }
        setSlotInteractable(gem->curIndex, false);
        undoClass.listJustGrow.push_back(ref);
    }
    listGemSmall.clear();
}

void PlayScene::prepareAppearGem() {
    int made = 0;
    for (int i = 0; i < 3; ++i) {
        int cell = getAEmptyIndex(false);
        if (cell < 0) continue;
        createAPrepareGem(cell, randomGemType(gemRandomRange, engine::random()));
        ++made;
    }
    if (made == 0) showEndGame();
}

void PlayScene::random3Gem() {
    for (int i = 0; i < 3; ++i) {
        int cell = getAEmptyIndex(false);
        if (cell >= 0) createAGem(cell, randomGemType(gemRandomRange, engine::random()));
    }
}

namespace {
GemControl* cloneGem(const ObjectTemplate& pf_gem, engine::GameObject* container) {
    if (!pf_gem || !container) return nullptr;
    engine::GameObject& obj = pf_gem(*container);
    return obj.getComponent<GemControl>();
}
}  // namespace

GemControl* PlayScene::createAPrepareGem(int index, int type) {
    board.tableMaxtrixTmp[index] = type;
    GemControl* gem = nullptr;
    {
        engine::LifecycleDefer defer;
        gem = cloneGem(pf_gem, go_gemContainer);
        if (!gem) return nullptr;
        gem->init(index, type, true);
        gem->updateMoving(getPostionByIndex(index));
        gem->crossFade("GEMappear");
    }
    rememberGemPrepare(gem);
    return gem;
}

void PlayScene::rememberGemPrepare(GemControl* gem) {
    if (listGemSmall.size() >= 3)
        engine::log::error("Shit Happer : rememberGemPrepare listGemPrepare.Count >= 3");
    listGemSmall.emplace_back(gem);
}

GemControl* PlayScene::createAGem(int index, int type) {
    board.tableMaxtrix[index] = type;
    GemControl* gem = nullptr;
    {
        engine::LifecycleDefer defer;
        gem = cloneGem(pf_gem, go_gemContainer);
        if (!gem) return nullptr;
        gem->init(index, type, false);
        gem->updateMoving(getPostionByIndex(index));
        gem->crossFade("GEMappearToBig");
    }
    GemDic[index] = gem;
    listAllGem.emplace_back(gem);
    setSlotInteractable(index, false);
    return gem;
}

void PlayScene::checkEndGame() {
    if (getAEmptyIndex(false) == -1) showEndGame();
}

}  // namespace Zarnel

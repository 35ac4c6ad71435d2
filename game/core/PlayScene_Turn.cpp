// One turn: picking a gem, ordering a move, the travel, growth of the small
// gems and the next turn's small gems.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"
#include "game/persistence/GameStatistics.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

namespace {
void sfx(SFX id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->play(id);
    // A phone buzzes on a pick and on a refused move too.
    if (id == SFX::CHOOSEGEM) GameSettings::buzz(PlayScene::BUZZ_PICK);
    if (id == SFX::ERROR) GameSettings::buzz(PlayScene::BUZZ_ERROR);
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
        Speech::say(
            ResourceManager::getTextWithPara("Say_Released", Speech::gemName(gemControl->type)));
        return;
    }
    pickGem(gemControl);
}

void PlayScene::pickGem(GemControl* gemControl, bool announce) {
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
    showReachable();
    const int at = gemControl->curIndex;
    if (announce)
        Speech::say(ResourceManager::getTextWithPara(
            "Say_Picked", Speech::gemName(gemControl->type), rowOf(at) + 1, columnOf(at) + 1));
}

void PlayScene::unPickGem(bool noPlayAnim) {
    GemControl* gem = curGemPick.get();
    if (!gem) return;
    if (!noPlayAnim) gem->crossFade("GEMidle");
    curGemPick.reset();
    heldOrder_ = {};
    clearReachable();
    if (r_GlowAnim) r_GlowAnim->play("GLOWDisAppear");
}

void PlayScene::showReachable() {
    clearReachable();
    const GemControl* gem = curGemPick.get();
    if (!gem || !GameSettings::reachable()) return;
    reachable_ = reachableCells(board, gem->curIndex);
    for (int index : reachable_)
        if (SlotControl* slot = getSlotByIndex(index)) slot->showReachable(true);
}

void PlayScene::clearReachable() {
    for (int index : reachable_)
        if (SlotControl* slot = getSlotByIndex(index)) slot->showReachable(false);
    reachable_.clear();
}

PlayScene::TravelTimes PlayScene::travelTimes() const {
    const float share = GameSettings::travelShare() / (replaying_ ? replaySpeed : 1.0f);
    return {gemMoveDurationOneTile * share, gemMoveDurationEnd * share};
}

void PlayScene::onClickSlot(SlotControl* slotControl) {
    GemControl* gem = curGemPick.get();
    if (!gem || !slotControl) return;
    const int target = slotControl->index;
    if (target == gem->curIndex) {
        unPickGem(false);
        return;
    }
    // One move at a time reaches the rules, so that a game is the same whatever the pace of
    // the presses and of the frames: a cell chosen while another gem travels is ordered when
    // that gem has arrived (the gem stays picked until then; another pick cancels it).
    if (!movingGems_.empty()) {
        heldOrder_ = {engine::Ref<GemControl>(gem), target};
        return;
    }
    orderPicked(*gem, target);
}

bool PlayScene::orderPicked(GemControl& pickedGem, int target) {
    GemControl* gem = &pickedGem;
    // The model refuses a full or reserved cell and a cell without a route;
    // on success it has reserved the destination.
    std::vector<int> path;
    if (!model_.orderMove(gem->curIndex, target, &path)) {
        // Why nothing happens: the gem shakes (not under less motion) and the cell flashes.
        sfx(SFX::ERROR);
        Speech::say(ResourceManager::getText("Say_NotReachable"));
        if (!GameSettings::reduceMotion()) gem->shake();
        if (target >= 0 && target < static_cast<int>(SlotMaxtrix.size()) && SlotMaxtrix[target])
            SlotMaxtrix[target]->flashRefused();
        return false;
    }
    movingGems_.emplace_back(gem);
    startRoutine(moveGemInPhysic(engine::Ref<GemControl>(gem), std::move(path)));
    sfx(SFX::MOVE1);
    unPickGem(true);
    return true;
}

engine::Routine PlayScene::moveGemInPhysic(engine::Ref<GemControl> gem, std::vector<int> path) {
    setUndoInteractable(false);
    std::vector<engine::Vec2> positions;
    positions.reserve(path.size());
    for (int index : path) positions.push_back(getPostionByIndex(index));
    const int destination = path.back();
    MoveTimeline timeline;
    if (GemControl* g = gem.get()) {
        setSlotInteractable(g->curIndex, true);
        timeline = g->plan(positions, false);
    } else {
        timeline = MoveTimeline(positions.front(), positions, travelTimes());
    }
    // The turn goes on on the frame the gem arrives, drawn on its cell; without travel
    // a frame later, as a travel does, so the turn's events keep their order.
    co_await GemControl::travel(gem, std::move(timeline));

    removeFrom(movingGems_, gem.get());
    // The record, the codes, the lines, the growth and the next small gems.
    const bool arrived = model_.completeMove(destination);
    const std::vector<TurnEvent> turn = model_.events();
    playEvents();
    const int scoreAfter = scoreTotal();
    GameStatistics::update(engine::prefs(), statsMode(),
                           [&](ModeStatistics& m) { m.countTurn(turn, scoreAfter); });
    // A cancelled move (its gem went in another move's line) leaves the record as it was.
    setUndoInteractable(!replaying_ && (arrived || undoClass.undoable));
    save("");
    if (movingGems_.empty() && heldOrder_.gem) {
        HeldOrder held = std::move(heldOrder_);
        heldOrder_ = {};
        GemControl* picked = held.gem.get();
        if (picked && picked == curGemPick.get() && !boardCovered())
            orderPicked(*picked, held.target);
    }
}

void PlayScene::moveGemInLogic(int from, int to) {
    auto it = GemDic.find(from);
    if (it == GemDic.end()) return;
    engine::Ref<GemControl> gem = it->second;
    GemDic.erase(it);
    GemDic[to] = gem;
}

void PlayScene::prepareAppearGem() {
    model_.prepareAppearGem();
    playEvents();
}

void PlayScene::random3Gem() {
    model_.random3Gem();
    playEvents();
}

namespace {
GemControl* cloneGem(const ObjectTemplate& pf_gem, engine::GameObject* container,
                     const BoardLayout& layout) {
    if (!pf_gem || !container) return nullptr;
    engine::GameObject& obj = pf_gem(*container, layout);
    return obj.getComponent<GemControl>();
}
}  // namespace

GemControl* PlayScene::createAPrepareGem(int index, int type) {
    return showSmallGem(model_.placeSmallGem(index, type), index, type);
}

GemControl* PlayScene::showSmallGem(int id, int index, int type) {
    GemControl* gem = nullptr;
    {
        engine::LifecycleDefer defer;
        gem = cloneGem(pf_gem, go_gemContainer, layout_);
        if (!gem) return nullptr;
        gem->init(index, type, true);
        gem->updateMoving(getPostionByIndex(index));
        gem->crossFade("GEMappear");
    }
    views_[id] = gem;
    rememberGemPrepare(gem);
    return gem;
}

void PlayScene::rememberGemPrepare(GemControl* gem) {
    if (listGemSmall.size() >= 3)
        engine::log::error("Shit Happer : rememberGemPrepare listGemPrepare.Count >= 3");
    listGemSmall.emplace_back(gem);
}

GemControl* PlayScene::createAGem(int index, int type) {
    return showNewGem(model_.placeGem(index, type), index, type);
}

GemControl* PlayScene::showNewGem(int id, int index, int type) {
    GemControl* gem = nullptr;
    {
        engine::LifecycleDefer defer;
        gem = cloneGem(pf_gem, go_gemContainer, layout_);
        if (!gem) return nullptr;
        gem->init(index, type, false);
        gem->updateMoving(getPostionByIndex(index));
        gem->crossFade("GEMappearToBig");
    }
    views_[id] = gem;
    GemDic[index] = gem;
    listAllGem.emplace_back(gem);
    setSlotInteractable(index, false);
    return gem;
}

void PlayScene::checkEndGame() {
    model_.checkEndGame();
    playEvents();
}

void PlayScene::GemPrepareGrow(const TurnEvent& e) {
    engine::Ref<GemControl> ref = viewOf(e.gem);
    GemControl* gem = ref.get();
    if (!gem) return;
    gem->grow();
    gem->play("GEMsmallToBig");
    if (gem->imageGem) gem->imageGem->setEnabled(true);
    if (e.to >= 0) {
        if (e.to != e.cell) {
            // Its cell was taken by the moved gem: it jumps to a free one, without travel.
            gem->curIndex = e.to;
            gem->updateMoving(getPostionByIndex(e.to));
        }
        GemDic[e.to] = ref;
        listAllGem.push_back(ref);
    }
    setSlotInteractable(gem->curIndex, false);
    removeFrom(listGemSmall, gem);
}

}  // namespace Zarnel

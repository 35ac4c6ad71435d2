// Taking the last move back: the undo button, its replay of the move record,
// and Ctrl+Z on the desktop.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"
#include "game/online/AnalyticsEvents.h"

namespace Zarnel {

void PlayScene::onClickUndo() {
    if (undoCount() <= 0) {
        if (NotifyControl* banner = NotifyControl::instance)
            banner->show(ResourceManager::getText("des_undo"), false);
    } else if (undoClass.undoable && btnUndo && btnUndo->interactable()) {
        setUndoCount(undoCount() - 1);
        if (tweenRotation_Undo) {
            tweenRotation_Undo->resetToBeginning();
            tweenRotation_Undo->playForward();
        }
        undoLastMove();
    } else {
        setUndoInteractable(false);
    }
    AnalyticsEvents::Undo();
}

void PlayScene::undoLastMove() {
    UndoClass& rec = undoClass;
    rec.undoable = false;
    // Removals still waiting from the move taken back stay cancelled for good.
    ++undoGeneration_;
    setUndoInteractable(false);
    unPickGem(false);

    // The small gems prepared after the move go (a move that made a line prepared none).
    if (!listGemSmall.empty() && !rec.isAnHangWhenMove) {
        auto& eng = engine::Engine::current();
        for (const auto& ref : listGemSmall) {
            GemControl* gem = ref.get();
            if (!gem) continue;
            if (isValidIndex(gem->curIndex)) board.tableMaxtrixTmp[gem->curIndex] = 0;
            gem->playAnim("GEMUndoAppear", false);
            eng.destroy(gem->gameObject(), 0.4f);
        }
        listGemSmall.clear();
    }

    // The gems that lines removed come back.
    for (const auto& ref : rec.listJustAnHang) {
        GemControl* gem = ref.get();
        if (!gem || !isValidIndex(gem->curIndex)) continue;
        board.tableMaxtrix[gem->curIndex] = gem->type;
        auto it = GemDic.find(gem->curIndex);
        if (it == GemDic.end()) listAllGem.push_back(ref);
        GemDic[gem->curIndex] = ref;
        gem->grow();
        gem->gameObject().setActive(true);
        gem->playAnim("GEMUndoFromDisAppear", false);
        setSlotInteractable(gem->curIndex, false);
    }

    // The gems that grew become small again where they grew.
    for (const auto& ref : rec.listJustGrow) {
        GemControl* gem = ref.get();
        if (!gem || !isValidIndex(gem->curIndex)) continue;
        board.tableMaxtrix[gem->curIndex] = CELL_EMPTY;
        board.tableMaxtrixTmp[gem->curIndex] = gem->type;
        if (auto it = GemDic.find(gem->curIndex); it != GemDic.end() && it->second.get() == gem)
            GemDic.erase(it);
        listAllGem.erase(std::remove_if(listAllGem.begin(), listAllGem.end(),
                                        [gem](const auto& g) { return !g || g.get() == gem; }),
                         listAllGem.end());
        rememberGemPrepare(gem);
        gem->backToSmall();
        gem->playAnim("GEMUndoSmallToBig", false);
        // A cell holding only a small gem is free again.
        setSlotInteractable(gem->curIndex, true);
    }

    // The moved gem travels back along its path and is picked again on arrival.
    GemControl* moved = rec.LastGemMove.get();
    if (moved) {
        std::vector<engine::Vec2> path = rec.pathMove;
        path.insert(path.begin(), getPostionByIndex(rec.indexFrom));
        moved->setMoving(path, true);
    }
    setSlotInteractable(rec.indexFrom, false);
    setSlotInteractable(rec.indexTo, true);
    if (moved) {
        moved->curIndex = rec.indexFrom;
        board.tableMaxtrix[rec.indexFrom] = moved->type;
        board.tableMaxtrix[rec.indexTo] = CELL_EMPTY;
        GemDic.erase(rec.indexTo);
        GemDic[rec.indexFrom] = rec.LastGemMove;
    }

    // The shown score counts back; the best score stays.
    setScoreTotal(rec.scoreTotal);
    rec.reset(false);
    if (SoundManager* sound = SoundManager::Instance())
        sound->play(SFX::UNDO, false, false, true, 1, 1);
    save("");
}

namespace {
bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

bool PlayScene::onKey(const engine::KeyDown& key) {
    const bool ctrlOnly =
        (key.mods & engine::ModCtrl) && !(key.mods & (engine::ModAlt | engine::ModShift));
    if (!ctrlOnly || (key.name != "Z" && key.name != "z")) return false;
    if (!btnUndo || !shown(&btnUndo->gameObject()) || !btnUndo->interactable()) return false;
    // Whatever covers the board covers the undo button too.
    if (MenuControl* menu = MenuControl::instance) {
        for (const engine::GameObject* o :
             {menu->ImageBlack, menu->Menu_NewGame, menu->Menu_SaveGame, menu->Menu_LoadGame,
              menu->Menu_MoreInfo, menu->Menu_PopUp})
            if (shown(o)) return false;
        if (menu->Menu_EndGame && shown(&menu->Menu_EndGame->gameObject())) return false;
    }
    if (PopupControl* popup = PopupControl::instance; popup && popup->isShown()) return false;
    btnUndo->click();
    return true;
}

void PlayScene::onEnable() {
    if (keyListener_ || !engine::Engine::exists()) return;
    keyListener_ =
        engine::Engine::current().addKeyListener([this](const engine::KeyDown& k) { onKey(k); });
}

void PlayScene::onDisable() {
    if (keyListener_ && engine::Engine::exists())
        engine::Engine::current().removeKeyListener(keyListener_);
    keyListener_ = 0;
}

}  // namespace Zarnel

// Taking the last move back: the undo button, its replay of the move record,
// and Ctrl+Z on the desktop.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"
#include "game/online/AnalyticsEvents.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"
#include "game/persistence/GameStatistics.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

// The count is lowered before the model takes the move back, so the undo is paid for at the click
// and not when its animation ends. With a count of 3 and an undoable move, the click leaves 2,
// adds one to the mode's undo statistic and starts the playback of the events. A count of 0 or
// less shows the banner, if there is one, and costs nothing. The analytics call stands after all
// branches, so it runs for refused clicks too.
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
        model_.undoLastMove();
        GameStatistics::update(engine::prefs(), statsMode(), [](ModeStatistics& m) { ++m.undos; });
        playEvents();
    } else {
        setUndoInteractable(false);
    }
    AnalyticsEvents::Undo();
}

// Brings the views and lookup tables in line with one event of the undo. The view is looked up
// once and may be null: the steps that need it are then skipped, while the slot and list changes
// that depend on cells alone still run. Kinds that do not belong to an undo fall through to the
// default and change nothing.
void PlayScene::showUndoStep(const TurnEvent& e) {
    using Kind = TurnEvent::Kind;
    GemControl* gem = viewOf(e.gem);
    switch (e.kind) {
        case Kind::UndoStarted:
            // Removals still waiting from the move taken back stay cancelled for good.
            ++undoGeneration_;
            setUndoInteractable(false);
            unPickGem(false);
            break;
        case Kind::SmallTakenBack:
            // The small gems prepared after the move go.
            if (gem) {
                gem->playAnim("GEMUndoAppear", false);
                engine::Engine::current().destroy(gem->gameObject(), 0.4f);
            }
            // The view leaves the tables at once, although its object stays 0.4 seconds longer for
            // the animation. The sweep of listGemSmall drops empty references as well.
            views_.erase(e.gem);
            listGemSmall.erase(
                std::remove_if(listGemSmall.begin(), listGemSmall.end(),
                               [gem](const auto& g) { return !g || g.get() == gem; }),
                listGemSmall.end());
            break;
        case Kind::Restored:
            // A gem that a line removed comes back.
            if (gem) {
                // This test has to come before the assignment below, which creates the entry; the
                // other way round the gem would never be added to listAllGem.
                if (GemDic.find(e.cell) == GemDic.end()) listAllGem.emplace_back(gem);
                GemDic[e.cell] = gem;
                gem->grow();
                gem->gameObject().setActive(true);
                gem->playAnim("GEMUndoFromDisAppear", false);
                setSlotInteractable(e.cell, false);
            }
            break;
        case Kind::Shrunk:
            // A gem that grew is small again where it grew.
            if (gem) {
                // The entry goes only while it still points at this gem; another gem that has
                // taken the cell keeps its own.
                if (auto it = GemDic.find(e.cell); it != GemDic.end() && it->second.get() == gem)
                    GemDic.erase(it);
                listAllGem.erase(
                    std::remove_if(listAllGem.begin(), listAllGem.end(),
                                   [gem](const auto& g) { return !g || g.get() == gem; }),
                    listAllGem.end());
                rememberGemPrepare(gem);
                gem->backToSmall();
                gem->playAnim("GEMUndoSmallToBig", false);
                // A cell holding only a small gem is free again.
                setSlotInteractable(e.cell, true);
            }
            break;
        case Kind::MovedBack:
            // The moved gem travels back along its path and is picked again on arrival.
            if (gem) {
                // The starting cell is put in front of undonePath(). If e.cell is 3 and
                // undonePath() gives 4 and 5, the path holds the positions of 3, 4 and 5, in that
                // order.
                std::vector<engine::Vec2> path;
                path.reserve(model_.undonePath().size() + 1);
                path.push_back(getPostionByIndex(e.cell));
                for (int index : model_.undonePath()) path.push_back(getPostionByIndex(index));
                gem->setMoving(path, true);
            }
            setSlotInteractable(e.cell, false);
            setSlotInteractable(e.to, true);
            if (gem) {
                // The tables switch to the old cell right away, without waiting for the travel to
                // finish.
                gem->curIndex = e.cell;
                GemDic.erase(e.to);
                GemDic[e.cell] = gem;
            }
            break;
        case Kind::UndoEnded:
            if (SoundManager* sound = SoundManager::Instance())
                sound->play(SFX::UNDO, false, false, true, 1, 1);
            save("");
            break;
        default:
            break;
    }
}

namespace {
bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

// Each screen is tested for null first, and a missing one counts as not covering the board.
bool PlayScene::boardCovered() const {
    if (MenuControl* menu = MenuControl::instance) {
        for (const engine::GameObject* o :
             {menu->ImageBlack, menu->Menu_NewGame, menu->Menu_SaveGame, menu->Menu_LoadGame,
              menu->Menu_MoreInfo, menu->Menu_PopUp})
            if (shown(o)) return true;
        if (menu->Menu_EndGame && shown(&menu->Menu_EndGame->gameObject())) return true;
    }
    if (PopupControl* popup = PopupControl::instance; popup && popup->isShown()) return true;
    if (leaderboard && shown(&leaderboard->gameObject())) return true;
    if (ui_inputName && shown(&ui_inputName->gameObject())) return true;
    return ui_languages && ui_languages->isShown();
}

// Returns true only when the key press was passed on to the button. Ctrl+Shift+Z and Ctrl+Alt+Z
// are refused, as is a hidden or disabled button.
bool PlayScene::onKey(const engine::KeyDown& key) {
    const bool ctrlOnly =
        (key.mods & engine::ModCtrl) && !(key.mods & (engine::ModAlt | engine::ModShift));
    if (!ctrlOnly || (key.name != "Z" && key.name != "z")) return false;
    if (!btnUndo || !shown(&btnUndo->gameObject()) || !btnUndo->interactable()) return false;
    // Whatever covers the board covers the undo button too.
    if (boardCovered()) return false;
    btnUndo->click();
    return true;
}

// A handle of 0 means not registered, so enabling twice adds no second listener. Both callbacks
// capture this and therefore have to be taken back in onDisable(). Without an engine only the
// settings listener is added.
void PlayScene::onEnable() {
    if (!settingsListener_)
        settingsListener_ =
            GameSettings::addListener([this](const std::string& name) { onSettingChanged(name); });
    if (keyListener_ || !engine::Engine::exists()) return;
    keyListener_ =
        engine::Engine::current().addKeyListener([this](const engine::KeyDown& k) { onKey(k); });
}

// Zeroing the handles lets the next onEnable() register again. The engine may already be gone
// here, so it is asked for only when it exists.
void PlayScene::onDisable() {
    if (settingsListener_) GameSettings::removeListener(settingsListener_);
    settingsListener_ = 0;
    if (keyListener_ && engine::Engine::exists())
        engine::Engine::current().removeKeyListener(keyListener_);
    keyListener_ = 0;
}

}  // namespace Zarnel

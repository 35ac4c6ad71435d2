#include "app/AutoPlay.h"

#include <vector>

#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/PopupControl.h"
#include "game/rules/PathFinding.h"
#include "game/shell/UI_FadeOut.h"

namespace app {

namespace {

// Frames between the actions of a player who does not hurry.
constexpr int kAfterPick = 8, kAfterMove = 12, kAfterMenu = 30, kGameOverLook = 300;
// Without a move for this long something covers the board that the player cannot answer.
constexpr int kStall = 600;

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

void AutoPlay::tap(engine::Engine& engine, engine::Vec2 canvasPoint) {
    const engine::Vec2 s = engine.canvasToScreen(canvasPoint);
    engine.pushEvent(engine::PointerDown{s.x, s.y, 0});
    release_ = s;
}

void AutoPlay::newGame() {
    if (Zarnel::MenuControl* menu = Zarnel::MenuControl::instance)
        menu->callback_newGame_Normal(true);
    ++games_;
    target_ = -1;
    idle_ = 0;
    wait_ = kAfterMenu;
}

void AutoPlay::beforeFrame(engine::Engine& engine) {
    if (release_) {
        engine.pushEvent(engine::PointerUp{release_->x, release_->y, 0});
        release_.reset();
        return;
    }
    Zarnel::PlayScene* ps = Zarnel::PlayScene::instance;
    if (!ps || Zarnel::UI_FadeOut::Instance()) return;
    if (seenGameOvers_ < 0) seenGameOvers_ = ps->endGameCount;
    ++idle_;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (ps->movingCount() > 0) return;

    if (Zarnel::PopupControl* popup = Zarnel::PopupControl::instance; popup && popup->isShown()) {
        for (engine::Button* b : {popup->btnOK, popup->btnYes, popup->btnNo})
            if (b && shown(&b->gameObject())) {
                tap(engine, b->transform().position());
                break;
            }
        wait_ = kAfterMenu;
        return;
    }
    // After a game over the player looks at the game-over screen a while first.
    if (ps->endGameCount != seenGameOvers_) {
        seenGameOvers_ = ps->endGameCount;
        wait_ = kGameOverLook;
        return;
    }
    // Play again from the game-over screen (a new game in the same mode), or the first mode in
    // the chooser.
    Zarnel::MenuControl* menu = Zarnel::MenuControl::instance;
    Zarnel::EndGameControl* end = menu ? menu->Menu_EndGame : nullptr;
    if (end && shown(&end->gameObject()) && end->btnYes && shown(&end->btnYes->gameObject())) {
        tap(engine, end->btnYes->transform().position());
        ++games_;
        idle_ = 0;
        wait_ = kAfterMenu;
        return;
    }
    if (engine::GameObject* mode =
            menu && shown(menu->Menu_NewGame) ? menu->Menu_NewGame->findDeep("btn_0") : nullptr;
        mode && shown(mode)) {
        tap(engine, mode->transform().position());
        ++games_;
        idle_ = 0;
        wait_ = kAfterMenu;
        return;
    }
    // Anything else over the board (a panel opened by a stray tap), or a stall.
    if ((menu && shown(menu->ImageBlack)) || idle_ > kStall) return newGame();

    if (target_ >= 0) {
        if (Zarnel::SlotControl* slot = ps->getSlotByIndex(target_))
            tap(engine, slot->transform().position());
        target_ = -1;
        ++moves_;
        idle_ = 0;
        wait_ = kAfterMove;
        return;
    }
    std::vector<int> path;
    for (int tries = 0; tries < 400; ++tries) {
        const int from = random_.range(0, Zarnel::TOTALSLOT);
        const int to = random_.range(0, Zarnel::TOTALSLOT);
        if (from == to || !Zarnel::isGemType(ps->board.tableMaxtrix[from]) || !ps->checkEmpty(to) ||
            !Zarnel::findThePath(ps->board, from, to, path))
            continue;
        Zarnel::SlotControl* slot = ps->getSlotByIndex(from);
        if (!slot) return;
        tap(engine, slot->transform().position());
        target_ = to;
        wait_ = kAfterPick;
        return;
    }
}

}  // namespace app

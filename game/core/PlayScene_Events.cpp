// Playing the rules model's events: each one becomes the views' side of what
// the model did, in the order it did it.
#include "engine/scene/Engine.h"
#include "game/board_view/GemControl.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

void PlayScene::playEvents() {
    // A handler may call the model again (and so replace its list): play a copy.
    const std::vector<TurnEvent> events = model_.events();
    // Said first, so that what the turn opens (a dialog, a banner) is said after it.
    announceTurn(events);
    // The end of the game is decided right after growth, before the lines the grown gems
    // made are taken: the game-over screen (and the leaderboard entry it makes) waits for
    // them, so that it shows the score the game ended with.
    bool over = false;
    for (const TurnEvent& e : events) {
        if (e.kind == TurnEvent::Kind::GameOver)
            over = true;
        else
            playEvent(e);
    }
    if (over) showEndGame();
    // The board changed under a picked gem: where it can go changed with it.
    if (curGemPick && !events.empty()) showReachable();
}

void PlayScene::playEvent(const TurnEvent& e) {
    using Kind = TurnEvent::Kind;
    switch (e.kind) {
        case Kind::GemPlaced:
            showNewGem(e.gem, e.cell, e.type);
            break;
        case Kind::Prepared:
            showSmallGem(e.gem, e.cell, e.type);
            break;
        case Kind::Discarded:
            if (GemControl* gem = viewOf(e.gem)) destroyGemObject(*gem);
            views_.erase(e.gem);
            break;
        case Kind::Moved:
            moveGemInLogic(e.cell, e.to);
            if (GemControl* gem = viewOf(e.gem)) gem->curIndex = e.to;
            setSlotInteractable(e.to, false);
            break;
        case Kind::MoveCancelled:
            setSlotInteractable(e.to, true);
            break;
        case Kind::Removed:
            showRemoved(e);
            break;
        case Kind::ScoreChanged:
            showScoreChange(e);
            break;
        case Kind::Unlocked:
            showUnlock(e.type);
            break;
        case Kind::Grown:
            GemPrepareGrow(e);
            break;
        case Kind::GameOver:
            showEndGame();  // playEvents holds it back until the turn's other events
            break;
        case Kind::UndoStarted:
        case Kind::SmallTakenBack:
        case Kind::Restored:
        case Kind::Shrunk:
        case Kind::MovedBack:
        case Kind::UndoEnded:
            showUndoStep(e);
            break;
    }
}

}  // namespace Zarnel

// What a turn says to a player who cannot see it: the move, the lines and
// their points, the next turn's gems, an undo, the end of the game (see
// Speech). Said before the events are played, from the events and the views
// as they were, so a dialog the turn opens is said after it.
#include <string>

#include "game/board_view/GemControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"
#include "game/online/MyUtils.h"

namespace Zarnel {

void PlayScene::announceTurn(const std::vector<TurnEvent>& events) {
    using Kind = TurnEvent::Kind;
    // The colour of a gem by its view: the codes are the board after the whole turn, where a
    // line may have taken it already.
    auto gemOf = [this](const TurnEvent& e, int cell) {
        const GemControl* gem = viewOf(e.gem);
        return Speech::gemName(gem ? gem->type : board.tableMaxtrix[cell]);
    };
    bool turn = false, over = false;
    int score = scoreTotal();
    std::vector<const TurnEvent*> prepared;
    // The next turn's gems of a turn (a new game's first ones are on the board for the asking),
    // said where they came: before the lines the grown gems then made.
    auto sayPrepared = [&] {
        if (!turn || prepared.empty()) return;
        std::string list;
        for (const TurnEvent* e : prepared) {
            if (!list.empty()) list += "; ";
            list += ResourceManager::getTextWithPara("Say_GemAt", Speech::gemName(e->type, true),
                                                     rowOf(e->cell) + 1, columnOf(e->cell) + 1);
        }
        Speech::say(prepared.size() == 1
                        ? ResourceManager::getTextWithPara("Say_NewGem", list)
                        : ResourceManager::getTextWithPara("Say_NewGems", prepared.size(), list));
        prepared.clear();
    };
    for (const TurnEvent& e : events) {
        switch (e.kind) {
            case Kind::Moved:
                turn = true;
                Speech::say(ResourceManager::getTextWithPara("Say_Moved", gemOf(e, e.to),
                                                             rowOf(e.to) + 1, columnOf(e.to) + 1));
                break;
            case Kind::ScoreChanged:
                score = e.newScore;
                if (e.lines > 0) {
                    sayPrepared();
                    Speech::say(ResourceManager::getTextWithPara(
                        "Say_Line", e.longestLine, MyUtils::formatNumber(e.newScore - e.oldScore),
                        MyUtils::formatNumber(e.newScore)));
                }
                break;
            case Kind::Prepared:
                prepared.push_back(&e);
                break;
            case Kind::MovedBack:
                Speech::say(ResourceManager::getTextWithPara(
                    "Say_Undo", gemOf(e, e.cell), rowOf(e.cell) + 1, columnOf(e.cell) + 1));
                // The gem is picked again when it is back; that is part of this change, so it
                // is said here and not on arrival (see the undo's arrival hook).
                Speech::say(ResourceManager::getTextWithPara(
                    "Say_Picked", gemOf(e, e.cell), rowOf(e.cell) + 1, columnOf(e.cell) + 1));
                break;
            case Kind::GameOver:
                over = true;
                break;
            default:
                break;
        }
    }
    sayPrepared();
    if (over)
        Speech::say(ResourceManager::getTextWithPara("Say_GameOver", MyUtils::formatNumber(score)));
}

}  // namespace Zarnel

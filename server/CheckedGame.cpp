#include "server/CheckedGame.h"

#include "game/rules/GameLog.h"

namespace server {

CheckedGame checkGame(std::string_view log) {
    const Zarnel::Verification v = Zarnel::verifyGameLog(log);
    CheckedGame out;
    out.valid = v.valid;
    out.error = v.error;
    out.action = v.action;
    out.score = v.score;
    out.moves = v.moves;
    out.undos = v.undos;
    out.finished = v.gameOver;
    return out;
}

}  // namespace server

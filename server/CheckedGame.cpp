#include "server/CheckedGame.h"

#include "game/rules/GameLog.h"

namespace server {

CheckedGame checkGame(std::string_view text) {
    CheckedGame out;
    Zarnel::GameLog log;
    if (!Zarnel::readGameLog(text, log, out.error, out.action)) return out;
    if (!log.daily.empty()) {
        int y = 0, m = 0, d = 0;
        if (!Zarnel::parseDailyName(log.daily, y, m, d)) {
            out.error = "\"daily\" is not a date";
            return out;
        }
        if (log.seed != Zarnel::dailySeed(y, m, d)) {
            out.error = "the seed is not that day's";
            return out;
        }
    }
    const Zarnel::Verification v = Zarnel::verifyGameLog(text);
    out.valid = v.valid;
    out.error = v.error;
    out.action = v.action;
    out.score = v.score;
    out.moves = v.moves;
    out.undos = v.undos;
    out.finished = v.gameOver;
    out.mode = log.mode;
    out.daily = log.daily;
    return out;
}

}  // namespace server

#pragma once
// A game log as the service judged it: the rules model replayed it, and these
// are the figures it found. The service never trusts a figure from the log
// itself (a "score" member is ignored): only the replay's.
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

struct CheckedGame {
    bool valid = false;
    std::string error;  // why the log was refused
    int action = -1;    // the index of the refused action, -1 for the log as a whole
    int64_t score = 0;
    int moves = 0;
    int undos = 0;
    bool finished = false;
    int mode = 0;
    std::string daily;  // "YYYY-MM-DD" for a daily game, else ""
};

// Replays `log` with the rules model.
CheckedGame checkGame(std::string_view log);

}  // namespace server

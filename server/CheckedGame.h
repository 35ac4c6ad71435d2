#pragma once
// A game log as the service judged it: the rules model replayed it, and these
// are the figures it found. The service never trusts a figure from the log
// itself (a "score" member is ignored): only the replay's. The replay also
// refuses a mode outside 0..3 and a daily game that is not that day's.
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
};

// Replays `log` with the rules model.
CheckedGame checkGame(std::string_view log);

}  // namespace server

#pragma once
// Game logs read from files for replays (the runner's replay FILE, the
// window's --replay FILE), bounded as the verifier reads them, and the start
// of a replay once the play scene runs.
#include <string>

#include "game/rules/GameLog.h"

namespace app {

// The log in `file`, or false with the reason in `error`.
bool readLogFile(const std::string& file, Zarnel::GameLog& log, std::string& error);
// Watches `log` on the board when the play scene runs (every panel closed); false while it
// does not run yet or when the log cannot be replayed.
bool startReplay(const Zarnel::GameLog& log);

}  // namespace app

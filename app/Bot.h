#pragma once
// `--bot N`: whole games played by the greedy bot on the rules model alone (no
// engine, scene or renderer), reported as one JSON line.
#include <ostream>

#include "app/Options.h"

namespace app {

// Prints {"games": N, "gamesPerSecond": ..., "meanScore": ..., "meanMoves": ...}.
int runBot(const Options& options, std::ostream& out);

}  // namespace app

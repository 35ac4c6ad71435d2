#pragma once
// The desktop game: the one entry point that opens an SDL window. main() calls
// it when --headless is not given; it builds the App on the window's services
// (SQLite store in the data folder, window renderer, SDL audio), paces the
// frames (FramePacer) and leaves once the window is closed, with everything
// stored. The browser build has no window and answers with an error instead.
#include "app/Options.h"

namespace app {

// Opens the window and runs the game until it is closed; returns the exit status.
int runDesktop(const Options& options);

}  // namespace app

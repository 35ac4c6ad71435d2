#pragma once
#include "app/Options.h"

namespace app {

// Opens the window and runs the game until it is closed; returns the exit status.
int runDesktop(const Options& options);

}  // namespace app

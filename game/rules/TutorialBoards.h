#pragma once
// The start boards of the guided first game, one per mode: 81 codes of
// tableMaxtrix each, set up so that the gem on cell 58 moved to the centre
// cell 40 completes the row of colour 1 in row 4.
#include "game/rules/Board.h"

namespace Zarnel {

constexpr int TUTORIAL_FROM = 58;
constexpr int TUTORIAL_TO = 40;

// The board of a mode; a mode outside 0..3 gets mode 1's.
const BoardCodes& tutorialBoard(int mode);

}  // namespace Zarnel

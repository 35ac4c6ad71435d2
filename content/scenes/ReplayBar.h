#pragma once
// The replay viewer's bar under the board (see game/core/ReplayControl.h).
#include "engine/scene/GameObject.h"

namespace Zarnel {
class ReplayControl;
}

namespace Zarnel::scenes {

// Builds the bar, hidden, in the `free` canvas units under the board and at most `width` wide,
// and wires it into `control` once that exists (wireReplayBar).
engine::GameObject& buildReplayBar(engine::GameObject& canvas, float free, float width);
void wireReplayBar(engine::GameObject& bar, ReplayControl& control, engine::GameObject& undo);

}  // namespace Zarnel::scenes

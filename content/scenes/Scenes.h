#pragma once
// What the app needs of the scene content: one call that registers every scene's builder with the
// engine, and the canvas the scenes are laid out on.
#include "engine/scene/Canvas.h"

namespace Zarnel {

void registerScenes();

// 1500 units across: between about 1:2.2 (a tall phone upright) and 2.4:1 (one on its side)
// the canvas fills the screen; outside that range it is letterboxed.
inline constexpr engine::CanvasConfig kCanvas{1500.0f, 0.45f, 2.4f};

}  // namespace Zarnel

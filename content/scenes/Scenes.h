#pragma once
// What the app needs of the scene content: one call that registers every scene's builder with the
// engine, and the canvas the scenes are laid out on.
#include "engine/scene/Canvas.h"

namespace Zarnel {

void registerScenes();

// 1500 units across, portrait: between about 1:2.2 and 4:5 (width / height) the canvas
// fills the screen; outside that range it is letterboxed.
inline constexpr engine::CanvasConfig kCanvas{1500.0f, 0.45f, 0.8f};

}  // namespace Zarnel

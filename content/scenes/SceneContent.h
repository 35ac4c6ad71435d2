#pragma once
// Builders of the game's scenes; each creates the scene's objects and wires their fields.
#include "engine/scene/Scene.h"

namespace Zarnel::scenes {

void buildIntroScene(engine::Scene& scene);
void buildPlayScene(engine::Scene& scene);

// The night-sky background filling the canvas, as the first child of a root.
engine::GameObject& addBackground(engine::GameObject& root);

}  // namespace Zarnel::scenes

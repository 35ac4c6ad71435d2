#pragma once
// Turns the scene into the frame's draw list: a walk down every root in
// drawing order that carries each parent's world matrix, size and inherited
// alpha, so every object's geometry is computed once per frame. Inactive
// objects and subtrees faded out by their group alpha add nothing.
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/util/Math.h"

namespace engine {

class Engine;
class GameObject;

// Clears `out` to `clear` and adds the quads of `roots` and everything below
// them, laid out on a canvas of `canvasSize` units. For a capture, objects
// that are for the screen only (GameObject::screenOnly) are left out.
void buildDrawList(Engine& engine, const std::vector<GameObject*>& roots, Vec2 canvasSize,
                   Color clear, DrawList& out, bool forCapture = false);

}  // namespace engine

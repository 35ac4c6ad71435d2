#pragma once
// Keeps a rect within its parent's: each late update it is drawn at the largest scale, at most
// `most`, at which its size (less nothing of its own) fits the parent's size less `margin` on every
// side. A card laid out for a tall screen then still shows whole on a short one; a rect that
// fits keeps its own scale of 1. It owns the rect's local scale.
#include "engine/scene/Component.h"
#include "engine/util/Math.h"

namespace engine {

class FitWithin : public Component {
public:
    const char* typeName() const override { return "FitWithin"; }

    float margin = 0;  // parent units kept free on each side
    float most = 1;    // the scale of a rect that fits with room to spare

    // Takes the scale now (builders call it once the rect has its size, so that it holds while
    // the rect waits inactive), and again each late update.
    void fit();
    void lateUpdate() override { fit(); }
    // The scale for a rect of `size` in a parent of `room`.
    static float scaleFor(Vec2 size, Vec2 room, float margin, float most = 1);
};

}  // namespace engine

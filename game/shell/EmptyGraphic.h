#pragma once
// A UI graphic that draws nothing: it exists to be hit by the pointer (the
// enlarged touch areas of small buttons).
#include "engine/ui/Graphic.h"

class EmptyGraphic : public engine::Graphic {
public:
    const char* typeName() const override { return "EmptyGraphic"; }
    // No geometry: nothing is added to the frame.
    void emit(engine::DrawContext&) override {}
};

#pragma once
// Base of everything drawn: a colour, a pointer-target flag, and a way to add
// quads to the frame's draw list.
#include <memory>
#include <string>

#include "engine/gfx/Color.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Engine;

// Passed to Graphic::emit: where the canvas sits on the output, and the alpha
// inherited from group alphas and clip players above the graphic.
struct DrawContext {
    Engine* engine = nullptr;
    DrawList* list = nullptr;
    float alpha = 1;
    // Adds a quad covering the graphic's rect (or a sub-rect of it in local units).
    void quad(const RectTransform& t, TextureId tex, Color tint, Vec2 localMin, Vec2 localMax) const;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // A second multiplier owned by buttons (pressed / disabled states), so that
    // tweens and scripts can own `color` freely.
    Color stateTint = Color::white();

    virtual void emit(DrawContext& ctx) = 0;
    Color effectiveColor(const DrawContext& ctx) const;
};

// A texture with the pixel size it was made at.
struct Sprite {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
    std::string name;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite stretched over the rect, or a solid fill when it has none.
class Image : public Graphic {
public:
    const char* typeName() const override { return "Image"; }
    SpritePtr sprite;
    bool preserveAspect = false;
    void emit(DrawContext& ctx) override;
};

// Group alpha and pointer blocking for a subtree.
class CanvasGroup : public Component {
public:
    const char* typeName() const override { return "CanvasGroup"; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine

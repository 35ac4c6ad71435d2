#pragma once
// Base of everything drawn: a colour, a pointer-target flag, and a way to add
// quads to the frame's draw list.
#include <array>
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
// The engine fills in the object's world matrix and size as it walks down the tree.
struct DrawContext {
    Engine* engine = nullptr;
    DrawList* list = nullptr;
    float alpha = 1;
    Affine world;  // local (pivot at origin) to canvas
    Vec2 size;     // the object's rect size
    Vec2 rectMin;  // its bottom-left corner in local units
    Vec2 rectMax() const { return {rectMin.x + size.x, rectMin.y + size.y}; }
    // Adds a quad covering a rect of the object in local units.
    void quad(TextureId tex, Color tint, Vec2 localMin, Vec2 localMax) const;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // A second multiplier owned by buttons (pressed / disabled states), so that
    // tweens and scripts can own `color` freely.
    Color stateTint = Color::white();

    virtual void emit(DrawContext& ctx) = 0;
    Graphic* asGraphic() override { return this; }
    Color effectiveColor(const DrawContext& ctx) const;
};

// Insets of a sliced sprite, in its pixels.
struct SpriteBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SpriteBorder&) const = default;
};

// A texture with the pixel size it was made at. A sliced sprite (a nine-patch)
// has no whole texture but nine parts cut along its border: drawn on a rect,
// the corners keep their size, the edges stretch along their side and the
// centre both ways, so one small picture serves a card or a button of any size.
struct Sprite {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
    std::string name;
    // Sliced: the parts row by row from the top left (0 where a part is empty), the border,
    // and how many of its pixels the corners give one canvas unit (unscaled).
    std::array<TextureId, 9> parts{};
    SpriteBorder border;
    float pixelsPerUnit = 1;
    bool sliced() const { return border != SpriteBorder{}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite stretched over the rect, or a solid fill when it has none.
class Image : public Graphic {
public:
    const char* typeName() const override { return "Image"; }
    SpritePtr sprite;
    bool preserveAspect = false;  // not for sliced sprites
    void emit(DrawContext& ctx) override;

private:
    void emitSliced(DrawContext& ctx, Color c) const;
};

// Group alpha, pointer blocking and interactability for a subtree. The
// controls below hear of a change of interactable (onCanvasGroupChanged).
class CanvasGroup : public Component {
public:
    const char* typeName() const override { return "CanvasGroup"; }
    CanvasGroup* asCanvasGroup() override { return this; }
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    void onEnable() override;
    void onDisable() override;

private:
    bool interactable_ = true;
};

}  // namespace engine

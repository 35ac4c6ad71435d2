#pragma once
// Placement of an object on the canvas, with anchors and a pivot as usual in
// UI layouts. Units are canvas units; y points up; the canvas spans
// (0,0)..(width,height) in world space with (0,0) at its bottom-left.
// The anim* members are a separate layer written by clip players, so that a
// clip can bounce or fade an object without touching its placement.
#include "engine/scene/Component.h"
#include "engine/util/Math.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const;
};

class RectTransform : public Component {
public:
    const char* typeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, counter-clockwise

    Vec2 animOffset{0, 0};
    Vec2 animScale{1, 1};
    float animRotation = 0;
    float animAlpha = 1;

    // Size of this rect in its own units.
    Vec2 size() const;
    // The same geometry given the parent's size and rect minimum (for traversals
    // that walk down the tree and already know them).
    Vec2 sizeIn(Vec2 parentSize) const {
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    Affine localMatrix(Vec2 parentSize, Vec2 parentMin) const;
    // Position of the pivot in the parent's space (relative to the parent's pivot).
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 p);
    // Position of the pivot on the canvas (world space).
    Vec2 position() const;
    void setPosition(Vec2 world);
    // Local space (pivot at origin) to world space.
    Affine localToWorld() const;
    // The rect's corners in local space: min (bottom-left) and max.
    Vec2 rectMin() const;
    Vec2 rectMax() const;
    // Whether a world point lies inside the rect.
    bool contains(Vec2 world) const;

    // Convenience for scene content.
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace engine

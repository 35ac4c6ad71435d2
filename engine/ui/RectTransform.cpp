/*
 * Resolves anchors, pivots and the clip players' layer into sizes, positions and matrices. Results
 * are not cached: a query reads the parent's geometry anew and climbs the tree as far as it needs,
 * with the canvas standing in as parent of a root object. Plain placement comes from
 * anchorReference, and localMatrix adds the animation layer on top.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A scale of 0 leaves nothing to invert; the identity is returned rather than dividing by
    // zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

static Vec2 canvasSize() {
    if (Engine::exists()) {
        const Engine& e = Engine::current();
        return {e.canvasWidth(), e.canvasHeight()};
    }
    const float width = CanvasConfig{}.width;
    return {width, width * 16.f / 9.f};
}

static void parentGeometry(const GameObject& o, Vec2& size, Vec2& min) {
    if (o.parent()) {
        const RectTransform& p = o.parent()->transform();
        size = p.size();
        min = p.rectMin();
    } else {
        size = canvasSize();
        // A root measures from the canvas corner, while a child measures from its parent's pivot,
        // which is why the minimum differs.
        min = {0, 0};
    }
}

Vec2 RectTransform::size() const {
    // Coinciding anchors: the size does not depend on the parent.
    if (anchorMin == anchorMax) return sizeDelta;
    Vec2 ps, pmin;
    parentGeometry(gameObject(), ps, pmin);
    // With anchors 0 to 1, a parent 400 wide and a sizeDelta of -20, the width is 380.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

static Vec2 anchorReference(const RectTransform& t, Vec2 ps, Vec2 pmin) {
    // The pivot picks the point between the anchors: anchors 0 to 1 with pivot 0.5 in a parent 400
    // wide starting at -200 give 0, the parent's middle.
    Vec2 ref{t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x,
             t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y};
    return {pmin.x + ps.x * ref.x, pmin.y + ps.y * ref.y};
}

Vec2 RectTransform::localPosition() const {
    Vec2 ps, pmin;
    parentGeometry(gameObject(), ps, pmin);
    return anchorReference(*this, ps, pmin) + anchoredPosition;
}

void RectTransform::setLocalPosition(Vec2 p) {
    Vec2 ps, pmin;
    parentGeometry(gameObject(), ps, pmin);
    anchoredPosition = p - anchorReference(*this, ps, pmin);
}

Affine RectTransform::localMatrix(Vec2 ps, Vec2 pmin) const {
    Vec2 lp = anchorReference(*this, ps, pmin) + anchoredPosition + animOffset;
    float sx = localScale.x * animScale.x, sy = localScale.y * animScale.y;
    float rot = localRotation + animRotation;
    if (rot == 0) return {sx, 0, 0, sy, lp.x, lp.y};
    // Scale applies first, then rotation, then the move: a scale of 2 turned by 90 degrees takes
    // (1, 0) to (0, 2) before the offset.
    float rad = rot * float(std::numbers::pi) / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, lp.x, lp.y};
}

Affine RectTransform::localToWorld() const {
    Vec2 ps, pmin;
    parentGeometry(gameObject(), ps, pmin);
    Affine local = localMatrix(ps, pmin);
    if (gameObject().parent()) return gameObject().parent()->transform().localToWorld() * local;
    return local;
}

Vec2 RectTransform::position() const {
    return localToWorld().apply({0, 0});
}

void RectTransform::setPosition(Vec2 world) {
    Vec2 local = world;
    if (gameObject().parent())
        local = gameObject().parent()->transform().localToWorld().inverse().apply(world);
    // localMatrix adds animOffset again, so it is taken out here to land the pivot on the
    // requested point during a clip.
    setLocalPosition(local - animOffset);
}

Vec2 RectTransform::rectMin() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y};
}

Vec2 RectTransform::rectMax() const {
    Vec2 s = size();
    return {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y};
}

bool RectTransform::contains(Vec2 world) const {
    // Testing in local space lets a rotated rect use plain comparisons; points on the edges count
    // as inside.
    Vec2 p = localToWorld().inverse().apply(world);
    Vec2 mn = rectMin(), mx = rectMax();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

}  // namespace engine

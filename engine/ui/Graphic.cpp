/*
 * Turns UI rects into textured quads on the frame's draw list. An image settles its rect in local
 * units, becomes one quad or up to nine, and hands each to DrawContext::quad, which carries it
 * through the object's world matrix and the canvas scale to output pixels. A canvas group draws
 * nothing here; it tells the engine when the state of the controls below may have changed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Engine.h"

namespace engine {

void DrawContext::quad(TextureId tex, Color tint, Vec2 localMin, Vec2 localMax) const {
    const Affine& m = world;
    Vec2 c = m.apply({(localMin.x + localMax.x) * 0.5f, (localMin.y + localMax.y) * 0.5f});
    // The matrix columns hold the scaled axes, so their lengths give the scale whatever the
    // rotation: a 10-unit side under a scale of 2 and a canvas scale of 1.5 becomes 30 pixels.
    float lx = std::sqrt(m.a * m.a + m.b * m.b);
    float ly = std::sqrt(m.c * m.c + m.d * m.d);
    float s = engine->canvasScale();
    float w = (localMax.x - localMin.x) * lx * s;
    float h = (localMax.y - localMin.y) * ly * s;
    if (w <= 0.01f || h <= 0.01f) return;
    Vec2 sc = engine->canvasToScreen(c);
    float angle = std::atan2(m.b, m.a) * 180.f / float(std::numbers::pi);
    // Snap unrotated quads to whole pixels so tiles and text stay crisp.
    RectF dst{sc.x - w * 0.5f, sc.y - h * 0.5f, w, h};
    if (std::fabs(angle) < 0.01f) {
        // Both edges are rounded rather than the size, so quads that share an edge at 10.4 both
        // put it at 10.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
        dst = {x0, y0, x1 - x0, y1 - y0};
        angle = 0;
    }
    list->quads.push_back({tex, dst, tint, -angle});
}

Color Graphic::effectiveColor(const DrawContext& ctx) const {
    Color c = color * stateTint;
    c.a *= ctx.alpha;
    return c;
}

void Image::emit(DrawContext& ctx) {
    Color c = effectiveColor(ctx);
    if (c.a <= 0.003f) return;
    if (sprite && sprite->sliced()) return emitSliced(ctx, c);
    Vec2 mn = ctx.rectMin, mx = ctx.rectMax();
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        float rw = mx.x - mn.x, rh = mx.y - mn.y;
        // A 200x100 sprite in a 100x30 rect has aspect 2: full width would need a height of 50, so
        // the height is held at 30 and the width becomes 60, centred.
        float aspect = float(sprite->width) / float(sprite->height);
        float w = rw, h = rw / aspect;
        if (h > rh) {
            h = rh;
            w = rh * aspect;
        }
        float cx = (mn.x + mx.x) * 0.5f, cy = (mn.y + mx.y) * 0.5f;
        mn = {cx - w * 0.5f, cy - h * 0.5f};
        mx = {cx + w * 0.5f, cy + h * 0.5f};
    }
    ctx.quad(sprite ? sprite->texture : 0, c, mn, mx);
}

void Image::emitSliced(DrawContext& ctx, Color c) const {
    const Sprite& s = *sprite;
    const Vec2 mn = ctx.rectMin, mx = ctx.rectMax();
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
    float l = float(s.border.left) / ppu, r = float(s.border.right) / ppu;
    float t = float(s.border.top) / ppu, b = float(s.border.bottom) / ppu;
    // A rect smaller than its corners shrinks them alike.
    if (float w = mx.x - mn.x; l + r > w && l + r > 0) {
        // Borders of 30 and 10 on a rect 20 wide give k = 0.5, so 15 and 5 remain and the centre
        // column has no width; quad drops such parts.
        const float k = std::max(w, 0.f) / (l + r);
        l *= k, r *= k;
    }
    if (float h = mx.y - mn.y; t + b > h && t + b > 0) {
        const float k = std::max(h, 0.f) / (t + b);
        t *= k, b *= k;
    }
    // Edges shared by neighbouring parts come from the same numbers, so they meet exactly.
    const float xs[4] = {mn.x, mn.x + l, mx.x - r, mx.x};
    const float ys[4] = {mx.y, mx.y - t, mn.y + b, mn.y};  // local y points up: top row first
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (TextureId part = s.parts[size_t(row * 3 + col)])
                ctx.quad(part, c, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]});
}

void CanvasGroup::setInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    if (Engine::exists()) Engine::current().canvasGroupsChanged();
}

// Only a group that stops the controls below changes anything by coming or going.
void CanvasGroup::onEnable() {
    if (!interactable_) Engine::current().canvasGroupsChanged();
}
void CanvasGroup::onDisable() {
    if (!interactable_) Engine::current().canvasGroupsChanged();
}

}  // namespace engine

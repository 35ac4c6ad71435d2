/*
 * Walks the object trees depth first and lets enabled graphics emit into one list, so a parent's
 * quads come before its children's and a later sibling's come after. World matrix, size, minimum
 * corner and alpha pass down as arguments, while a single DrawContext is shared and refilled
 * before each emit.
 */
#include "engine/gfx/DrawListBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Below this inherited alpha a subtree is invisible and is skipped.
constexpr float kInvisible = 0.003f;

struct Walk {
    DrawContext& ctx;
    bool forCapture;
    void operator()(GameObject& o, const Affine& parentWorld, Vec2 parentSize, Vec2 parentMin,
                    float alpha) {
        if (!o.activeSelf() || o.destroyed()) return;
        if (forCapture && o.screenOnly()) return;
        RectTransform& t = o.transform();
        float a = alpha * t.animAlpha;
        for (auto& c : o.components())
            if (CanvasGroup* g = c->asCanvasGroup(); g && g->enabled()) a *= g->alpha;
        // Returning here drops the children too: with 0.01 inherited and a group alpha of 0.2, a
        // is 0.002, under the 0.003 limit.
        if (a <= kInvisible) return;
        Affine world = parentWorld * t.localMatrix(parentSize, parentMin);
        Vec2 size = t.sizeIn(parentSize);
        // The pivot is the local origin, so a 100 by 40 rectangle with pivot (0.5, 0.5) has its
        // minimum corner at (-50, -20).
        Vec2 mn{-t.pivot.x * size.x, -t.pivot.y * size.y};
        for (auto& c : o.components())
            if (Graphic* gr = c->asGraphic(); gr && gr->enabled() && !gr->destroyed()) {
                ctx.alpha = a;
                ctx.world = world;
                ctx.size = size;
                ctx.rectMin = mn;
                gr->emit(ctx);
            }
        for (auto& ch : o.children()) (*this)(*ch, world, size, mn, a);
    }
};

}  // namespace

void buildDrawList(Engine& engine, const std::vector<GameObject*>& roots, Vec2 canvasSize,
                   Color clear, DrawList& out, bool forCapture) {
    out.quads.clear();
    out.clear = clear;
    DrawContext ctx;
    ctx.engine = &engine;
    ctx.list = &out;
    Walk walk{ctx, forCapture};
    for (GameObject* root : roots) walk(*root, Affine{}, canvasSize, {0, 0}, 1);
}

}  // namespace engine

#pragma once
// Where two draw lists differ on the output. Between frames the output keeps
// its pixels, so only these regions need drawing again.
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool intersects(const IntRect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    IntRect intersection(const IntRect& o) const;
    IntRect unite(const IntRect& o) const;
    bool operator==(const IntRect&) const = default;
};

bool isRotated(const DrawQuad& q);

// The whole pixels an unrotated quad covers: edges (not origin and size) are
// rounded, so that neighbouring quads neither gap nor overlap.
IntRect pixelRect(const RectF& r);

// Every pixel a quad can touch, with a pixel of margin.
IntRect quadBounds(const DrawQuad& q);

// The regions of a w x h output where `next` differs from `last`, and the
// `extra` ones, merged until none overlap (at most 8). False when they cover
// `fullShare` of the output or more, where the caller finds drawing everything
// about as cheap.
bool damageRegions(const DrawList& last, const DrawList& next, int w, int h,
                   const std::vector<IntRect>& extra, std::vector<IntRect>& out,
                   double fullShare = 0.4);

}  // namespace engine

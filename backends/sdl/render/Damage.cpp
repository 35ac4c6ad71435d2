/*
 * Works out which parts of the output differ between two draw lists, as whole-pixel rectangles
 * clipped to the output. Quads are compared index by index, and a differing pair adds the bounds
 * of both its old and new quad, so the place a quad left is covered too. The result is true only
 * while the regions total less than two fifths of the output.
 */
#include "backends/sdl/render/Damage.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl::render {

IntRect IntRect::intersection(const IntRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

IntRect IntRect::unite(const IntRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool isRotated(const DrawQuad& q) {
    return std::fmod(std::fabs(q.rotation), 360.0f) > 1e-3f;
}

// Rounds both edges rather than the width: x 0.4 with w 1.2 spans 0 to 2, so quads sharing an edge
// still meet.
IntRect pixelRect(const RectF& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

IntRect quadBounds(const DrawQuad& q) {
    if (isRotated(q)) {
        float cx = q.dst.x + q.dst.w * 0.5f, cy = q.dst.y + q.dst.h * 0.5f;
        // Half the diagonal reaches the corners at any angle: 30 x 40 gives 25, plus 2 of margin.
        float r = std::sqrt(q.dst.w * q.dst.w + q.dst.h * q.dst.h) * 0.5f + 2;
        return {int(std::floor(cx - r)), int(std::floor(cy - r)), int(std::ceil(2 * r)) + 1,
                int(std::ceil(2 * r)) + 1};
    }
    IntRect p = pixelRect(q.dst);
    return {p.x - 1, p.y - 1, p.w + 2, p.h + 2};
}

bool damageRegions(const DrawList& last, const DrawList& next, int w, int h,
                   std::vector<IntRect>& out) {
    out.clear();
    const IntRect screen{0, 0, w, h};
    auto add = [&](IntRect r) {
        IntRect c = r.intersection(screen);
        if (c.empty()) return;
        // Merge with whatever it overlaps, until nothing does.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < out.size(); ++i) {
                if (out[i].intersects(c)) {
                    c = c.unite(out[i]);
                    out.erase(out.begin() + long(i));
                    merged = true;
                    // The grown rectangle may now reach one already passed, so the scan starts
                    // over.
                    break;
                }
            }
        }
        out.push_back(c);
        if (out.size() > 8) {
            IntRect u;
            for (const IntRect& o : out) u = u.unite(o);
            out = {u};
        }
    };
    const auto& a = last.quads;
    const auto& b = next.quads;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
        if (i < a.size()) add(quadBounds(a[i]));
        if (i < b.size()) add(quadBounds(b[i]));
    }
    long long area = 0;
    // The regions no longer overlap, so no pixel counts twice; on 1000 x 500 the limit is 200000.
    for (const IntRect& r : out) area += (long long)r.w * r.h;
    return area * 5 < (long long)w * h * 2;
}

}  // namespace engine::sdl::render

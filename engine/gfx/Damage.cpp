/*
 * Compares two draw lists and reduces their differences to a few rectangles to repaint.
 * damageRegions walks both lists together and passes the bounds of every unmatched quad to a local
 * merge step, which clips them to the output and keeps the collected rectangles disjoint. That
 * disjointness lets the areas simply be summed and weighed against the full-redraw threshold.
 */
#include "engine/gfx/Damage.h"

#include <algorithm>
#include <cmath>

namespace engine {

IntRect IntRect::intersection(const IntRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty side is skipped, as its origin would otherwise stretch the result: a default rectangle
// would pull it to 0,0.
IntRect IntRect::unite(const IntRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whole turns count as unrotated in either direction: -360 and 720 both leave a remainder of 0.
bool isRotated(const DrawQuad& q) {
    return std::fmod(std::fabs(q.rotation), 360.0f) > 1e-3f;
}

IntRect pixelRect(const RectF& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

IntRect quadBounds(const DrawQuad& q) {
    if (isRotated(q)) {
        float cx = q.dst.x + q.dst.w * 0.5f, cy = q.dst.y + q.dst.h * 0.5f;
        // Half the diagonal reaches the corners at any angle. A 30 x 40 quad gives 25 + 2 = 27, so
        // a 55-pixel square; the extra 1 makes up for flooring the origin.
        float r = std::sqrt(q.dst.w * q.dst.w + q.dst.h * q.dst.h) * 0.5f + 2;
        return {int(std::floor(cx - r)), int(std::floor(cy - r)), int(std::ceil(2 * r)) + 1,
                int(std::ceil(2 * r)) + 1};
    }
    IntRect p = pixelRect(q.dst);
    return {p.x - 1, p.y - 1, p.w + 2, p.h + 2};
}

bool damageRegions(const DrawList& last, const DrawList& next, int w, int h,
                   const std::vector<IntRect>& extra, std::vector<IntRect>& out, double fullShare) {
    out.clear();
    const IntRect screen{0, 0, w, h};
    const long long enough = (long long)(double(w) * double(h) * fullShare);
    auto area = [&] {
        long long sum = 0;
        for (const IntRect& r : out) sum += (long long)r.w * r.h;
        return sum;
    };
    auto add = [&](IntRect r) {
        IntRect c = r.intersection(screen);
        if (c.empty()) return;
        // Merge with whatever it overlaps, until nothing does.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < out.size(); ++i) {
                if (out[i].intersects(c)) {
                    c = c.unite(out[i]);
                    // The grown rectangle may now overlap ones already passed, so the scan starts
                    // over.
                    out.erase(out.begin() + long(i));
                    merged = true;
                    break;
                }
            }
        }
        out.push_back(c);
        // Past eight, one bounding rectangle replaces them all; it may take in undamaged pixels,
        // which then count towards the area.
        if (out.size() > 8) {
            IntRect u;
            for (const IntRect& o : out) u = u.unite(o);
            out = {u};
        }
    };
    // The lists are matched in order; quads that appear or go (objects shown,
    // hidden, made) shift the ones after them, so a mismatch first looks some
    // quads ahead on either side for the same quad. Every quad left unmatched
    // is damage: a pixel whose covering quads all match in order shows what it
    // showed.
    for (const IntRect& r : extra) add(r);
    constexpr size_t kLookAhead = 32;
    const auto& a = last.quads;
    const auto& b = next.quads;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        size_t skipA = 0, skipB = 0;
        // The nearest match wins, and a tie skips in the old list. With P Q R before and P X Q R
        // now, Q is found one ahead in the new list, so only X is damage.
        for (size_t k = 1; k <= kLookAhead && !skipA && !skipB; ++k) {
            if (i + k < a.size() && a[i + k] == b[j]) skipA = k;
            if (j + k < b.size() && b[j + k] == a[i]) skipB = k;
        }
        if (skipA) {
            for (; skipA > 0; --skipA) add(quadBounds(a[i++]));
        } else if (skipB) {
            for (; skipB > 0; --skipB) add(quadBounds(b[j++]));
        } else {
            // Taken as a quad changed in place: its old pixels need clearing and its new ones
            // drawing.
            add(quadBounds(a[i++]));
            add(quadBounds(b[j++]));
        }
        // Stopping here leaves `out` incomplete, so it is usable only when the result is true.
        if (area() >= enough) return false;
    }
    for (; i < a.size(); ++i) add(quadBounds(a[i]));
    for (; j < b.size(); ++j) add(quadBounds(b[j]));
    return area() < enough;
}

}  // namespace engine

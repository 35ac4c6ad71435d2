/*
 * Measures signed distances to an arc stroke and a polygon, negative inside and positive outside,
 * and turns a canvas's premultiplied float pixels into 8-bit ones with straight alpha.
 */
#include "assets/art/Raster.h"

#include <numbers>

namespace Zarnel::art {

float sdArc(P2 p, float r, float a0, float a1, float halfWidth) {
    constexpr float twoPi = 2.f * std::numbers::pi_v<float>;
    float a = std::atan2(p.y, p.x);
    float span = a1 - a0;
    // Wraps the angle into one turn from a0. With a0 = 3, a1 = 4 and a = -3, rel is -6 + 6.28 =
    // 0.28, within the span of 1.
    float rel = std::fmod(a - a0, twoPi);
    if (rel < 0) rel += twoPi;
    if (rel <= span) return std::fabs(length(p) - r) - halfWidth;
    P2 e0{r * std::cos(a0), r * std::sin(a0)};
    P2 e1{r * std::cos(a1), r * std::sin(a1)};
    return std::min(length(p - e0), length(p - e1)) - halfWidth;
}

float sdPolygon(P2 p, const std::vector<P2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P2 e = v[j] - v[i];
        P2 w = p - v[i];
        P2 b = w - e * saturate(dot(w, e) / dot(e, e));
        // Distances stay squared in the loop, so one root at the end is enough.
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by the level line on one side of p flips the sign; an odd count means
        // inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

engine::Bitmap Canvas::toBitmap() const {
    engine::Bitmap out(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pm& c = px_[i];
        float a = saturate(c.a);
        if (a <= 0.f) continue;
        float inv = 1.f / a;
        auto ch = [](float v) { return uint8_t(saturate(v) * 255.f + 0.5f); };
        out.pixels[i] = {ch(c.r * inv), ch(c.g * inv), ch(c.b * inv), ch(a)};
    }
    return out;
}

}  // namespace Zarnel::art

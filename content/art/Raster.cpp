/*
 * Evaluates the arc and polygon distances and turns float colours into 8-bit straight-alpha
 * pixels. Arc does its trigonometry once, in the constructor. Canvas gathers premultiplied floats
 * and rounds only in toBitmap, while blendOver rounds on every call.
 */
#include "content/art/Raster.h"

namespace Zarnel::art {

Arc::Arc(float r, float a0, float a1, float halfWidth)
    : r_(r),
      hw_(halfWidth),
      cm_(std::cos((a0 + a1) * 0.5f)),
      sm_(std::sin((a0 + a1) * 0.5f)),
      ch_(std::cos((a1 - a0) * 0.5f)),
      sh_(std::sin((a1 - a0) * 0.5f)) {}

float Arc::operator()(P2 p) const {
    // Turn the arc's middle onto +x; by symmetry only the upper half matters.
    P2 q{p.x * cm_ + p.y * sm_, std::fabs(-p.x * sm_ + p.y * cm_)};
    // Inside the aperture when the angle of q is at most the half span.
    if (q.x * sh_ - q.y * ch_ >= 0.f) return std::fabs(length(q) - r_) - hw_;
    // Past either end the nearest point is the centre line's end, which makes the round cap.
    return length(q - P2{r_ * ch_, r_ * sh_}) - hw_;
}

float sdPolygon(P2 p, const std::vector<P2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P2 e = v[j] - v[i];
        P2 w = p - v[i];
        P2 b = w - e * saturate(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        // An edge crossing p's height on one particular side of p flips the sign; an odd count
        // leaves it negative, inside.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

engine::Rgba8 toRgba8(const engine::Color& c) {
    auto ch = [](float v) { return uint8_t(saturate(v) * 255.f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void blendOver(engine::Rgba8& d, const engine::Color& c, float coverage) {
    float sa = saturate(c.a * coverage);
    if (sa <= 0.f) return;
    float da = d.a / 255.f;
    float oa = sa + da * (1.f - sa);
    // oa is at least sa, so never zero here; kd also scales d's bytes down to 0..1.
    float kd = da * (1.f - sa) / (255.f * oa), ks = sa / oa;
    auto ch = [](float v) { return uint8_t(saturate(v) * 255.f + 0.5f); };
    d = {ch(c.r * ks + d.r * kd), ch(c.g * ks + d.g * kd), ch(c.b * ks + d.b * kd), ch(oa)};
}

engine::Bitmap Canvas::toBitmap() const {
    engine::Bitmap out(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pm& c = px_[i];
        float a = saturate(c.a);
        if (a <= 0.f) continue;
        // Undo the premultiplying: red 0.25 at alpha 0.5 becomes 0.5, stored as byte 128.
        float inv = 1.f / a;
        auto ch = [](float v) { return uint8_t(saturate(v) * 255.f + 0.5f); };
        out.pixels[i] = {ch(c.r * inv), ch(c.g * inv), ch(c.b * inv), ch(a)};
    }
    return out;
}

}  // namespace Zarnel::art

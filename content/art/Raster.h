#pragma once
// Drawing helpers shared by the procedural artwork: a float canvas with
// premultiplied alpha, signed-distance shapes and analytic anti-aliasing.
//
// Every shape is described by a signed distance in pixels (negative inside).
// Coverage of a pixel is then clamp(0.5 - d): a one-pixel ramp across the
// edge, which is what a box filter over the pixel gives for straight and
// gently curved edges, without supersampling.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"

namespace Zarnel::art {

struct P2 {
    float x = 0, y = 0;
};
inline P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline P2 operator*(P2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(P2 a, P2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(P2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

inline float clampf(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float saturate(float v) {
    return clampf(v, 0.f, 1.f);
}
inline float smoothstep(float e0, float e1, float x) {
    float t = saturate((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
inline float mixf(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float coverage(float d) {
    return saturate(0.5f - d);
}

// Signed distances (pixels); p is relative to the shape's centre where that applies.
inline float sdCircle(P2 p, float r) {
    return length(p) - r;
}
inline float sdRoundRect(P2 p, P2 halfSize, float radius) {
    radius = std::min({radius, halfSize.x, halfSize.y});
    P2 q{std::fabs(p.x) - halfSize.x + radius, std::fabs(p.y) - halfSize.y + radius};
    P2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
// A stroke of width 2 * halfWidth from a to b with round caps.
inline float sdSegment(P2 p, P2 a, P2 b, float halfWidth) {
    P2 pa = p - a, ba = b - a;
    float h = saturate(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f));
    return length(pa - ba * h) - halfWidth;
}
// A round-capped arc of radius r around the origin, from angle a0 to a1
// (radians, screen coordinates: y down, angles grow clockwise; a1 - a0 at
// most 2 pi). Built once, evaluated per pixel without trigonometry.
class Arc {
public:
    Arc(float r, float a0, float a1, float halfWidth);
    float operator()(P2 p) const;

private:
    float r_, hw_, cm_, sm_, ch_, sh_;
};
// A closed simple polygon.
float sdPolygon(P2 p, const std::vector<P2>& pts);

inline float opUnion(float a, float b) {
    return std::min(a, b);
}
inline float opSubtract(float a, float b) {
    return std::max(a, -b);
}

// Colour with float channels, premultiplied alpha.
struct Pm {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Pm premul(const engine::Color& c, float alpha = 1.f) {
    float a = c.a * alpha;
    return {c.r * a, c.g * a, c.b * a, a};
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(std::max(w, 0)) * size_t(std::max(h, 0))) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Pm& at(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }

    // Source-over compositing of one premultiplied colour.
    void blend(int x, int y, Pm s) {
        Pm& d = at(x, y);
        float k = 1.f - s.a;
        d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    }

    // Paints a shape: for every pixel centre inside the box [x0, x1) x [y0, y1),
    // shader(p) returns the straight colour and dist(p) the signed distance.
    template <class Dist, class Shader>
    void fill(Dist dist, Shader shader, float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f,
              float y1 = 1e9f) {
        int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
        int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                P2 p{x + 0.5f, y + 0.5f};
                float cov = coverage(dist(p));
                if (cov <= 0.f) continue;
                blend(x, y, premul(shader(p), cov));
            }
        }
    }
    // The same with a single colour.
    template <class Dist>
    void fillSolid(Dist dist, const engine::Color& c, float x0 = -1e9f, float y0 = -1e9f,
                   float x1 = 1e9f, float y1 = 1e9f) {
        fill(
            dist, [&](P2) { return c; }, x0, y0, x1, y1);
    }
    // Paints a soft effect whose per-pixel colour already carries its alpha.
    template <class Shader>
    void paint(Shader shader, float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f,
               float y1 = 1e9f) {
        fill([](P2) { return -1.f; }, shader, x0, y0, x1, y1);
    }

    // Calls layers(p, emit) for every pixel centre p in the box; the callback
    // emits straight colours bottom to top with emit(colour, coverage), so
    // several layers share one evaluation of an expensive shape.
    template <class Layers>
    void layered(Layers layers, float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f,
                 float y1 = 1e9f) {
        int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
        int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                layers(P2{x + 0.5f, y + 0.5f}, [&](const engine::Color& c, float cov) {
                    if (cov > 0.f && c.a > 0.f) blend(x, y, premul(c, cov));
                });
            }
        }
    }

    engine::Bitmap toBitmap() const;

private:
    int w_, h_;
    std::vector<Pm> px_;
};

// Source-over of a straight colour with extra coverage onto a straight pixel.
void blendOver(engine::Rgba8& d, const engine::Color& c, float coverage);
engine::Rgba8 toRgba8(const engine::Color& c);

// A radially symmetric picture: profile(t) gives the straight colour at
// distance t from the centre, t = 1 at the edge of the square's inscribed
// circle. The profile is sampled into a table and only one quadrant is
// evaluated, so large effects stay cheap.
template <class Profile>
engine::Bitmap radialBitmap(int size, Profile profile) {
    if (size <= 0) return {};
    constexpr int steps = 2048;
    constexpr float maxT = 1.5f;  // covers the square's corners (sqrt 2)
    std::vector<engine::Rgba8> table(steps + 1);
    for (int i = 0; i <= steps; ++i) table[size_t(i)] = toRgba8(profile(maxT * float(i) / steps));
    engine::Bitmap out(size, size);
    const float r = size * 0.5f, k = steps / (maxT * r);
    const int half = (size + 1) / 2;
    for (int y = 0; y < half; ++y) {
        float dy = y + 0.5f - r;
        for (int x = 0; x < half; ++x) {
            float dx = x + 0.5f - r;
            int i = std::min(steps, int(std::sqrt(dx * dx + dy * dy) * k + 0.5f));
            const engine::Rgba8 v = table[size_t(i)];
            out.at(x, y) = v;
            out.at(size - 1 - x, y) = v;
            out.at(x, size - 1 - y) = v;
            out.at(size - 1 - x, size - 1 - y) = v;
        }
    }
    return out;
}

inline engine::Color mixColor(const engine::Color& a, const engine::Color& b, float t) {
    return engine::lerp(a, b, t);
}
inline engine::Color scaleRgb(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace Zarnel::art

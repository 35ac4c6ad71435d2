#pragma once
// The small vector arithmetic of positions and sizes in canvas units: a 2D
// vector, interpolation (tweens, travels, fades) and clamping to 0..1.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
};

// Here t is not clamped, so it extrapolates: lerp(2, 6, 1.5) gives 8.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace engine

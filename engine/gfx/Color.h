#pragma once
// The engine's colour: four float channels in 0..1, straight (not
// premultiplied) alpha. Scene fields, tints, tweens and the draw list carry
// it; the renderers turn it into bytes.
#include <cstdint>

namespace engine {

// A colour with float channels in 0..1, as scene fields and tweens use it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color rgb(uint32_t hex, float alpha = 1) {
        return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f,
                alpha};
    }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine

// Gems: a glossy sphere in three layers (shadow, tintable body, gloss), and
// the full-colour gem composed from them.
#include <array>

#include "assets/art/Art.h"
#include "assets/art/Raster.h"

namespace Zarnel::art {

namespace {

// Well separated hues whose lightness also differs, so neighbours in the
// palette stay apart for colour-blind players: the four colours of the
// smallest mode are red, blue, yellow and green at clearly different
// brightness.
constexpr std::array<uint32_t, gemColourCount> palette = {
    0xE5383B,  // 1 red
    0x2F6BEA,  // 2 blue
    0xFFD23F,  // 3 yellow
    0x3CCB5E,  // 4 green
    0x9B4DEA,  // 5 violet
    0x36DCE4,  // 6 cyan
    0xFF8A1F,  // 7 orange
    0xFF6CC1,  // 8 pink
};

// The sphere's placement inside a cell of the given size.
struct GemFrame {
    P2 c;
    float r;
};
GemFrame frameFor(int size) {
    float s = float(size);
    return {{s * 0.5f, s * 0.47f}, s * 0.4f};
}

}  // namespace

engine::Color gemBaseColour(int i) {
    int k = ((i - 1) % gemColourCount + gemColourCount) % gemColourCount;  // 0 -> 8
    return engine::Color::rgb(palette[size_t(k)]);
}

engine::Bitmap gemShadow(int size) {
    Canvas cv(size, size);
    GemFrame f = frameFor(size);
    P2 sc{f.c.x, f.c.y + f.r * 0.93f};
    float rx = f.r * 0.78f, ry = std::max(f.r * 0.2f, 1.5f);
    const engine::Color shade = engine::Color::rgb(0x04061A);
    cv.paint(
        [&](P2 p) {
            float ex = (p.x - sc.x) / rx, ey = (p.y - sc.y) / ry;
            float t = std::sqrt(ex * ex + ey * ey);
            return shade.withAlpha(0.42f * (1.f - smoothstep(0.2f, 1.f, t)));
        },
        sc.x - rx - 1, sc.y - ry - 1, sc.x + rx + 1, sc.y + ry + 1);
    return cv.toBitmap();
}

engine::Bitmap gemBody(int size) {
    Canvas cv(size, size);
    GemFrame f = frameFor(size);
    P2 hot{f.c.x - f.r * 0.38f, f.c.y - f.r * 0.42f};
    cv.fill([&](P2 p) { return sdCircle(p - f.c, f.r); },
            [&](P2 p) {
                float t = length(p - hot) / (f.r * 1.55f);
                float d = length(p - f.c) / f.r;
                float shade = mixf(1.f, 0.42f, smoothstep(0.05f, 1.f, t));
                shade *= 1.f - 0.22f * smoothstep(0.72f, 1.f, d);
                return engine::Color{shade, shade, shade, 1.f};
            },
            f.c.x - f.r - 1, f.c.y - f.r - 1, f.c.x + f.r + 1, f.c.y + f.r + 1);
    return cv.toBitmap();
}

engine::Bitmap gemGloss(int size) {
    Canvas cv(size, size);
    GemFrame f = frameFor(size);
    const float r = f.r;
    P2 hot{f.c.x - r * 0.38f, f.c.y - r * 0.42f};
    // Specular highlight: a soft ellipse tilted along the sphere's upper left.
    P2 sp{f.c.x - r * 0.34f, f.c.y - r * 0.46f};
    const float ca = std::cos(-0.6f), sa = std::sin(-0.6f);
    const float srx = r * 0.3f, sry = r * 0.17f;
    // The tiny sharp glint inside it keeps small gems lively.
    P2 glint{f.c.x - r * 0.4f, f.c.y - r * 0.5f};
    const float glintR = std::max(r * 0.07f, 0.9f);
    cv.fill([&](P2 p) { return sdCircle(p - f.c, r); },
            [&](P2 p) {
                P2 q = p - f.c;
                float d = length(q) / r;
                // Light tint towards the light source.
                float a = 0.55f * (1.f - smoothstep(0.f, 0.62f, length(p - hot) / r));
                // Light bounced up from below, just inside the lower rim.
                float below = saturate(q.y / r * 1.4f);
                a += 0.22f * below * smoothstep(0.66f, 0.93f, d) * (1.f - smoothstep(0.93f, 1.f, d));
                P2 e = p - sp;
                float ex = (e.x * ca + e.y * sa) / srx, ey = (-e.x * sa + e.y * ca) / sry;
                float et = std::sqrt(ex * ex + ey * ey);
                a = a + (1.f - a) * 0.85f * (1.f - smoothstep(0.35f, 1.f, et));
                a = a + (1.f - a) * coverage(length(p - glint) - glintR);
                return engine::Color{1, 1, 1, saturate(a)};
            },
            f.c.x - r - 1, f.c.y - r - 1, f.c.x + r + 1, f.c.y + r + 1);
    return cv.toBitmap();
}

engine::Bitmap gem(int size, int colourIndex) {
    engine::Color base = gemBaseColour(colourIndex);
    engine::Bitmap shadow = gemShadow(size), body = gemBody(size), gloss = gemGloss(size);
    Canvas cv(size, size);
    auto layer = [&](const engine::Bitmap& b, const engine::Color& tint) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const engine::Rgba8& s = b.at(x, y);
                if (s.a == 0) continue;
                engine::Color c{s.r / 255.f * tint.r, s.g / 255.f * tint.g, s.b / 255.f * tint.b,
                                s.a / 255.f};
                cv.blend(x, y, premul(c));
            }
        }
    };
    layer(shadow, engine::Color::white());
    layer(body, base);
    layer(gloss, engine::Color::white());
    return cv.toBitmap();
}

}  // namespace Zarnel::art

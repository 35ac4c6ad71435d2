// Gems: a glossy sphere lit from the upper left, with a soft shadow below.
// gem() paints it in full colour; gemShadow/gemBody/gemGloss give the same
// sphere as layers for pictures tinted at run time.
#include <array>
#include <numbers>
#include <vector>

#include "content/art/Art.h"
#include "content/art/Raster.h"

namespace Zarnel::art {

namespace {

struct GemHues {
    uint32_t base;
    uint32_t deep;  // the shadowed side: darker and a little shifted, never grey
};

// Hues and lightness chosen so that the four colours of the smallest mode
// (red, blue, yellow, green) stay apart under every simulated colour-vision
// deficiency, and every pair stays apart for normal vision; the few pairs of
// the later colours that a colour-blind player may confuse carry clearly
// different symbols (see docs/colour-vision.md).
constexpr std::array<GemHues, gemColourCount> palette = {{
    {0xEF0017, 0x7A0418},  // 1 red
    {0x4E7AAE, 0x1A2F66},  // 2 blue
    {0xFEEF1F, 0xC47A00},  // 3 yellow
    {0x5BCB93, 0x0E6040},  // 4 green
    {0xC802FF, 0x4E0A8A},  // 5 violet
    {0x57DFFF, 0x0A6E8C},  // 6 cyan
    {0xFF9B2F, 0xB04A08},  // 7 orange
    {0xFF66C0, 0x9C1560},  // 8 pink
}};

int paletteSlot(int i) {
    return ((i - 1) % gemColourCount + gemColourCount) % gemColourCount;
}

// The sphere's placement inside a cell and its lighting, in pixels.
struct GemGeometry {
    explicit GemGeometry(int size) {
        float s = float(size);
        c = {s * 0.5f, s * 0.47f};
        r = s * 0.4f;
        hot = {c.x - r * 0.38f, c.y - r * 0.42f};
        highlight = {c.x - r * 0.34f, c.y - r * 0.46f};
        glint = {c.x - r * 0.4f, c.y - r * 0.5f};
        glintR = std::max(r * 0.07f, 0.9f);
        shadowC = {c.x, c.y + r * 0.93f};
        shadowRx = r * 0.78f;
        shadowRy = std::max(r * 0.2f, 1.5f);
    }
    float sphere(P2 p) const { return sdCircle(p - c, r); }
    // 0 at the light's hot spot, 1 at the far rim.
    float lightDistance(P2 p) const { return length(p - hot) / (r * 1.55f); }
    // Near the rim, 0 inside.
    float rim(P2 p) const { return smoothstep(0.78f, 1.f, length(p - c) / r); }
    // Light bounced up from below, just inside the lower rim.
    float bounce(P2 p) const {
        P2 q = p - c;
        float d = length(q) / r;
        return saturate(q.y / r * 1.4f) * smoothstep(0.66f, 0.93f, d) *
               (1.f - smoothstep(0.93f, 1.f, d));
    }
    // White highlight: a soft tilted ellipse with a tiny sharp glint in it,
    // which keeps small gems lively.
    float specular(P2 p) const {
        P2 e = p - highlight;
        float ex = (e.x * ca + e.y * sa) / (r * 0.3f), ey = (-e.x * sa + e.y * ca) / (r * 0.17f);
        float a = 0.9f * (1.f - smoothstep(0.5f, 1.f, std::sqrt(ex * ex + ey * ey)));
        return a + (1.f - a) * coverage(length(p - glint) - glintR);
    }
    float shadow(P2 p) const {
        float ex = (p.x - shadowC.x) / shadowRx, ey = (p.y - shadowC.y) / shadowRy;
        return 0.42f * (1.f - smoothstep(0.2f, 1.f, std::sqrt(ex * ex + ey * ey)));
    }
    P2 c, hot, highlight, glint, shadowC;
    float r, glintR, shadowRx, shadowRy;
    float ca = std::cos(-0.6f), sa = std::sin(-0.6f);
};

const engine::Color shadowColour = engine::Color::rgb(0x04061A);

// By day a thin dark ring round the sphere sets the lightest gems (yellow, cyan) off the white
// tiles; it lies under the sphere, so it shows only at its edge.
float dayRing(const GemGeometry& g, P2 p, int size) {
    if (!dayTheme()) return 0.f;
    const float w = std::max(1.2f, float(size) * 0.03f);
    return 0.5f * coverage(g.sphere(p) - w);
}

}  // namespace

engine::Color gemBaseColour(int i) {
    return engine::Color::rgb(palette[size_t(paletteSlot(i))].base);
}

engine::Bitmap gem(int size, int colourIndex) {
    if (size <= 0) return {};
    const GemHues& hues = palette[size_t(paletteSlot(colourIndex))];
    const engine::Color base = engine::Color::rgb(hues.base), deep = engine::Color::rgb(hues.deep);
    const engine::Color light = mixColor(base, engine::Color::white(), 0.55f);
    const engine::Color lifted = mixColor(base, light, 0.45f);
    const engine::Color rimColour = scaleRgb(deep, 0.8f);
    const GemGeometry g(size);
    Canvas cv(size, size);
    cv.layered([&](P2 p, auto emit) {
        emit(shadowColour, g.shadow(p));
        emit(shadowColour, dayRing(g, p, size));
        float cov = coverage(g.sphere(p));
        if (cov <= 0.f) return;
        float t = g.lightDistance(p);
        engine::Color col = t < 0.45f ? mixColor(light, base, smoothstep(0.f, 0.45f, t))
                                      : mixColor(base, deep, smoothstep(0.45f, 1.f, t));
        col = mixColor(col, rimColour, 0.35f * g.rim(p));
        col = mixColor(col, lifted, 0.5f * g.bounce(p));
        col = mixColor(col, engine::Color::white(), g.specular(p));
        emit(col, cov);
    });
    return cv.toBitmap();
}

engine::Bitmap gemSymbol(int size, int colourIndex) {
    if (size <= 0) return {};
    const GemGeometry g(size);
    const P2 c = g.c;
    const float R = g.r * 0.46f;  // the symbol's reach from the sphere's centre
    const int shape = paletteSlot(colourIndex);
    // Triangle, star and diamond are polygons around the centre, a corner pointing up.
    std::vector<P2> corners;
    const int count[] = {3, 0, 10, 0, 0, 0, 4, 0};
    for (int i = 0; i < count[shape]; ++i) {
        const float a = -std::numbers::pi_v<float> / 2 +
                        float(i) * 2 * std::numbers::pi_v<float> / float(count[shape]);
        const float rr = shape == 2 && i % 2 ? R * 0.47f : R * 1.12f;
        corners.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    auto bar = [&](P2 p, P2 dir, float halfWidth) {
        return sdSegment(p, c - dir, c + dir, halfWidth);
    };
    auto distance = [&](P2 p) {
        const P2 q = p - c;
        switch (shape) {
            case 1:  // blue: a dot
                return sdCircle(q, R * 0.52f);
            case 3:  // green: a ring
                return std::fabs(sdCircle(q, R * 0.78f)) - R * 0.2f;
            case 4:  // violet: a cross
                return opUnion(bar(p, {R, 0}, R * 0.27f), bar(p, {0, R}, R * 0.27f));
            case 5:  // cyan: a square
                return sdRoundRect(q, {R * 0.7f, R * 0.7f}, R * 0.12f);
            case 7:  // pink: a saltire
                return opUnion(bar(p, {R * 0.75f, R * 0.75f}, R * 0.24f),
                               bar(p, {R * 0.75f, -R * 0.75f}, R * 0.24f));
            default:  // red: a triangle, yellow: a star, orange: a diamond
                return sdPolygon(p, corners) - R * 0.04f;
        }
    };
    // White with a dark edge, so the symbol reads on the lightest gems too.
    const float edge = std::max(R * 0.16f, 1.0f);
    const engine::Color outline{0.04f, 0.05f, 0.14f, 0.75f};
    Canvas cv(size, size);
    cv.layered([&](P2 p, auto emit) {
        const float d = distance(p);
        emit(outline, coverage(d - edge));
        emit(engine::Color::white(), coverage(d));
    });
    return cv.toBitmap();
}

engine::Bitmap gemShadow(int size) {
    if (size <= 0) return {};
    const GemGeometry g(size);
    Canvas cv(size, size);
    cv.layered([&](P2 p, auto emit) {
        emit(shadowColour, g.shadow(p));
        emit(shadowColour, dayRing(g, p, size));
    });
    return cv.toBitmap();
}

engine::Bitmap gemBody(int size) {
    if (size <= 0) return {};
    const GemGeometry g(size);
    Canvas cv(size, size);
    cv.layered([&](P2 p, auto emit) {
        // By day the shadowed side stays lighter, so the colours keep their daylight brightness.
        float shade =
            mixf(1.f, dayTheme() ? 0.52f : 0.42f, smoothstep(0.05f, 1.f, g.lightDistance(p)));
        shade *= 1.f - 0.22f * g.rim(p);
        emit({shade, shade, shade, 1.f}, coverage(g.sphere(p)));
    });
    return cv.toBitmap();
}

engine::Bitmap gemGloss(int size) {
    if (size <= 0) return {};
    const GemGeometry g(size);
    Canvas cv(size, size);
    cv.layered([&](P2 p, auto emit) {
        float cov = coverage(g.sphere(p));
        if (cov <= 0.f) return;
        // The light tint near the hot spot, the bounce light and the highlight, all white.
        float a = 0.55f * (1.f - smoothstep(0.f, 0.62f, length(p - g.hot) / g.r));
        a += 0.22f * g.bounce(p);
        float sp = g.specular(p);
        a = a + (1.f - a) * sp;
        // In high contrast a white outline sets every gem off the cell below it.
        if (highContrast()) {
            const float w = std::max(1.5f, float(size) * 0.045f);
            a = std::max(a, cov - coverage(g.sphere(p) + w));
        }
        emit(engine::Color::white(), saturate(a) * cov);
    });
    return cv.toBitmap();
}

}  // namespace Zarnel::art

// Vector icons, drawn as signed-distance shapes in a unit square and
// rasterised at the requested size.
#include <numbers>

#include "content/art/Art.h"
#include "content/art/Raster.h"

namespace Zarnel::art {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float deg = pi / 180.f;

// Rasterises a unit-square shape: sd(u) gets u in 0..1 and returns the
// distance in the same units.
template <class Sd>
engine::Bitmap unitIcon(int size, Sd sd, engine::Color colour = engine::Color::white()) {
    if (size <= 0) return {};
    Canvas cv(size, size);
    const float s = float(size), inv = 1.f / s;
    cv.fillSolid([&](P2 p) { return sd(p * inv) * s; }, colour);
    return cv.toBitmap();
}

// The star's outline: ten corners around (cx, cy).
std::vector<P2> starPoints(P2 c, float outer, float inner) {
    std::vector<P2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = -pi / 2 + i * pi / 5;
        float rr = i % 2 ? inner : outer;
        pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    return pts;
}

float smoothUnion(float a, float b, float k) {
    float h = saturate(0.5f + 0.5f * (b - a) / k);
    return mixf(b, a, h) - k * h * (1.f - h);
}

float speakerBody(P2 u) {
    static const std::vector<P2> body = {{0.17f, 0.39f}, {0.31f, 0.39f}, {0.5f, 0.22f},
                                         {0.5f, 0.78f},  {0.31f, 0.61f}, {0.17f, 0.61f}};
    return sdPolygon(u, body) - 0.02f;
}

}  // namespace

engine::Bitmap iconMenu(int size) {
    return unitIcon(size, [](P2 u) {
        float d = 1e9f;
        for (float y : {0.3f, 0.5f, 0.7f})
            d = opUnion(d, sdSegment(u, {0.24f, y}, {0.76f, y}, 0.055f));
        return d;
    });
}

engine::Bitmap iconBack(int size) {
    return unitIcon(size, [](P2 u) {
        return opUnion(sdSegment(u, {0.6f, 0.22f}, {0.34f, 0.5f}, 0.065f),
                       sdSegment(u, {0.34f, 0.5f}, {0.6f, 0.78f}, 0.065f));
    });
}

engine::Bitmap iconPlay(int size) {
    return unitIcon(size, [](P2 u) {
        static const std::vector<P2> triangle = {{0.36f, 0.25f}, {0.77f, 0.5f}, {0.36f, 0.75f}};
        return sdPolygon(u, triangle) - 0.03f;
    });
}

engine::Bitmap iconClose(int size) {
    return unitIcon(size, [](P2 u) {
        return opUnion(sdSegment(u, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.06f),
                       sdSegment(u, {0.72f, 0.28f}, {0.28f, 0.72f}, 0.06f));
    });
}

engine::Bitmap iconUndo(int size) {
    // An arc over the top from the left, ending lower right; the head on the
    // left end points down and a little left, like a hand-drawn "go back".
    const P2 c{0.55f, 0.56f};
    const float r = 0.22f, a0 = 192 * deg, a1 = 400 * deg;
    const P2 tail{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    const P2 dir{std::sin(a0), -std::cos(a0)};  // along the arc, away from it
    const P2 nrm{-dir.y, dir.x};
    const std::vector<P2> head = {tail + dir * 0.17f, tail + nrm * 0.15f - dir * 0.02f,
                                  tail - nrm * 0.15f - dir * 0.02f};
    const Arc arc(r, a0 + 4 * deg, a1, 0.06f);
    return unitIcon(size, [&](P2 u) { return opUnion(arc(u - c), sdPolygon(u, head) - 0.02f); });
}

engine::Bitmap iconTrophy(int size) {
    const Arc left(0.1f, 90 * deg, 270 * deg, 0.035f), right(0.1f, -90 * deg, 90 * deg, 0.035f);
    return unitIcon(size, [&](P2 u) {
        // Cup: a straight-topped bowl that rounds off towards the stem.
        float bowl = sdRoundRect(u - P2{0.5f, 0.27f}, {0.21f, 0.09f}, 0.015f);
        float round = std::max(sdCircle(u - P2{0.5f, 0.33f}, 0.21f), 0.27f - u.y);
        float d = opUnion(bowl, round);
        d = opUnion(d, left(u - P2{0.29f, 0.33f}));
        d = opUnion(d, right(u - P2{0.71f, 0.33f}));
        d = smoothUnion(d, sdRoundRect(u - P2{0.5f, 0.62f}, {0.045f, 0.1f}, 0.01f), 0.04f);
        d = opUnion(d, sdRoundRect(u - P2{0.5f, 0.76f}, {0.17f, 0.05f}, 0.025f));
        return d;
    });
}

engine::Bitmap iconSpeakerOn(int size) {
    const Arc inner(0.13f, -45 * deg, 45 * deg, 0.04f), outer(0.25f, -48 * deg, 48 * deg, 0.04f);
    return unitIcon(size, [&](P2 u) {
        float d = speakerBody(u);
        d = opUnion(d, inner(u - P2{0.5f, 0.5f}));
        d = opUnion(d, outer(u - P2{0.5f, 0.5f}));
        return d;
    });
}

engine::Bitmap iconSpeakerOff(int size) {
    return unitIcon(size, [](P2 u) {
        float d = speakerBody(u);
        d = opUnion(d, sdSegment(u, {0.62f, 0.4f}, {0.82f, 0.6f}, 0.042f));
        d = opUnion(d, sdSegment(u, {0.82f, 0.4f}, {0.62f, 0.6f}, 0.042f));
        return d;
    });
}

engine::Bitmap iconBattery(int size) {
    return unitIcon(size, [](P2 u) {
        const P2 c{0.47f, 0.5f};
        float shell = std::fabs(sdRoundRect(u - c, {0.31f, 0.18f}, 0.07f)) - 0.032f;
        float nub = sdRoundRect(u - P2{0.825f, 0.5f}, {0.035f, 0.075f}, 0.02f);
        float d = opUnion(shell, nub);
        for (float x : {0.3f, 0.47f, 0.64f})
            d = opUnion(d, sdRoundRect(u - P2{x, 0.5f}, {0.06f, 0.1f}, 0.02f));
        return d;
    });
}

engine::Bitmap iconGlobe(int size) {
    return unitIcon(size, [](P2 u) {
        const P2 c{0.5f, 0.5f};
        const float r = 0.3f, w = 0.032f;
        P2 p = u - c;
        float d = std::fabs(sdCircle(p, r)) - w;
        // The equator, two parallels and the meridian, clipped to the disc.
        float lines = std::fabs(p.y) - w * 0.8f;
        lines = opUnion(lines, std::fabs(std::fabs(p.y) - 0.15f) - w * 0.7f);
        lines = opUnion(lines, std::fabs(p.x) - w * 0.8f);
        // A second meridian: an ellipse half as wide as the globe.
        const float ex = 0.14f;
        float e = std::sqrt((p.x / ex) * (p.x / ex) + (p.y / r) * (p.y / r)) - 1.f;
        lines = opUnion(lines, std::fabs(e * ex) - w * 0.8f);
        d = opUnion(d, std::max(lines, sdCircle(p, r)));
        return d;
    });
}

engine::Bitmap iconCamera(int size) {
    return unitIcon(size, [](P2 u) {
        const P2 lens{0.5f, 0.56f};
        float body = sdRoundRect(u - P2{0.5f, 0.57f}, {0.35f, 0.23f}, 0.08f);
        body = smoothUnion(body, sdRoundRect(u - P2{0.5f, 0.32f}, {0.13f, 0.06f}, 0.03f), 0.03f);
        float d = opSubtract(body, sdCircle(u - lens, 0.155f));
        d = opUnion(d, sdCircle(u - lens, 0.095f));
        d = opSubtract(d, sdCircle(u - P2{0.74f, 0.44f}, 0.03f));
        return d;
    });
}

engine::Bitmap iconStar(int size) {
    if (size <= 0) return {};
    Canvas cv(size, size);
    const float s = float(size);
    const P2 c{s * 0.5f, s * 0.52f};
    const float round = s * 0.025f;
    const std::vector<P2> pts = starPoints(c, s * 0.36f - round, s * 0.17f - round * 0.5f);
    auto sd = [&](P2 p) { return sdPolygon(p, pts) - round; };
    const engine::Color glowC = engine::Color::rgb(0xFFD35A);
    const engine::Color top = engine::Color::rgb(0xFFF0A0);
    const engine::Color bottom = engine::Color::rgb(0xF29A16);
    const engine::Color rim = engine::Color::rgb(0xC9760E);
    const float glowReach = s * 0.14f;
    const float rimWidth = std::max(1.f, s * 0.02f);
    const P2 shineAt{c.x - s * 0.07f, c.y - s * 0.1f};
    cv.layered([&](P2 p, auto emit) {
        float d = sd(p);
        float g = 1.f - saturate(d / glowReach);
        emit(glowC, 0.55f * g * g * coverage(-d));
        float cov = coverage(d);
        if (cov <= 0.f) return;
        float v = saturate((p.y - (c.y - s * 0.36f)) / (s * 0.66f));
        engine::Color col = mixColor(top, bottom, v);
        // A darker rim gives the star an edge on light and dark backgrounds.
        col = mixColor(col, rim, coverage(-(d + rimWidth)) * 0.8f);
        // Shine on the upper left.
        float shine = 1.f - smoothstep(0.f, s * 0.12f, length(p - shineAt));
        emit(mixColor(col, engine::Color::white(), shine * 0.6f), cov);
    });
    return cv.toBitmap();
}

engine::Bitmap iconHand(int size) {
    if (size <= 0) return {};
    Canvas cv(size, size);
    const float s = float(size), inv = 1.f / s;
    // A hand pointing up: the fingertip is at (handTipX, handTipY) of the icon.
    auto hand = [](P2 u) {
        float d = sdSegment(u, {0.44f, 0.16f}, {0.44f, 0.55f}, 0.075f);  // index finger
        // Folded fingers: knuckles stepping down towards the little finger.
        float k = sdSegment(u, {0.585f, 0.47f}, {0.585f, 0.6f}, 0.07f);
        k = smoothUnion(k, sdSegment(u, {0.72f, 0.51f}, {0.72f, 0.62f}, 0.066f), 0.02f);
        k = smoothUnion(k, sdSegment(u, {0.835f, 0.56f}, {0.835f, 0.66f}, 0.056f), 0.02f);
        d = smoothUnion(d, k, 0.015f);
        d = smoothUnion(d, sdRoundRect(u - P2{0.63f, 0.7f}, {0.255f, 0.16f}, 0.13f),
                        0.03f);                                                         // palm
        d = smoothUnion(d, sdSegment(u, {0.42f, 0.74f}, {0.29f, 0.6f}, 0.07f), 0.04f);  // thumb
        return d;
    };
    // Creases between the folded fingers, drawn in the outline colour.
    auto creases = [](P2 u) {
        float d = sdSegment(u, {0.515f, 0.47f}, {0.515f, 0.56f}, 0.011f);
        d = opUnion(d, sdSegment(u, {0.653f, 0.5f}, {0.653f, 0.59f}, 0.011f));
        return opUnion(d, sdSegment(u, {0.782f, 0.55f}, {0.782f, 0.62f}, 0.011f));
    };
    const engine::Color ink = engine::Color::rgb(0x1B2150);
    const float outline = std::max(1.2f, s * 0.03f);
    const P2 shadowOffset{s * 0.03f, s * 0.04f};
    // Soft drop shadow, then the outline, then the white hand.
    cv.layered([&](P2 p, auto emit) {
        float ds = hand((p - shadowOffset) * inv) * s;
        emit({0, 0, 0.05f, 1}, 0.3f * (1.f - smoothstep(-s * 0.02f, s * 0.05f, ds)));
        float d = hand(p * inv) * s;
        if (d - outline >= 0.5f) return;
        emit(ink, coverage(d - outline));
        float cov = coverage(d);
        if (cov <= 0.f) return;
        float cr = coverage(creases(p * inv) * s);
        float shade = 0.06f * saturate((p.x * inv - 0.3f) * 2.f);  // a hint of roundness
        emit(mixColor(engine::Color{1.f - shade, 1.f - shade, 1.f, 1}, ink, cr), cov);
    });
    return cv.toBitmap();
}

}  // namespace Zarnel::art

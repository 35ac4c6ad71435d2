// Background, cells, panels and the soft effects (glow, burst, particle).
#include <array>
#include <cstdint>
#include <numbers>

#include "content/art/Art.h"
#include "content/art/Raster.h"

namespace Zarnel::art {

namespace {

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A fixed-seed generator, so the sky looks the same on every start.
struct Lcg {
    uint32_t s;
    float next() {
        s = s * 1664525U + 1013904223U;
        return float(hash32(s) >> 8) / float(1 << 24);
    }
};

}  // namespace

engine::Bitmap background(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    // Filled row by row without zeroing first: this is the largest picture.
    engine::Bitmap out;
    out.width = w;
    out.height = h;
    out.pixels.reserve(size_t(w) * size_t(h));
    // By day a clear morning sky: soft blue above, paling to a warm haze below.
    const bool day = dayTheme();
    const engine::Color top = engine::Color::rgb(day ? 0xC9DDF4 : 0x0A1030);
    const engine::Color mid = engine::Color::rgb(day ? 0xE3ECF8 : 0x151C4C);
    const engine::Color bottom = engine::Color::rgb(day ? 0xF1E9F1 : 0x2A1D62);
    // The slow gradient would band on 8-bit displays; each channel is rounded
    // up or down by comparing its fraction with a tiled noise threshold.
    constexpr int tile = 64;
    std::array<float, tile * tile> noise;
    for (int i = 0; i < tile * tile; ++i)
        noise[size_t(i)] = float(hash32(uint32_t(i)) >> 8) / float(1 << 24);
    for (int y = 0; y < h; ++y) {
        float t = (y + 0.5f) / float(h);
        engine::Color c = t < 0.55f ? mixColor(top, mid, smoothstep(0.f, 0.55f, t))
                                    : mixColor(mid, bottom, smoothstep(0.55f, 1.f, t));
        float ch[3] = {c.r * 255.f, c.g * 255.f, c.b * 255.f};
        uint8_t lo[3];
        float fr[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = uint8_t(std::min(254.f, std::floor(ch[k])));
            fr[k] = ch[k] - lo[k];
        }
        const float* nrow = &noise[size_t(y % tile) * tile];
        for (int x = 0; x < w; ++x) {
            float n = nrow[x % tile];
            out.pixels.push_back({uint8_t(lo[0] + (n < fr[0])), uint8_t(lo[1] + (n < fr[1])),
                                  uint8_t(lo[2] + (n < fr[2])), 255});
        }
    }
    // Faint stars, denser towards the top of the sky; by day fewer, larger motes of white light.
    const float scale = std::max(1.f, std::min(w, h) / 540.f) * (day ? 3.f : 1.f);
    const int count = std::max(8, int(float(w) * float(h) / (day ? 60000.f : 14000.f)));
    const engine::Color starlight = day ? engine::Color::white() : engine::Color::rgb(0xE1E8FF);
    Lcg rng{12345U};
    for (int i = 0; i < count; ++i) {
        float sx = rng.next() * w;
        float u = rng.next();
        float sy = u * u * h;
        float radius = (0.5f + rng.next() * 0.9f) * scale;
        float bright = 0.12f + 0.4f * rng.next() * (1.f - u * 0.6f);
        bool halo = rng.next() < 0.12f;
        float reach = halo ? radius * 4.f : radius + 1.f;
        int x0 = std::max(0, int(sx - reach)), x1 = std::min(w - 1, int(sx + reach));
        int y0 = std::max(0, int(sy - reach)), y1 = std::min(h - 1, int(sy + reach));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float d = length(P2{x + 0.5f - sx, y + 0.5f - sy});
                float a = coverage(d - radius) * bright;
                if (halo) a += bright * 0.35f * (1.f - smoothstep(0.f, reach, d));
                blendOver(out.at(x, y), starlight, std::min(a, 1.f));
            }
        }
    }
    return out;
}

engine::Bitmap roundedRect(int w, int h, float radius, engine::Color fill, engine::Color border,
                           float borderWidth) {
    if (w <= 0 || h <= 0) return {};
    engine::Bitmap out(w, h);
    const P2 c{w * 0.5f, h * 0.5f}, half{w * 0.5f, h * 0.5f};
    radius = clampf(radius, 0.f, std::min(half.x, half.y));
    const float bw = std::max(borderWidth, 0.f);
    const Pm pf = premul(fill), pb = bw > 0.f ? premul(border) : pf;
    const engine::Rgba8 inside = toRgba8(fill);
    // Pixels this far inside every edge are plain fill and are written directly.
    const float m = bw + 1.5f;
    for (int y = 0; y < h; ++y) {
        float py = std::fabs(y + 0.5f - c.y);
        float safe = py <= half.y - radius - m ? half.x - m
                     : py <= half.y - m        ? half.x - radius - m
                                               : -1.f;
        for (int x = 0; x < w; ++x) {
            float px = std::fabs(x + 0.5f - c.x);
            if (px <= safe) {
                out.at(x, y) = inside;
                continue;
            }
            float d = sdRoundRect(P2{px, py}, half, radius);
            float cov = coverage(d);
            if (cov <= 0.f) continue;
            // Fill and border are mixed premultiplied by the inner edge's coverage, so no seam
            // shows.
            float inner = bw > 0.f ? coverage(d + bw) : 1.f;
            Pm q{mixf(pb.r, pf.r, inner), mixf(pb.g, pf.g, inner), mixf(pb.b, pf.b, inner),
                 mixf(pb.a, pf.a, inner)};
            if (q.a <= 0.f) continue;
            out.at(x, y) = toRgba8({q.r / q.a, q.g / q.a, q.b / q.a, q.a * cov});
        }
    }
    return out;
}

engine::Bitmap cell(int size, CellState state) {
    return cell(size, size, state);
}

engine::Bitmap cell(int width, int height, CellState state) {
    if (width <= 0 || height <= 0) return {};
    Canvas cv(width, height);
    // Radius, border and margin follow the shorter side, so a taller cell keeps the look.
    const float s = float(std::min(width, height));
    P2 c{float(width) * 0.5f, float(height) * 0.5f};
    const float margin = std::max(1.f, s * 0.035f);
    P2 half{float(width) * 0.5f - margin, float(height) * 0.5f - margin};
    const float radius = s * 0.2f;

    // Lavender-blue washes over the sky: a shade lighter wherever the cell stands. By day a
    // white tile with a slate edge, so the board stands out of the pale sky as a board.
    const bool day = dayTheme();
    const engine::Color tint = engine::Color::rgb(day ? 0xFFFFFF : 0xA9B6FF);
    const engine::Color edge = engine::Color::rgb(day ? 0x5F6E9E : 0xA9B6FF);
    float fillTop = 0.11f, fillBottom = 0.07f, borderA = 0.16f, glowA = 0.f;
    if (state == CellState::hover) {
        fillTop = 0.17f, fillBottom = 0.12f, borderA = 0.3f, glowA = 0.12f;
    } else if (state == CellState::pressed) {
        fillTop = 0.22f, fillBottom = 0.17f, borderA = 0.42f, glowA = 0.22f;
    }
    if (day) {
        fillTop += 0.55f, fillBottom += 0.45f, borderA += 0.3f;
        glowA = -glowA;  // pressed and hovered tiles darken towards the edge's slate
    }
    float bw = std::max(1.f, s * 0.014f * (day ? 1.4f : 1.f));
    if (highContrast()) {
        // A clearly lighter face inside a bright edge twice as wide.
        fillTop += 0.08f, fillBottom += 0.08f, borderA = std::min(1.f, borderA + 0.7f);
        bw = std::max(2.f, s * 0.03f);
    }
    cv.fill([&](P2 p) { return sdRoundRect(p - c, half, radius); },
            [&](P2 p) {
                float d = sdRoundRect(p - c, half, radius);
                float v = (p.y - (c.y - half.y)) / (2.f * half.y);
                float a = mixf(fillTop, fillBottom, v);
                // Soft inner light for hover and press, brightest in the middle.
                float g = glowA * (1.f - smoothstep(0.f, half.x * 1.1f, length(p - c)));
                float ring = coverage(-(d + bw));
                if (g < 0.f) {
                    // By day: the face tinted towards the edge colour.
                    const engine::Color face = mixColor(tint, edge, -g);
                    return mixColor(face, edge, ring).withAlpha(mixf(a, borderA, ring));
                }
                a = a + (1.f - a) * g;
                return mixColor(tint, edge, ring).withAlpha(mixf(a, borderA, ring));
            });
    return cv.toBitmap();
}

engine::Bitmap reachMark(int size) {
    return reachMark(size, size);
}

engine::Bitmap reachMark(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    Canvas cv(width, height);
    // Margin, radius and reach follow the shorter side, as the cell's own do.
    const float s = float(std::min(width, height));
    const P2 c{float(width) * 0.5f, float(height) * 0.5f};
    const float margin = std::max(1.f, s * 0.035f);
    const P2 half{float(width) * 0.5f - margin, float(height) * 0.5f - margin};
    const float radius = s * 0.2f;
    const float reach = s * 0.2f;  // how far the light reaches in from the edge
    // By day a clear blue, which shows on the white tiles.
    const engine::Color light = engine::Color::rgb(dayTheme() ? 0x2F6FE0 : 0xC8F4FF);
    cv.fill([&](P2 p) { return sdRoundRect(p - c, half, radius); },
            [&](P2 p) {
                const float inside = -sdRoundRect(p - c, half, radius);
                const float rim = 1.f - smoothstep(0.f, reach, inside);
                return light.withAlpha(0.04f + 0.42f * rim * rim);
            });
    return cv.toBitmap();
}

engine::Bitmap glow(int size) {
    // By day a deeper gold, which shows on the white tiles.
    const engine::Color core = engine::Color::rgb(dayTheme() ? 0xFFC640 : 0xFFEDB0);
    const engine::Color gold = engine::Color::rgb(dayTheme() ? 0xF08A00 : 0xFFBE2E);
    return radialBitmap(size, [&](float t) {
        float a = 1.f - saturate(t);
        a = a * a * (3.f - 2.f * a);
        // A brighter band where the halo meets the gem's edge.
        float band = 1.f - saturate(std::fabs(t - 0.58f) / 0.2f);
        a = saturate(a * 0.8f + band * band * 0.35f);
        return mixColor(core, gold, smoothstep(0.3f, 0.95f, t)).withAlpha(a);
    });
}

engine::Bitmap burst(int size, engine::Color colour) {
    const engine::Color hot = mixColor(colour, engine::Color::white(), 0.55f);
    engine::Bitmap out = radialBitmap(size, [&](float t) {
        if (t >= 1.f) return colour.withAlpha(0);
        // A smooth bump for the ring instead of a gaussian: same look, no exp().
        float x = (t - 0.6f) / 0.22f;
        float ring = x * x < 1.f ? (1.f - x * x) * (1.f - x * x) : 0.f;
        float fillA = 0.28f * (1.f - t) * (1.f - t);
        return mixColor(mixColor(colour, hot, 0.4f), hot, ring)
            .withAlpha(saturate(ring * 0.75f + fillA));
    });
    if (out.empty()) return out;
    // Eight short rays beyond the ring, tapering outwards.
    constexpr float pi = std::numbers::pi_v<float>;
    const float r = size * 0.5f;
    const P2 c{r, r};
    for (int i = 0; i < 8; ++i) {
        float ang = i * pi / 4.f + pi / 8.f;
        P2 dir{std::cos(ang), std::sin(ang)};
        P2 a = c + dir * (r * 0.68f), b = c + dir * (r * (i % 2 ? 0.86f : 0.96f));
        float hw = std::max(0.8f, r * 0.028f), len = length(b - a);
        int x0 = std::max(0, int(std::min(a.x, b.x) - hw - 1)),
            x1 = std::min(size, int(std::max(a.x, b.x) + hw + 2));
        int y0 = std::max(0, int(std::min(a.y, b.y) - hw - 1)),
            y1 = std::min(size, int(std::max(a.y, b.y) + hw + 2));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                P2 p{x + 0.5f, y + 0.5f};
                float cov = coverage(sdSegment(p, a, b, hw));
                if (cov <= 0.f) continue;
                float along = saturate(dot(p - a, dir) / len);
                blendOver(out.at(x, y), hot, cov * 0.8f * (1.f - along));
            }
        }
    }
    return out;
}

engine::Bitmap particle(int size) {
    return radialBitmap(size, [](float t) {
        float a = 1.f - saturate(t);
        return engine::Color::white().withAlpha(a * a);
    });
}

}  // namespace Zarnel::art

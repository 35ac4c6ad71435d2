/*
 * Paints a frame in software: draw fills the image with the clear colour, then blends the quads
 * over it in list order, so later ones cover earlier ones. For each quad, paint bounds the output
 * pixels it can reach, turns each pixel centre back into the quad, samples the texture there and
 * blends the tinted result. createTexture premultiplies colours up front, so sampling and blending
 * can use them directly.
 */
#include "backends/web/ListPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

uint8_t to8(float v) {
    // Rounds, then clamps before narrowing: 0.5 gives 128, and 1.2 gives 255 instead of wrapping.
    return uint8_t(std::clamp(std::lround(v * 255.f), 0L, 255L));
}

Premul texel(const Bitmap& t, int x, int y) {
    // Neighbours past an edge repeat the edge texel. The texture must have pixels, or the clamp
    // bounds would cross; paint turns empty ones away first.
    x = std::clamp(x, 0, t.width - 1), y = std::clamp(y, 0, t.height - 1);
    const Rgba8 p = t.at(x, y);
    return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f};
}

// Bilinear at texture coordinates in texels (pixel centres at +0.5), edges clamped.
Premul sample(const Bitmap& t, float u, float v) {
    // With u = 0.25 this leaves -0.25: floor picks texel -1 with dx 0.75, where a plain cast would
    // pick 0 and a negative weight.
    u -= 0.5f, v -= 0.5f;
    const float fx = std::floor(u), fy = std::floor(v);
    const int x = int(fx), y = int(fy);
    const float dx = u - fx, dy = v - fy;
    const Premul a = texel(t, x, y), b = texel(t, x + 1, y), c = texel(t, x, y + 1),
                 d = texel(t, x + 1, y + 1);
    auto mix = [&](float Premul::*m) {
        return (a.*m * (1 - dx) + b.*m * dx) * (1 - dy) + (c.*m * (1 - dx) + d.*m * dx) * dy;
    };
    return {mix(&Premul::r), mix(&Premul::g), mix(&Premul::b), mix(&Premul::a)};
}

}  // namespace

ListPainter::ListPainter(int width, int height) : out_(width, height, Rgba8{0, 0, 0, 255}) {}

bool ListPainter::resizeOutput(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    out_ = Bitmap(width, height, Rgba8{0, 0, 0, 255});
    return true;
}

TextureId ListPainter::createTexture(const Bitmap& bitmap) {
    Bitmap premul = bitmap;
    for (Rgba8& p : premul.pixels) {
        // Adding 127 rounds to nearest: 200 at alpha 128 is 25727 / 255, so 100.
        p.r = uint8_t((p.r * p.a + 127) / 255);
        p.g = uint8_t((p.g * p.a + 127) / 255);
        p.b = uint8_t((p.b * p.a + 127) / 255);
    }
    textures_[next_] = std::move(premul);
    // Ids start at 1 because paint takes 0 to mean no texture.
    return next_++;
}

void ListPainter::destroyTexture(TextureId id) {
    textures_.erase(id);
}

void ListPainter::draw(const DrawList& list) {
    const Rgba8 clear{to8(list.clear.r), to8(list.clear.g), to8(list.clear.b), 255};
    std::fill(out_.pixels.begin(), out_.pixels.end(), clear);
    for (const DrawQuad& q : list.quads) paint(q);
}

void ListPainter::paint(const DrawQuad& q) {
    if (q.dst.w <= 0 || q.dst.h <= 0 || to8(q.tint.a) == 0) return;
    const Bitmap* tex = nullptr;
    if (q.texture != 0) {
        auto it = textures_.find(q.texture);
        // An unknown or destroyed texture drops the whole quad rather than painting its plain
        // tint.
        if (it == textures_.end() || it->second.empty()) return;
        tex = &it->second;
    }
    // Output pixels map back into the quad through its turn about its centre.
    const double turn = double(q.rotation) * std::numbers::pi / 180.0;
    const double cs = std::cos(turn), sn = std::sin(turn);
    const double cx = q.dst.x + q.dst.w * 0.5, cy = q.dst.y + q.dst.h * 0.5;
    // Half the diagonal covers the quad at any angle: 30 by 40 reaches 25 from the centre.
    const double reach = q.rotation == 0 ? 0 : std::hypot(q.dst.w, q.dst.h) * 0.5;
    const double hw = q.rotation == 0 ? q.dst.w * 0.5 : reach;
    const double hh = q.rotation == 0 ? q.dst.h * 0.5 : reach;
    const int x0 = std::max(0, int(std::floor(cx - hw))),
              x1 = std::min(out_.width, int(std::ceil(cx + hw)));
    const int y0 = std::max(0, int(std::floor(cy - hh))),
              y1 = std::min(out_.height, int(std::ceil(cy + hh)));
    const Color tint = q.tint;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            // Into the quad's own frame (turned back), from its top-left corner.
            const double lx = cs * px + sn * py + q.dst.w * 0.5;
            const double ly = -sn * px + cs * py + q.dst.h * 0.5;
            // The far edges are excluded, so a pixel centre lying on the edge shared by two
            // upright quads belongs to one of them.
            if (lx < 0 || ly < 0 || lx >= q.dst.w || ly >= q.dst.h) continue;
            Premul s{1, 1, 1, 1};
            if (tex)
                s = sample(*tex, float(lx / q.dst.w * tex->width),
                           float(ly / q.dst.h * tex->height));
            // Premultiplied colour must shrink with the tint's alpha as well as its colour.
            s = {s.r * tint.r * tint.a, s.g * tint.g * tint.a, s.b * tint.b * tint.a, s.a * tint.a};
            Rgba8& d = out_.at(x, y);
            // White at tint alpha 0.5 over black: 0.5 + 0 * 0.5, stored as 128.
            const float keep = 1 - s.a;
            d = {to8(s.r + d.r / 255.f * keep), to8(s.g + d.g / 255.f * keep),
                 to8(s.b + d.b / 255.f * keep), 255};
        }
    }
}

}  // namespace engine

// The application icon: three glossy gems on a rounded square of the night
// sky, as the desktop shows it in menus and docks.
#include <algorithm>

#include "content/art/Art.h"

namespace Zarnel::art {

namespace {

// `src` drawn over `dst` at (x0, y0), straight alpha.
void over(engine::Bitmap& dst, const engine::Bitmap& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const engine::Rgba8 s = src.at(x, y);
            engine::Rgba8& d = dst.at(dx, dy);
            const float sa = s.a / 255.f, da = d.a / 255.f;
            const float a = sa + da * (1 - sa);
            if (a <= 0) continue;
            auto mix = [&](unsigned char sc, unsigned char dc) {
                return static_cast<unsigned char>(
                    std::clamp((sc * sa + dc * da * (1 - sa)) / a + 0.5f, 0.f, 255.f));
            };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                 static_cast<unsigned char>(std::clamp(a * 255.f + 0.5f, 0.f, 255.f))};
        }
}

}  // namespace

engine::Bitmap appIcon(int size) {
    if (size <= 0) return {};
    const float s = float(size);
    // The sky, cut to a rounded square with a faint gold rim.
    engine::Bitmap icon = background(size, size);
    const engine::Bitmap shape =
        roundedRect(size, size, s * 0.22f, engine::Color::white(), engine::Color::white(), 1);
    const engine::Bitmap rim =
        roundedRect(size, size, s * 0.22f, engine::Color{1, 1, 1, 0},
                    engine::Color{1.0f, 0.84f, 0.42f, 0.55f}, std::max(1.f, s * 0.02f));
    for (size_t i = 0; i < icon.pixels.size(); ++i) icon.pixels[i].a = shape.pixels[i].a;
    over(icon, rim, 0, 0);
    // Two gems behind, one in front.
    const int small = std::max(1, int(s * 0.46f)), big = std::max(1, int(s * 0.66f));
    over(icon, gem(small, 2), int(s * 0.1f), int(s * 0.12f));
    over(icon, gem(small, 4), int(s * 0.9f) - small, int(s * 0.12f));
    over(icon, gem(big, 1), (size - big) / 2, int(s * 0.94f) - big);
    return icon;
}

}  // namespace Zarnel::art

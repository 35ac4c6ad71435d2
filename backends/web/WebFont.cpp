/*
 * Passes text and style to the page for measuring and drawing, and copies finished runs into
 * bitmaps. Line heights are cached per style, while widths and pixels are asked for on each call
 * with non-empty text.
 */
#include "backends/web/WebFont.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// clang-format off
EM_JS(int, zg_text_measure, (const char* text, int px, int bold, int italic), {
    return ZG.text.measure(UTF8ToString(text), px, bold, italic);
});
EM_JS(int, zg_text_height, (int px, int bold, int italic), {
    return ZG.text.height(px, bold, italic);
});
// The pixels of the run, malloc'ed; its size goes to size[0], size[1].
EM_JS(void*, zg_text_render, (const char* text, int px, int bold, int italic, int* size), {
    return ZG.text.render(UTF8ToString(text), px, bold, italic, size);
});
// clang-format on

namespace engine::web {

namespace {
// Keeps the size between 1 and 1000 pixels: 0 becomes 1 and 5000 becomes 1000.
int clampedSize(const FontStyle& style) {
    return std::clamp(style.pixelSize, 1, 1000);
}
}  // namespace

int WebFont::measure(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return 0;
    return zg_text_measure(utf8.c_str(), clampedSize(style), style.bold, style.italic);
}

int WebFont::lineHeight(const FontStyle& style) {
    // The key uses the clamped size, so sizes 1000 and 5000 share one entry.
    auto key = std::make_tuple(clampedSize(style), style.bold, style.italic);
    auto it = heights_.find(key);
    if (it == heights_.end())
        it = heights_.emplace(key, zg_text_height(clampedSize(style), style.bold, style.italic))
                 .first;
    return it->second;
}

Bitmap WebFont::render(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return {};
    int size[2] = {0, 0};
    void* pixels = zg_text_render(utf8.c_str(), clampedSize(style), style.bold, style.italic, size);
    if (!pixels) return {};
    Bitmap out;
    // A run without area leaves the bitmap empty, but its buffer still has to be freed below.
    if (size[0] > 0 && size[1] > 0) {
        out = Bitmap(size[0], size[1]);
        std::memcpy(out.pixels.data(), pixels, out.pixels.size() * sizeof(Rgba8));
    }
    // The page allocated this with malloc and ownership passed here, so it is released once the
    // pixels are copied.
    std::free(pixels);
    return out;
}

}  // namespace engine::web

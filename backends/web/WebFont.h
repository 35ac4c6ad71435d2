#pragma once
// Text through the browser's own shaping and rasteriser, with the game's web
// font (DejaVu Sans cut to the characters of the text table; anything else
// falls back to the browser's sans-serif). The page loads the font's faces
// before the game starts, so no text is drawn with a stand-in and cached.
// Runs are measured and drawn on a canvas and copied out as white bitmaps.
#include <map>
#include <string>
#include <tuple>

#include "engine/gfx/Renderer.h"

namespace engine::web {

class WebFont : public FontRasterizer {
public:
    int measure(const std::string& utf8, const FontStyle& style) override;
    int lineHeight(const FontStyle& style) override;
    Bitmap render(const std::string& utf8, const FontStyle& style) override;

private:
    std::map<std::tuple<int, bool, bool>, int> heights_;
};

}  // namespace engine::web

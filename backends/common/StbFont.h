#pragma once
// Text on stb_truetype for the wasm runner, which has neither FreeType nor
// SDL_ttf: the same DejaVu faces (fonts/ in the assets), measured as SdlFont
// measures them so that layout, best fit and text boxes come out the same.
//
// What makes the measures equal: SDL_ttf places each glyph at the sum of the
// hinted advances before it and takes the text's width from the outermost
// pixels it draws (or the pen's end, whichever is further). Hinting runs
// FreeType's TrueType interpreter, which stb_truetype does not have, so the
// hinted advances and pixel extents come from a table written at build time
// by tools/gen_font_metrics (fonts/<face>.metrics, beside the face). A size or
// character outside the table falls back to stb_truetype's unhinted figures,
// which may be a pixel off. The line height is SDL_ttf's, from the face's
// ascender and descender. The glyphs themselves are drawn unhinted, so the
// pixels of a text differ slightly from the native ones.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/platform/Resources.h"

namespace engine {

class StbFont : public FontRasterizer {
public:
    // The loader must outlive the rasteriser; each face is read once, when first used.
    explicit StbFont(ResourceLoader& loader);
    ~StbFont() override;
    StbFont(const StbFont&) = delete;
    StbFont& operator=(const StbFont&) = delete;

    int measure(const std::string& utf8, const FontStyle& style) override;
    int lineHeight(const FontStyle& style) override;
    Bitmap render(const std::string& utf8, const FontStyle& style) override;

    struct Face;

private:
    // Where each character of a run goes: its glyph, pen position and pixel extent.
    struct Placed {
        int glyph = 0;
        int pen = 0;  // pixels from the run's start
        int left = 0, right = 0;
    };
    struct Layout {
        std::vector<Placed> glyphs;
        int minX = 0, maxX = 0;
    };
    Face* face(const FontStyle& style);
    Layout layout(Face& f, const std::string& utf8, int size);

    ResourceLoader& loader_;
    std::map<int, std::unique_ptr<Face>> faces_;  // bold * 2 + italic; null face when missing
    bool reportedMissing_ = false;
};

}  // namespace engine

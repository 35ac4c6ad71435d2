#pragma once
// Text on SDL_ttf (with HarfBuzz shaping, so Vietnamese and Cyrillic come out
// right) using DejaVu Sans in its four faces, read as resources that ship with
// the game (fonts/ in the assets). A missing face falls back to the regular
// one; with no font at all an error is logged once and every text measures 0
// and renders empty, so the game still runs.
#include <map>
#include <string>
#include <utility>

#include "engine/gfx/Renderer.h"
#include "engine/platform/Resources.h"

struct _TTF_Font;

namespace engine::sdl {

// Resource names of the four faces.
struct FontFiles {
    std::string regular = "fonts/DejaVuSans.ttf";
    std::string bold = "fonts/DejaVuSans-Bold.ttf";
    std::string italic = "fonts/DejaVuSans-Oblique.ttf";
    std::string boldItalic = "fonts/DejaVuSans-BoldOblique.ttf";
};

class SdlFont : public FontRasterizer {
public:
    // The loader must outlive the rasteriser; each face is read once, when first used.
    explicit SdlFont(ResourceLoader& loader, FontFiles files = {});
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    int measure(const std::string& utf8, const FontStyle& style) override;
    int lineHeight(const FontStyle& style) override;
    Bitmap render(const std::string& utf8, const FontStyle& style) override;

    // Whether any face could be opened.
    bool available();

private:
    enum Face { Regular, Bold, Italic, BoldItalic };
    _TTF_Font* font(const FontStyle& style);
    _TTF_Font* open(Face face, int size);
    _TTF_Font* openFile(const std::string& name, int size);
    const std::string& path(Face face) const;

    ResourceLoader& loader_;
    FontFiles files_;
    // The bytes of each face read so far (empty when it could not be read); SDL_ttf
    // reads glyphs from them for as long as a font of that face is open.
    std::map<std::string, Bytes> faces_;
    bool ttfStarted_ = false;
    bool reportedMissing_ = false;
    std::map<std::pair<int, int>, _TTF_Font*> fonts_;  // (face, size); null when it cannot open
};

}  // namespace engine::sdl

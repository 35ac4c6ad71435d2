#pragma once
// Text on SDL_ttf (with HarfBuzz shaping, so Vietnamese and Cyrillic come out
// right) using DejaVu Sans in its four faces. A missing face falls back to the
// regular one; with no font at all an error is logged once and every text
// measures 0 and renders empty, so the game still runs.
#include <map>
#include <string>
#include <utility>

#include "engine/gfx/Renderer.h"

struct _TTF_Font;

namespace engine::sdl {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string italic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    std::string boldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
};

class SdlFont : public FontRasterizer {
public:
    explicit SdlFont(FontFiles files = {});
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
    const std::string& path(Face face) const;

    FontFiles files_;
    bool ttfStarted_ = false;
    bool reportedMissing_ = false;
    std::map<std::pair<int, int>, _TTF_Font*> fonts_;  // (face, size); null when it cannot open
};

}  // namespace engine::sdl

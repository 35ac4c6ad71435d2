/*
 * Measures and draws text with SDL_ttf, opening fonts as they are first needed. A style becomes a
 * face and a clamped size, which key a cache of open fonts; file bytes are cached separately by
 * name, so that all sizes of a face share them. Failed opens are cached as null and not tried
 * again.
 */
#include "backends/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/util/Log.h"

namespace engine::sdl {

SdlFont::SdlFont(ResourceLoader& loader, FontFiles files)
    : loader_(loader), files_(std::move(files)) {
    if (TTF_Init() != 0) {
        log::error(std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
}

// Fonts have to be closed before TTF_Quit(), and while faces_ still holds the bytes they read;
// members are destroyed only after this body.
SdlFont::~SdlFont() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

const std::string& SdlFont::path(Face face) const {
    switch (face) {
        case Bold:
            return files_.bold;
        case Italic:
            return files_.italic;
        case BoldItalic:
            return files_.boldItalic;
        default:
            return files_.regular;
    }
}

TTF_Font* SdlFont::openFile(const std::string& name, int size) {
    if (name.empty()) return nullptr;
    auto it = faces_.find(name);
    // A failed read is stored as empty bytes, so the loader is asked once per name. Map entries do
    // not move when others are added, which keeps the bytes in place for open fonts.
    if (it == faces_.end()) it = faces_.emplace(name, loader_.read(name).value_or(Bytes{})).first;
    const Bytes& bytes = it->second;
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it along with the font, or at once if
    // opening fails.
    return in ? TTF_OpenFontRW(in, 1, size) : nullptr;
}

// If the bold file is missing, Bold at 24 opens the regular file with the bold style set and is
// cached under (Bold, 24). It must not share the font of (Regular, 24), since a style set on a
// font affects all its text.
TTF_Font* SdlFont::open(Face face, int size) {
    auto key = std::make_pair(int(face), size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfStarted_) {
        f = openFile(path(face), size);
        if (!f && face != Regular) {
            // The regular face, emboldened or slanted by SDL_ttf, stands in.
            f = openFile(files_.regular, size);
            if (f) {
                int style = TTF_STYLE_NORMAL;
                if (face == Bold || face == BoldItalic) style |= TTF_STYLE_BOLD;
                if (face == Italic || face == BoldItalic) style |= TTF_STYLE_ITALIC;
                TTF_SetFontStyle(f, style);
            }
        }
        if (!f && !reportedMissing_) {
            reportedMissing_ = true;
            std::string tried =
                face == Regular ? files_.regular : path(face) + " nor " + files_.regular;
            log::error("fonts: cannot open " + tried + "; texts will not be drawn");
        }
    }
    fonts_[key] = f;
    return f;
}

TTF_Font* SdlFont::font(const FontStyle& style) {
    Face face = style.bold ? (style.italic ? BoldItalic : Bold) : (style.italic ? Italic : Regular);
    return open(face, std::clamp(style.pixelSize, 1, 1000));
}

bool SdlFont::available() {
    return open(Regular, 32) != nullptr;
}

int SdlFont::measure(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(style);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SdlFont::lineHeight(const FontStyle& style) {
    TTF_Font* f = font(style);
    // Without a font the pixel size stands in, at least 1, so callers still get a positive height.
    return f ? TTF_FontHeight(f) : std::max(1, style.pixelSize);
}

Bitmap SdlFont::render(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* f = font(style);
    if (!f) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    if (rgba->w <= 0) {
        SDL_FreeSurface(rgba);
        return {};
    }
    // The bitmap is as tall as the font, whatever the surface's height: extra surface rows are
    // dropped.
    int height = TTF_FontHeight(f);
    Bitmap out(rgba->w, height);
    SDL_LockSurface(rgba);
    int rows = std::min(height, rgba->h);
    // Copied row by row, because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < rows; ++y)
        std::memcpy(&out.at(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine::sdl

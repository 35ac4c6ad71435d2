#pragma once
// The drawing seam between the engine and a backend. The engine turns the
// scene into a list of textured quads each frame and hands it over; the
// backend owns the textures and the output (a window or an off-screen surface).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"

namespace engine {

using TextureId = uint32_t;  // 0 is "no texture"

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectF&) const = default;
};

// One textured quad in output pixels. A quad with texture 0 is a solid fill.
// The tint multiplies the texture; a backend may cache tinted copies.
// rotation is in degrees, clockwise on screen, about the quad's centre.
struct DrawQuad {
    TextureId texture = 0;
    RectF dst;
    Color tint;
    float rotation = 0;
    bool operator==(const DrawQuad&) const = default;
};

struct DrawList {
    Color clear = {0, 0, 0, 1};
    std::vector<DrawQuad> quads;
    bool operator==(const DrawList&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Textures live until destroyed or until the renderer goes.
    virtual TextureId createTexture(const Bitmap& bitmap) = 0;
    virtual void destroyTexture(TextureId id) = 0;

    // Output size in pixels (the window's drawable or the off-screen surface).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // An off-screen output takes a new size (a screen turned or resized in a scripted run);
    // false where the size is the window's or the page's to decide.
    virtual bool resizeOutput(int /*width*/, int /*height*/) { return false; }

    // Draws the list and presents it.
    virtual void draw(const DrawList& list) = 0;
    // The pixels of the last frame drawn.
    virtual Bitmap readPixels() = 0;
};

// Rasterises text. Runs of one style are drawn separately and laid out by the engine.
struct FontStyle {
    int pixelSize = 32;
    bool bold = false;
    bool italic = false;
};

class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // Advance width in pixels of a UTF-8 run, and the line height for a style.
    virtual int measure(const std::string& utf8, const FontStyle& style) = 0;
    virtual int lineHeight(const FontStyle& style) = 0;
    // White text on transparent, height = lineHeight(style). Empty text gives an empty bitmap.
    virtual Bitmap render(const std::string& utf8, const FontStyle& style) = 0;
};

}  // namespace engine

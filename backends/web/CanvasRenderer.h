#pragma once
// The engine's Renderer on the page's <canvas> with its 2D context. Textures
// are bitmaps (ImageBitmap where the browser has OffscreenCanvas); a tinted
// quad draws a cached copy of its texture multiplied by the tint's colour
// (alpha goes through the context's global alpha), rotated quads through the
// context's transform.
//
// The screen keeps its pixels between frames, so a frame redraws only the
// rectangles where its list differs from the last one (engine::damageRegions,
// as the desktop's software compositor does), each clipped; the screen is a
// stack of strip canvases (canvas.js), and only the strips a rectangle
// touches are drawn and handed to the display. The leading part of the list
// that stays the same (the background and the cells) is kept drawn on a
// layer (the page's own canvas, under the strips), made at a full redraw; a
// damaged rectangle starts from the layer's pixels and draws only the quads
// above it that touch the rectangle. The quads of each step cross into JavaScript as
// one array; backends/web/canvas.js draws them and counts what it drew
// (window.zarnelGems.drawing()).
#include <vector>

#include "engine/gfx/Damage.h"
#include "engine/gfx/Renderer.h"

namespace engine::web {

class CanvasRenderer : public Renderer {
public:
    CanvasRenderer();
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    TextureId createTexture(const Bitmap& bitmap) override;
    void destroyTexture(TextureId id) override;
    int outputWidth() const override;
    int outputHeight() const override;
    void draw(const DrawList& list) override;
    Bitmap readPixels() override;

private:
    enum Target { kScreen = 0, kLayer = 1 };
    void pack(const DrawQuad& q);  // into packed_, which has room for it
    void drawRange(const DrawList& list, size_t from, size_t to, Target target);
    void send(Target target);
    void redrawRegion(const DrawList& list, const IntRect& region);
    void fullRedraw(const DrawList& list, size_t common, int w, int h);

    TextureId nextId_ = 1;
    std::vector<float> packed_;
    size_t packedCount_ = 0;

    DrawList last_;
    bool haveLast_ = false;
    int drawnW_ = 0, drawnH_ = 0;
    std::vector<IntRect> gone_;  // where destroyed textures were shown
    std::vector<IntRect> regions_;
    size_t layerCount_ = 0;  // quads [0, layerCount_) of last_ are on the layer
    bool layerValid_ = false;
};

}  // namespace engine::web

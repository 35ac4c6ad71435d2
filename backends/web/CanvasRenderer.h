#pragma once
// The engine's Renderer on the page's <canvas> with its 2D context. Textures
// are canvases of their own; a tinted quad draws a cached copy of its texture
// multiplied by the tint's colour (alpha goes through the context's global
// alpha), rotated quads through the context's transform. The whole draw list
// crosses into JavaScript once per frame, as one array.
#include <vector>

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
    TextureId nextId_ = 1;
    std::vector<float> packed_;
};

}  // namespace engine::web

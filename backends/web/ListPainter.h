#pragma once
// An off-screen renderer in plain C++, for the wasm runner, where the native
// compositor's pixman is not built: it paints each frame's quad list afresh
// onto an opaque image, bilinear sampling, straight tints, source-over blending
// in premultiplied colour. It keeps no caches and draws only when asked (the
// runner draws a frame only for `pixel` and `screenshot`), so it is simple
// rather than fast. Edges are not anti-aliased: a pixel is inside a quad when
// its centre is, so pixels along edges and in scaled pictures may differ from
// the native compositor's by a few levels; flat areas come out the same.
#include <unordered_map>

#include "engine/gfx/Renderer.h"

namespace engine {

class ListPainter : public Renderer {
public:
    ListPainter(int width, int height);

    TextureId createTexture(const Bitmap& bitmap) override;
    void destroyTexture(TextureId id) override;
    int outputWidth() const override { return out_.width; }
    int outputHeight() const override { return out_.height; }
    bool resizeOutput(int width, int height) override;
    void draw(const DrawList& list) override;
    Bitmap readPixels() override { return out_; }

private:
    void paint(const DrawQuad& q);

    Bitmap out_;
    // Textures with their colour premultiplied by their alpha.
    std::unordered_map<TextureId, Bitmap> textures_;
    TextureId next_ = 1;
};

}  // namespace engine

/*
 * Forwards textures and draw lists to the page's JavaScript, which holds the canvases; this side
 * keeps only the next id and a reusable buffer. A frame is flattened into ten floats per quad and
 * handed over in a single call. Reading back takes the canvas size first and then fills a bitmap
 * of that size.
 */
#include "backends/web/CanvasRenderer.h"

#include <emscripten.h>

#include <cstring>

// clang-format off
EM_JS(void, zg_gfx_create, (int id, int w, int h, const void* pixels), {
    ZG.gfx.create(id, w, h, pixels);
});
EM_JS(void, zg_gfx_destroy, (int id), { ZG.gfx.destroy(id); });
EM_JS(int, zg_gfx_width, (), { return ZG.gfx.canvas.width; });
EM_JS(int, zg_gfx_height, (), { return ZG.gfx.canvas.height; });
EM_JS(void, zg_gfx_draw, (const float* quads, int count, float r, float g, float b), {
    ZG.gfx.draw(quads, count, r, g, b);
});
EM_JS(void, zg_gfx_read, (void* out, int w, int h), { ZG.gfx.read(out, w, h); });
// clang-format on

namespace engine::web {

namespace {
// Floats per quad in the packed list: texture id (its bits), x, y, w, h, r, g, b, a, rotation.
constexpr int kQuadFloats = 10;
}  // namespace

CanvasRenderer::CanvasRenderer() = default;
CanvasRenderer::~CanvasRenderer() = default;

TextureId CanvasRenderer::createTexture(const Bitmap& bitmap) {
    // A short pixel array is refused because JavaScript gets a bare pointer and reads by width and
    // height.
    if (bitmap.empty() || bitmap.pixels.size() < size_t(bitmap.width) * size_t(bitmap.height))
        return 0;
    TextureId id = nextId_++;
    zg_gfx_create(int(id), bitmap.width, bitmap.height, bitmap.pixels.data());
    return id;
}

void CanvasRenderer::destroyTexture(TextureId id) {
    if (id) zg_gfx_destroy(int(id));
}

int CanvasRenderer::outputWidth() const {
    return zg_gfx_width();
}

int CanvasRenderer::outputHeight() const {
    return zg_gfx_height();
}

void CanvasRenderer::draw(const DrawList& list) {
    // Three quads give 30 floats. The vector keeps its capacity, so later frames of similar size
    // don't allocate.
    packed_.resize(list.quads.size() * kQuadFloats);
    float* out = packed_.data();
    for (const DrawQuad& q : list.quads) {
        uint32_t id = q.texture;
        // The id's bits are copied, not converted: a float holds whole numbers exactly only up to
        // 16777216.
        std::memcpy(out, &id, sizeof id);
        out[1] = q.dst.x, out[2] = q.dst.y, out[3] = q.dst.w, out[4] = q.dst.h;
        out[5] = q.tint.r, out[6] = q.tint.g, out[7] = q.tint.b, out[8] = q.tint.a;
        out[9] = q.rotation;
        out += kQuadFloats;
    }
    zg_gfx_draw(packed_.data(), int(list.quads.size()), list.clear.r, list.clear.g, list.clear.b);
}

Bitmap CanvasRenderer::readPixels() {
    Bitmap out(outputWidth(), outputHeight());
    if (out.empty()) return out;
    zg_gfx_read(out.pixels.data(), out.width, out.height);
    // The result is always opaque, whatever alpha the canvas returned.
    for (Rgba8& p : out.pixels) p.a = 255;
    return out;
}

}  // namespace engine::web

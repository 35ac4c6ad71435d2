#include "backends/web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

// clang-format off
EM_JS(void, zg_gfx_create, (int id, int w, int h, const void* pixels), {
    ZG.gfx.create(id, w, h, pixels);
});
EM_JS(void, zg_gfx_destroy, (int id), { ZG.gfx.destroy(id); });
EM_JS(int, zg_gfx_width, (), { return ZG.gfx.canvas.width; });
EM_JS(int, zg_gfx_height, (), { return ZG.gfx.canvas.height; });
// Whether the canvas lost its pixels since the last ask (a lost and restored context).
EM_JS(int, zg_gfx_take_lost, (), { return ZG.gfx.takeLost(); });
EM_JS(void, zg_gfx_fill, (int target, float r, float g, float b), {
    ZG.gfx.fill(target, r, g, b);
});
EM_JS(void, zg_gfx_quads, (int target, const float* quads, int count), {
    ZG.gfx.quads(target, quads, count);
});
EM_JS(void, zg_gfx_copy_layer, (), { ZG.gfx.copyLayer(); });
EM_JS(void, zg_gfx_begin_region, (int x, int y, int w, int h, int fromLayer, float r, float g,
                                  float b), {
    ZG.gfx.beginRegion(x, y, w, h, fromLayer, r, g, b);
});
EM_JS(void, zg_gfx_end_region, (), { ZG.gfx.endRegion(); });
EM_JS(void, zg_gfx_read, (void* out, int w, int h), { ZG.gfx.read(out, w, h); });
// clang-format on

namespace engine::web {

namespace {
// Floats per quad in the packed list: texture id (its bits), x, y, w, h, r, g, b, a, rotation.
constexpr int kQuadFloats = 10;

bool invisible(const DrawQuad& q) {
    return q.tint.a <= 0.002f || q.dst.w <= 0 || q.dst.h <= 0;
}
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
    if (!id) return;
    zg_gfx_destroy(int(id));
    // Where the canvas or the layer shows it, it must go, even if a list still
    // names it (an id is never reused).
    for (size_t i = 0; i < last_.quads.size(); ++i) {
        if (last_.quads[i].texture != id) continue;
        if (i < layerCount_) layerValid_ = false;
        gone_.push_back(quadBounds(last_.quads[i]));
    }
}

int CanvasRenderer::outputWidth() const {
    return zg_gfx_width();
}

int CanvasRenderer::outputHeight() const {
    return zg_gfx_height();
}

void CanvasRenderer::pack(const DrawQuad& q) {
    float* out = packed_.data() + packedCount_ * kQuadFloats;
    uint32_t id = q.texture;
    std::memcpy(out, &id, sizeof id);
    out[1] = q.dst.x, out[2] = q.dst.y, out[3] = q.dst.w, out[4] = q.dst.h;
    out[5] = q.tint.r, out[6] = q.tint.g, out[7] = q.tint.b, out[8] = q.tint.a;
    out[9] = q.rotation;
    ++packedCount_;
}

void CanvasRenderer::drawRange(const DrawList& list, size_t from, size_t to, Target target) {
    packed_.resize((to - from) * kQuadFloats);
    packedCount_ = 0;
    for (size_t i = from; i < to; ++i) {
        const DrawQuad& q = list.quads[i];
        if (!invisible(q)) pack(q);
    }
    send(target);
}

void CanvasRenderer::send(Target target) {
    if (packedCount_ == 0) return;
    zg_gfx_quads(target, packed_.data(), int(packedCount_));
}

// One damaged rectangle: the layer's pixels (or the clear colour), then every
// quad above the layer that touches it, clipped to it.
void CanvasRenderer::redrawRegion(const DrawList& list, const IntRect& region) {
    const size_t from = layerValid_ ? layerCount_ : 0;
    packed_.resize((list.quads.size() - std::min(from, list.quads.size())) * kQuadFloats);
    packedCount_ = 0;
    for (size_t i = from; i < list.quads.size(); ++i) {
        const DrawQuad& q = list.quads[i];
        if (!invisible(q) && quadBounds(q).intersects(region)) pack(q);
    }
    zg_gfx_begin_region(region.x, region.y, region.w, region.h, layerValid_, list.clear.r,
                        list.clear.g, list.clear.b);
    send(kScreen);
    zg_gfx_end_region();
}

void CanvasRenderer::fullRedraw(const DrawList& list, size_t common, int w, int h) {
    drawnW_ = w;
    drawnH_ = h;
    const Color& c = list.clear;
    if (common == 0) {
        // Nothing is known to stay: the whole frame is drawn on the layer's
        // canvas and copied to the screen (once, rather than quad by quad into
        // each strip), and the layer is made again at the next full redraw.
        layerValid_ = false;
        zg_gfx_fill(kLayer, c.r, c.g, c.b);
        drawRange(list, 0, list.quads.size(), kLayer);
        zg_gfx_copy_layer();
        return;
    }
    if (!layerValid_) {
        zg_gfx_fill(kLayer, c.r, c.g, c.b);
        drawRange(list, 0, common, kLayer);
        layerCount_ = common;
        layerValid_ = true;
    } else if (layerCount_ < common) {
        drawRange(list, layerCount_, common, kLayer);
        layerCount_ = common;
    }
    zg_gfx_copy_layer();
    drawRange(list, layerCount_, list.quads.size(), kScreen);
}

void CanvasRenderer::draw(const DrawList& list) {
    const int w = outputWidth(), h = outputHeight();
    const bool lost = zg_gfx_take_lost() != 0;
    if (lost) layerValid_ = false;

    // The part at the start that did not change since the last list.
    size_t common = 0;
    if (haveLast_ && list.clear == last_.clear) {
        const size_t n = std::min(list.quads.size(), last_.quads.size());
        while (common < n && list.quads[common] == last_.quads[common]) ++common;
    }
    if (w != drawnW_ || h != drawnH_ || layerCount_ > common) layerValid_ = false;

    const bool intact =
        !lost && haveLast_ && list.clear == last_.clear && w == drawnW_ && h == drawnH_;
    if (intact && damageRegions(last_, list, w, h, gone_, regions_)) {
        for (const IntRect& r : regions_) redrawRegion(list, r);
    } else {
        fullRedraw(list, common, w, h);
    }
    last_ = list;
    haveLast_ = true;
    gone_.clear();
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

/*
 * Draws quad lists through an SDL_Renderer and keeps the leading quads that stay the same between
 * frames in a render target texture. Impl::render compares the new list with lastList, brings the
 * layer up to the common part, copies it to the back buffer and draws the rest on top. draw then
 * stores the list and presents; the comparison needs the old list, so storing comes last.
 * Destroying a texture or changing the output size makes the layer invalid, and without a usable
 * layer the whole list is drawn directly.
 */
#include "backends/sdl/render/GpuRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/util/Log.h"

namespace engine::sdl::render {

namespace {

uint8_t to8(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Internal texture for turned solid fills; never handed out.
constexpr TextureId kWhiteTexture = 0xFFFFFFFFu;

}  // namespace

struct GpuRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    bool layerCache = true;

    struct Tex {
        SDL_Texture* tex = nullptr;
        // True when every pixel has alpha 255, which lets a covering first quad replace the clear.
        bool opaque = false;
    };
    std::unordered_map<TextureId, Tex> textures;
    TextureId nextId = 1;  // ids are never reused, so an equal quad means equal content

    // The layer holds quads [0, layerCount) of lastList drawn over its clear.
    SDL_Texture* layer = nullptr;
    int layerW = 0, layerH = 0;
    size_t layerCount = 0;
    bool layerValid = false;
    DrawList lastList;
    bool haveLast = false;

    // Textures go before the renderer, because SDL_DestroyRenderer frees the textures that belong
    // to it and their pointers would then dangle.
    ~Impl() {
        for (auto& [id, t] : textures) SDL_DestroyTexture(t.tex);
        if (layer) SDL_DestroyTexture(layer);
        if (renderer) SDL_DestroyRenderer(renderer);
    }

    void outputSize(int& w, int& h) const {
        // The zeros remain if SDL cannot tell the size.
        w = h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }

    SDL_Texture* upload(const Rgba8* px, int w, int h) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            log::error(std::string("renderer: cannot create texture: ") + SDL_GetError());
            return nullptr;
        }
        // Pixels are packed with straight alpha as 0xAARRGGBB words: r 1, g 2, b 3, a 255 becomes
        // 0xFF010203. SDL_UpdateTexture copies them, so the buffer can go when this returns.
        std::vector<uint32_t> buf(size_t(w) * size_t(h));
        for (size_t i = 0; i < buf.size(); ++i)
            buf[i] = uint32_t(px[i].a) << 24 | uint32_t(px[i].r) << 16 | uint32_t(px[i].g) << 8 |
                     px[i].b;
        SDL_UpdateTexture(t, nullptr, buf.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    void ensureWhite() {
        if (textures.count(kWhiteTexture)) return;
        Rgba8 px{255, 255, 255, 255};
        textures[kWhiteTexture] = Tex{upload(&px, 1, 1), true};
    }

    void drawQuad(const DrawQuad& q) {
        uint8_t a = to8(q.tint.a);
        if (a == 0 || q.dst.w <= 0 || q.dst.h <= 0) return;
        uint8_t r = to8(q.tint.r), g = to8(q.tint.g), b = to8(q.tint.b);
        bool rotated = std::fmod(std::fabs(q.rotation), 360.0f) > 1e-3f;
        SDL_FRect frect{q.dst.x, q.dst.y, q.dst.w, q.dst.h};
        TextureId id = q.texture;
        if (id == 0) {
            if (!rotated) {
                // At full alpha blending would change nothing, so the fill simply overwrites.
                SDL_SetRenderDrawBlendMode(renderer,
                                           a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, r, g, b, a);
                SDL_RenderFillRectF(renderer, &frect);
                return;
            }
            // SDL_RenderFillRectF cannot turn a rectangle, so a single white pixel is stretched
            // over it and gets its colour from the colour mod below.
            ensureWhite();
            id = kWhiteTexture;
        }
        auto it = textures.find(id);
        if (it == textures.end() || !it->second.tex) return;
        SDL_Texture* tex = it->second.tex;
        // Both mods stay on the texture between draws, so they are set each time; otherwise a quad
        // would inherit the tint of the last one that used the same texture.
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        if (rotated)
            SDL_RenderCopyExF(renderer, tex, nullptr, &frect, double(q.rotation), nullptr,
                              SDL_FLIP_NONE);
        else
            SDL_RenderCopyF(renderer, tex, nullptr, &frect);
    }

    void clearWith(const Color& c) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, to8(c.r), to8(c.g), to8(c.b), 255);
        SDL_RenderClear(renderer);
    }

    // Clearing is wasted when the first quad paints every pixel opaquely (a background).
    void clearUnlessCovered(const DrawList& list, int w, int h) {
        if (!list.quads.empty()) {
            const DrawQuad& q = list.quads.front();
            // The test errs towards clearing: any rotation other than exactly 0 fails it, even a
            // full turn. On an 800 x 600 output a quad at -10,-10 sized 820 x 620 passes if its
            // tint alpha rounds to 255.
            bool covers = q.rotation == 0 && q.dst.x <= 0 && q.dst.y <= 0 &&
                          q.dst.x + q.dst.w >= float(w) && q.dst.y + q.dst.h >= float(h) &&
                          to8(q.tint.a) == 255;
            auto it = textures.find(q.texture);
            if (covers && (q.texture == 0 || (it != textures.end() && it->second.opaque))) return;
        }
        clearWith(list.clear);
    }

    void drawRange(const DrawList& list, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) drawQuad(list.quads[i]);
    }

    void dropLayer() {
        if (layer) SDL_DestroyTexture(layer);
        layer = nullptr;
        layerValid = false;
        layerCount = 0;
    }

    // A new layer has undefined contents. dropLayer has already cleared layerValid by then, so
    // render fills the layer before copying it. False makes render draw without a layer.
    bool ensureLayer(int w, int h) {
        if (layer && layerW == w && layerH == h) return true;
        dropLayer();
        if (!SDL_RenderTargetSupported(renderer)) return false;
        layer =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer) return false;
        // The copy to the back buffer must replace every pixel, since the back buffer holds
        // nothing dependable after a present.
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
        layerW = w;
        layerH = h;
        return true;
    }

    // Draws the list into the back buffer; does not present.
    void render(const DrawList& list) {
        int w, h;
        outputSize(w, h);
        // Number of leading quads equal in both lists. It stays 0 when the clear colour changed,
        // because the layer was drawn over the old one.
        size_t common = 0;
        if (haveLast && list.clear == lastList.clear) {
            size_t n = std::min(list.quads.size(), lastList.quads.size());
            while (common < n && list.quads[common] == lastList.quads[common]) ++common;
        }
        if (layer && (layerW != w || layerH != h)) dropLayer();
        // A quad cannot be taken out of the layer again. With A B C D before and A B X D now,
        // common is 2: a layer holding three quads must be redrawn, one holding two is kept, and
        // one holding only A gets B added.
        if (layerCount > common) layerValid = false;
        if (!layerCache || common == 0 || !ensureLayer(w, h)) {
            layerValid = false;
            clearUnlessCovered(list, w, h);
            drawRange(list, 0, list.quads.size());
            return;
        }
        if (!layerValid) {
            SDL_SetRenderTarget(renderer, layer);
            clearUnlessCovered(list, w, h);
            drawRange(list, 0, common);
            layerCount = common;
            layerValid = true;
        } else if (layerCount < common) {
            SDL_SetRenderTarget(renderer, layer);
            drawRange(list, layerCount, common);
            layerCount = common;
        }
        // Back to the window before the copy. The direct path above relies on this too, as it
        // never sets a target itself.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, layer, nullptr, nullptr);
        drawRange(list, common, list.quads.size());
    }
};

GpuRenderer::GpuRenderer(SDL_Renderer* renderer, bool layerCache)
    : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    impl_->layerCache = layerCache;
}

GpuRenderer::~GpuRenderer() = default;

TextureId GpuRenderer::createTexture(const Bitmap& bitmap) {
    // The pixel count is checked because upload reads width * height pixels whatever the vector
    // holds. A result of 0 means failure, as handed out ids start at 1.
    if (bitmap.empty() || bitmap.pixels.size() < size_t(bitmap.width) * size_t(bitmap.height))
        return 0;
    Impl::Tex t;
    t.tex = impl_->upload(bitmap.pixels.data(), bitmap.width, bitmap.height);
    if (!t.tex) return 0;
    t.opaque =
        std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](Rgba8 p) { return p.a == 255; });
    TextureId id = impl_->nextId++;
    if (impl_->nextId == kWhiteTexture) impl_->nextId = 1;
    impl_->textures[id] = t;
    return id;
}

void GpuRenderer::destroyTexture(TextureId id) {
    auto it = impl_->textures.find(id);
    if (it == impl_->textures.end() || id == kWhiteTexture) return;
    SDL_DestroyTexture(it->second.tex);
    impl_->textures.erase(it);
    // The layer may still show the texture. lastList may still name its id, and drawQuad skips
    // quads whose texture is gone.
    impl_->layerValid = false;
}

void GpuRenderer::outputSize(int& w, int& h) const {
    impl_->outputSize(w, h);
}

void GpuRenderer::draw(const DrawList& list) {
    impl_->render(list);
    impl_->lastList = list;
    impl_->haveLast = true;
    SDL_RenderPresent(impl_->renderer);
}

void GpuRenderer::redraw() {
    // Here the list passed is lastList itself, so render finds all its quads in common, and with a
    // usable layer the whole frame ends up in it.
    if (impl_->haveLast) draw(impl_->lastList);
}

Bitmap GpuRenderer::readPixels() {
    // After a present the back buffer is undefined: draw the last frame again
    // without presenting it.
    if (impl_->haveLast) impl_->render(impl_->lastList);
    int w, h;
    impl_->outputSize(w, h);
    Bitmap out(w, h);
    if (out.empty()) return out;
    // RGBA32 means the bytes R, G, B, A in memory order on any byte order, not a packed word.
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                             out.width * 4) != 0) {
        log::error(std::string("renderer: cannot read pixels: ") + SDL_GetError());
        // A failed read gives an opaque black picture of the output's size.
        return Bitmap(out.width, out.height, Rgba8{0, 0, 0, 255});
    }
    for (Rgba8& p : out.pixels) p.a = 255;
    return out;
}

const char* GpuRenderer::name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

bool GpuRenderer::layerInUse() const {
    return impl_->layerValid;
}

}  // namespace engine::sdl::render

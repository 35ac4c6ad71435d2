#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/SdlWindow.h"
#include "engine/util/Log.h"

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace engine::sdl {

namespace {

uint8_t to8(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Texture pixels in SDL's native 32-bit layout, which its fast blitters expect.
uint32_t argb(Rgba8 p) {
    return uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
}

struct VariantKey {
    TextureId id = 0;
    int w = 0, h = 0;
    uint32_t tint = 0;  // packed like argb()
    bool operator==(const VariantKey&) const = default;
};

struct VariantKeyHash {
    size_t operator()(const VariantKey& k) const {
        size_t h = k.id;
        h = h * 1000003u ^ size_t(k.w);
        h = h * 1000003u ^ size_t(k.h);
        h = h * 1000003u ^ k.tint;
        return h;
    }
};

constexpr uint32_t kWhite = 0xFFFFFFFF;
// Internal texture for rotated solid fills; never handed out.
constexpr TextureId kWhiteTexture = 0xFFFFFFFFu;

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen target, owned
    SDL_Window* window = nullptr;    // not owned
    bool software = true;
    RendererOptions options;

    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::vector<Rgba8> pixels;  // kept on the software path to make variants from
        bool opaque = false;        // every pixel has alpha 255
    };
    std::unordered_map<TextureId, Tex> textures;
    TextureId nextId = 1;  // ids are never reused, so an equal quad means equal content

    struct Variant {
        SDL_Texture* tex = nullptr;
        size_t bytes = 0;
        std::list<VariantKey>::iterator lru;
    };
    std::unordered_map<VariantKey, Variant, VariantKeyHash> variants;
    std::list<VariantKey> lru;  // most recent first
    size_t variantBytes = 0;

    // The layer holds quads [0, layerCount) of lastList drawn over its clear.
    SDL_Texture* layer = nullptr;
    int layerW = 0, layerH = 0;
    size_t layerCount = 0;
    bool layerValid = false;
    DrawList lastList;
    bool haveLast = false;
    // The output shows lastList at drawnW x drawnH (software path, where it keeps its pixels).
    bool outputValid = false;
    int drawnW = 0, drawnH = 0;

    ~Impl() {
        for (auto& [k, v] : variants) SDL_DestroyTexture(v.tex);
        for (auto& [id, t] : textures) SDL_DestroyTexture(t.tex);
        if (layer) SDL_DestroyTexture(layer);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void outputSize(int& w, int& h) const {
        w = h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
            if (surface) {
                w = surface->w;
                h = surface->h;
            }
        }
    }

    uint32_t outputFormat() const {
        if (surface) return surface->format->format;
        if (software && window) {
            uint32_t f = SDL_GetWindowPixelFormat(window);
            if (f != SDL_PIXELFORMAT_UNKNOWN) return f;
        }
        return SDL_PIXELFORMAT_ARGB8888;
    }

    SDL_Texture* upload(const Rgba8* px, int w, int h, uint32_t tint) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            log::error(std::string("renderer: cannot create texture: ") + SDL_GetError());
            return nullptr;
        }
        std::vector<uint32_t> buf(size_t(w) * size_t(h));
        if (tint == kWhite) {
            for (size_t i = 0; i < buf.size(); ++i) buf[i] = argb(px[i]);
        } else {
            // Same rounding as SDL's own colour and alpha modulation, so both paths give the same
            // pixels.
            unsigned ta = tint >> 24, tr = tint >> 16 & 0xFF, tg = tint >> 8 & 0xFF,
                     tb = tint & 0xFF;
            for (size_t i = 0; i < buf.size(); ++i) {
                Rgba8 p = px[i];
                p.r = uint8_t(p.r * tr / 255);
                p.g = uint8_t(p.g * tg / 255);
                p.b = uint8_t(p.b * tb / 255);
                p.a = uint8_t(p.a * ta / 255);
                buf[i] = argb(p);
            }
        }
        SDL_UpdateTexture(t, nullptr, buf.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    void evictTo(size_t budget) {
        while (variantBytes > budget && !lru.empty()) {
            auto it = variants.find(lru.back());
            if (it != variants.end()) {
                SDL_DestroyTexture(it->second.tex);
                variantBytes -= it->second.bytes;
                variants.erase(it);
            }
            lru.pop_back();
        }
    }

    // A copy of the texture tinted and resized to w x h.
    SDL_Texture* variant(TextureId id, const Tex& base, int w, int h, uint32_t tint) {
        VariantKey key{id, w, h, tint};
        if (auto it = variants.find(key); it != variants.end()) {
            lru.splice(lru.begin(), lru, it->second.lru);
            return it->second.tex;
        }
        const Rgba8* src = base.pixels.data();
        std::vector<Rgba8> scaled;
        if (w != base.w || h != base.h) {
            scaled.resize(size_t(w) * size_t(h));
            stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(src), base.w, base.h,
                                       base.w * 4, reinterpret_cast<unsigned char*>(scaled.data()),
                                       w, h, w * 4, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                       STBIR_COLORSPACE_LINEAR, nullptr);
            src = scaled.data();
        }
        SDL_Texture* t = upload(src, w, h, tint);
        if (!t) return nullptr;
        size_t bytes = size_t(w) * size_t(h) * 4;
        // The budget grows with the output: a bigger screen draws bigger copies.
        int ow = 0, oh = 0;
        outputSize(ow, oh);
        size_t budget = std::max(options.variantBudgetBytes, size_t(ow) * size_t(oh) * 4 * 2);
        evictTo(budget > bytes ? budget - bytes : 0);
        lru.push_front(key);
        variants[key] = Variant{t, bytes, lru.begin()};
        variantBytes += bytes;
        return t;
    }

    void dropVariantsOf(TextureId id) {
        for (auto it = variants.begin(); it != variants.end();) {
            if (it->first.id == id) {
                SDL_DestroyTexture(it->second.tex);
                variantBytes -= it->second.bytes;
                lru.erase(it->second.lru);
                it = variants.erase(it);
            } else {
                ++it;
            }
        }
    }

    void dropLayer() {
        if (layer) SDL_DestroyTexture(layer);
        layer = nullptr;
        layerValid = false;
        layerCount = 0;
    }

    void ensureWhite() {
        if (textures.count(kWhiteTexture)) return;
        Rgba8 px{255, 255, 255, 255};
        Tex t;
        t.tex = upload(&px, 1, 1, kWhite);
        t.w = t.h = 1;
        t.pixels = {px};
        textures[kWhiteTexture] = std::move(t);
    }

    void drawQuad(const DrawQuad& q) {
        uint8_t a = to8(q.tint.a);
        if (a == 0 || q.dst.w <= 0 || q.dst.h <= 0) return;
        uint8_t r = to8(q.tint.r), g = to8(q.tint.g), b = to8(q.tint.b);
        uint32_t tint = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        bool rotated = std::fmod(std::fabs(q.rotation), 360.0f) > 1e-3f;

        // The software renderer works in whole pixels; round edges (not
        // origin and size) so that neighbouring quads neither gap nor overlap.
        int x0 = int(std::lround(q.dst.x)), y0 = int(std::lround(q.dst.y));
        int x1 = int(std::lround(q.dst.x + q.dst.w)), y1 = int(std::lround(q.dst.y + q.dst.h));
        SDL_Rect irect{x0, y0, x1 - x0, y1 - y0};
        SDL_FRect frect{q.dst.x, q.dst.y, q.dst.w, q.dst.h};
        if (software && (irect.w <= 0 || irect.h <= 0)) return;

        TextureId id = q.texture;
        if (id == 0) {
            if (!rotated) {
                SDL_SetRenderDrawBlendMode(renderer,
                                           a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, r, g, b, a);
                if (software)
                    SDL_RenderFillRect(renderer, &irect);
                else
                    SDL_RenderFillRectF(renderer, &frect);
                return;
            }
            ensureWhite();
            id = kWhiteTexture;
        }
        auto it = textures.find(id);
        if (it == textures.end() || !it->second.tex) return;
        Tex& base = it->second;

        SDL_Texture* tex = base.tex;
        if (software && options.preTint) {
            // SDL's modulating blitters are several times slower than its
            // plain ones, for alpha as much as for colour: bake both in.
            if (tint != kWhite || irect.w != base.w || irect.h != base.h) {
                tex = variant(id, base, irect.w, irect.h, tint);
                if (!tex) return;
            }
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            // Opaque pixels need no blending: a plain copy is much cheaper.
            bool copy = base.opaque && a == 255 && !rotated;
            SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetTextureColorMod(tex, r, g, b);
            SDL_SetTextureAlphaMod(tex, a);
        }

        if (software) {
            if (rotated)
                SDL_RenderCopyEx(renderer, tex, nullptr, &irect, double(q.rotation), nullptr,
                                 SDL_FLIP_NONE);
            else
                SDL_RenderCopy(renderer, tex, nullptr, &irect);
        } else {
            if (rotated)
                SDL_RenderCopyExF(renderer, tex, nullptr, &frect, double(q.rotation), nullptr,
                                  SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(renderer, tex, nullptr, &frect);
        }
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

    bool ensureLayer(int w, int h) {
        if (layer && layerW == w && layerH == h) return true;
        dropLayer();
        if (!SDL_RenderTargetSupported(renderer)) return false;
        layer = SDL_CreateTexture(renderer, outputFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer) return false;
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
        layerW = w;
        layerH = h;
        return true;
    }

    // The pixels a quad can touch, with a pixel of margin for rounding.
    SDL_Rect bounds(const DrawQuad& q) const {
        if (std::fmod(std::fabs(q.rotation), 360.0f) > 1e-3f) {
            float cx = q.dst.x + q.dst.w * 0.5f, cy = q.dst.y + q.dst.h * 0.5f;
            float r = std::sqrt(q.dst.w * q.dst.w + q.dst.h * q.dst.h) * 0.5f + 2;
            return SDL_Rect{int(std::floor(cx - r)), int(std::floor(cy - r)),
                            int(std::ceil(2 * r)) + 1, int(std::ceil(2 * r)) + 1};
        }
        int x0 = int(std::lround(q.dst.x)) - 1, y0 = int(std::lround(q.dst.y)) - 1;
        int x1 = int(std::lround(q.dst.x + q.dst.w)) + 1,
            y1 = int(std::lround(q.dst.y + q.dst.h)) + 1;
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }

    // Regions that differ between the last list and this one; false when
    // the change is too large for partial redrawing to pay.
    bool damage(const DrawList& list, int w, int h, std::vector<SDL_Rect>& out) const {
        const SDL_Rect screen{0, 0, w, h};
        long long area = 0;
        auto add = [&](SDL_Rect r) {
            SDL_Rect c;
            if (!SDL_IntersectRect(&r, &screen, &c)) return;
            // Merge with whatever it overlaps, until nothing does.
            for (bool merged = true; merged;) {
                merged = false;
                for (size_t i = 0; i < out.size(); ++i) {
                    if (SDL_HasIntersection(&out[i], &c)) {
                        SDL_UnionRect(&out[i], &c, &c);
                        out.erase(out.begin() + long(i));
                        merged = true;
                        break;
                    }
                }
            }
            out.push_back(c);
            if (out.size() > 8) {
                SDL_Rect u = out[0];
                for (const SDL_Rect& o : out) SDL_UnionRect(&u, &o, &u);
                out = {u};
            }
        };
        const auto& a = lastList.quads;
        const auto& b = list.quads;
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
            if (i < a.size()) add(bounds(a[i]));
            if (i < b.size()) add(bounds(b[i]));
        }
        for (const SDL_Rect& r : out) area += (long long)r.w * r.h;
        return area * 5 < (long long)w * h * 2;
    }

    void redrawRegion(const DrawList& list, const SDL_Rect& region) {
        SDL_RenderSetClipRect(renderer, &region);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, to8(list.clear.r), to8(list.clear.g), to8(list.clear.b),
                               255);
        SDL_RenderFillRect(renderer, &region);
        for (const DrawQuad& q : list.quads) {
            SDL_Rect b = bounds(q);
            if (SDL_HasIntersection(&b, &region)) drawQuad(q);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    // Draws the list into the current output; does not present.
    void render(const DrawList& list) {
        int w, h;
        outputSize(w, h);
        size_t common = 0;
        if (haveLast && list.clear == lastList.clear) {
            size_t n = std::min(list.quads.size(), lastList.quads.size());
            while (common < n && list.quads[common] == lastList.quads[common]) ++common;
        }
        if (layer && (layerW != w || layerH != h)) dropLayer();
        if (layerCount > common) layerValid = false;

        // On the software path the output still holds the last frame: redraw
        // only where something changed. Exact, because every blit there is
        // unscaled and clipping cuts it at whole pixels.
        bool outputIntact =
            haveLast && outputValid && w == drawnW && h == drawnH && list.clear == lastList.clear;
        std::vector<SDL_Rect> regions;
        if (software && options.preTint && options.damage && outputIntact &&
            damage(list, w, h, regions)) {
            for (const SDL_Rect& r : regions) redrawRegion(list, r);
            return;
        }
        drawnW = w;
        drawnH = h;

        if (!options.layerCache || common == 0 || !ensureLayer(w, h)) {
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
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, layer, nullptr, nullptr);
        drawRange(list, common, list.quads.size());
    }
};

SdlRenderer::SdlRenderer(int width, int height, RendererOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->software = true;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGB888);
    if (!impl_->surface)
        throw std::runtime_error(std::string("off-screen surface: ") + SDL_GetError());
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer)
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    software_ = true;
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software,
                         RendererOptions options)
    : impl_(std::make_unique<Impl>()), software_(software) {
    impl_->options = options;
    impl_->window = window;
    impl_->renderer = renderer;
    impl_->software = software;
}

SdlRenderer::~SdlRenderer() = default;

TextureId SdlRenderer::createTexture(const Bitmap& bitmap) {
    if (bitmap.empty() || bitmap.pixels.size() < size_t(bitmap.width) * size_t(bitmap.height))
        return 0;
    Impl::Tex t;
    t.w = bitmap.width;
    t.h = bitmap.height;
    t.tex = impl_->upload(bitmap.pixels.data(), t.w, t.h, kWhite);
    if (!t.tex) return 0;
    t.opaque =
        std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](Rgba8 p) { return p.a == 255; });
    if (impl_->software && impl_->options.preTint) t.pixels = bitmap.pixels;
    TextureId id = impl_->nextId++;
    if (impl_->nextId == kWhiteTexture) impl_->nextId = 1;
    impl_->textures[id] = std::move(t);
    return id;
}

void SdlRenderer::destroyTexture(TextureId id) {
    auto it = impl_->textures.find(id);
    if (it == impl_->textures.end() || id == kWhiteTexture) return;
    impl_->dropVariantsOf(id);
    SDL_DestroyTexture(it->second.tex);
    impl_->textures.erase(it);
    // The layer and the output may show it; an id is never reused, but a
    // list still naming a destroyed texture must not keep showing it.
    impl_->layerValid = false;
    impl_->outputValid = false;
}

int SdlRenderer::outputWidth() const {
    int w, h;
    impl_->outputSize(w, h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w, h;
    impl_->outputSize(w, h);
    return h;
}

void SdlRenderer::draw(const DrawList& list) {
    impl_->render(list);
    impl_->lastList = list;
    impl_->haveLast = true;
    impl_->outputValid = true;
    if (impl_->window)
        SDL_RenderPresent(impl_->renderer);
    else
        SDL_RenderFlush(impl_->renderer);
}

void SdlRenderer::redraw() {
    impl_->outputValid = false;
    if (impl_->haveLast) draw(impl_->lastList);
}

Bitmap SdlRenderer::readPixels() {
    // After a present the back buffer of an accelerated renderer is undefined:
    // draw the last frame again without presenting it.
    if (impl_->window && !impl_->software && impl_->haveLast) impl_->render(impl_->lastList);
    Bitmap out(outputWidth(), outputHeight());
    if (out.empty()) return out;
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                             out.width * 4) != 0) {
        log::error(std::string("renderer: cannot read pixels: ") + SDL_GetError());
        return Bitmap(out.width, out.height, Rgba8{0, 0, 0, 255});
    }
    for (Rgba8& p : out.pixels) p.a = 255;
    return out;
}

const char* SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

size_t SdlRenderer::variantCount() const {
    return impl_->variants.size();
}
bool SdlRenderer::layerInUse() const {
    return impl_->layerValid;
}

std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height, RendererOptions options) {
    return std::make_unique<SdlRenderer>(width, height, options);
}

namespace {

bool envIs(const char* name, std::initializer_list<const char*> values) {
    const char* v = std::getenv(name);
    if (!v) return false;
    for (const char* want : values)
        if (SDL_strcasecmp(v, want) == 0) return true;
    return false;
}

// An X server that is Xvfb serving our DISPLAY.
bool underXvfb() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    std::string want = display;
    if (auto dot = want.find('.', want.find(':')); dot != std::string::npos) want.resize(dot);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0]))) continue;
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name != "Xvfb") continue;
        std::ifstream cmd(entry.path() / "cmdline", std::ios::binary);
        std::string arg;
        while (std::getline(cmd, arg, '\0'))
            if (arg == want) return true;
    }
    return false;
}

// True when the current OpenGL context is a CPU rasteriser (llvmpipe and friends).
bool softwareGl() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* s = getString(0x1F01);  // GL_RENDERER
    if (!s) return false;
    std::string name(reinterpret_cast<const char*>(s));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> makeWindowRenderer(SdlWindow& window, bool vsync,
                                                RendererOptions options) {
    SDL_Window* win = window.handle();
    if (!win) throw std::runtime_error("window renderer: no window");
    bool wantSoftware = envIs("SDL_FRAMEBUFFER_ACCELERATION", {"0", "false"}) ||
                        envIs("SDL_RENDER_DRIVER", {"software"});
    std::string reason = wantSoftware ? "asked for by the environment" : "";
    if (!wantSoftware && underXvfb()) {
        wantSoftware = true;
        reason = "running under Xvfb";
    }
    SDL_Renderer* r = nullptr;
    bool software = false;
    if (!wantSoftware) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        r = SDL_CreateRenderer(win, -1,
                               SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        SDL_RendererInfo info{};
        if (r && SDL_GetRendererInfo(r, &info) == 0) {
            std::string name = info.name ? info.name : "";
            if (info.flags & SDL_RENDERER_SOFTWARE) {
                software = true;
            } else if (name.rfind("opengl", 0) == 0 && softwareGl()) {
                SDL_DestroyRenderer(r);
                r = nullptr;
                wantSoftware = true;
                reason = "OpenGL is a software rasteriser";
            }
        } else if (!r) {
            wantSoftware = true;
            reason = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    if (wantSoftware) {
        // The window framebuffer must not go through OpenGL either.
        if (!std::getenv("SDL_FRAMEBUFFER_ACCELERATION"))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!r) throw std::runtime_error(std::string("window renderer: ") + SDL_GetError());
    auto renderer = std::make_unique<SdlRenderer>(win, r, software, options);
    log::info(std::string("renderer: ") + renderer->driverName() +
              (reason.empty() ? "" : " (" + reason + ")"));
    return renderer;
}

}  // namespace engine::sdl

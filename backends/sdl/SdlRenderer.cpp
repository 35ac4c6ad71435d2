/*
 * Draws lists to a window or an off-screen image, through a GpuRenderer or, in software, a pixman
 * compositor; the public methods forward to whichever of the two exists. A software frame for a
 * window passes through attachSurface(), which settles the target, the compositor, which reports
 * the changed regions, and present(), which pushes them to the window. The `intact` flag links
 * frames: it is cleared when the output is replaced or redraw() is called, and set after a list is
 * drawn. makeWindowRenderer() picks the path once and logs why if it is software.
 */
#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/sdl/render/Compositor.h"
#include "backends/sdl/render/GpuRenderer.h"
#include "backends/sdl/render/RendererChoice.h"
#include "engine/util/Log.h"

namespace engine::sdl {

using namespace render;

namespace {

// The options' variants are the compositor's pictures: preTint decides whether they are kept, and
// the two budgets become their limits.
CompositorOptions compositorOptions(const RendererOptions& o) {
    CompositorOptions c;
    c.keepPictures = o.preTint;
    c.mergeStacks = o.mergeStacks;
    c.layer = o.layerCache;
    c.damage = o.damage;
    c.pictureBytes = o.variantBudgetBytes;
    c.pictureCount = o.variantBudgetCount;
    return c;
}

// The pixman format of a surface format the compositor can draw into directly.
bool drawableFormat(uint32_t sdlFormat, pixman_format_code_t& format, ChannelOrder& order) {
    switch (sdlFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            // The x8 formats make pixman ignore the top byte, so alpha in the surface plays no
            // part.
            format = PIXMAN_x8r8g8b8;
            order = ChannelOrder::Argb;
            return true;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            format = PIXMAN_x8b8g8r8;
            order = ChannelOrder::Abgr;
            return true;
        case SDL_PIXELFORMAT_RGB565:
            format = PIXMAN_r5g6b5;
            // Red sits in the high bits here too, so this pairs with the Argb order.
            order = ChannelOrder::Argb;
            return true;
        default:
            return false;
    }
}

}  // namespace

struct SdlRenderer::Impl {
    // Software: the compositor draws into `view` (the window surface's own
    // pixels) or into `own` (the off-screen output, or a window surface in a
    // format pixman does not draw, converted when presenting).
    std::unique_ptr<Compositor> compositor;
    // The compositor is built with this order, so it must not change afterwards; a surface in
    // another order is served through `own`.
    ChannelOrder order = ChannelOrder::Argb;
    PixImage own;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // the window's; SDL owns it
    // Compared with the surface's current pixels, to notice a new buffer even behind the same
    // surface pointer.
    void* surfacePixels = nullptr;
    // Borrows the surface's pixels, so it is good only as long as they are.
    PixImage view;
    bool intact = false;  // the output still shows the compositor's last list
    std::vector<IntRect> changed;

    // Accelerated.
    std::unique_ptr<GpuRenderer> gpu;

    // At most one of the two is set; null means that making the image failed.
    pixman_image_t* target() const { return view ? view.get() : own.get(); }

    void outputSize(int& w, int& h) const {
        w = h = 0;
        if (gpu) {
            gpu->outputSize(w, h);
        } else if (window) {
            // Asks SDL rather than the target, so a resized window reports its new size before the
            // next draw has attached to it.
            if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
                w = s->w;
                h = s->h;
            }
        } else if (own) {
            w = widthOf(own.get());
            h = heightOf(own.get());
        }
    }

    // The window's surface is remade when the window changes size: draw into the current one.
    bool attachSurface() {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s) {
            log::error(std::string("renderer: no window surface: ") + SDL_GetError());
            return false;
        }
        pixman_image_t* t = target();
        // Same surface, buffer and size: the target stays, and so does `intact`.
        if (s == surface && s->pixels == surfacePixels && t && widthOf(t) == s->w &&
            heightOf(t) == s->h)
            return true;
        surface = s;
        surfacePixels = s->pixels;
        // The new pixels do not hold the last list, so the next draw must not build on them.
        intact = false;
        pixman_format_code_t format;
        ChannelOrder o;
        // Drawing directly needs the compositor's channel order, pixels usable without locking,
        // and a pitch of whole 32-bit words, as pixman requires; a pitch of 202 would fail.
        // Otherwise the compositor draws into `own`.
        if (drawableFormat(s->format->format, format, o) && o == order && !SDL_MUSTLOCK(s) &&
            s->pitch % 4 == 0) {
            // It has to go: present() takes a set `own` as the sign that pixels need converting.
            own.reset();
            view.reset(pixman_image_create_bits(format, s->w, s->h,
                                                static_cast<uint32_t*>(s->pixels), s->pitch));
        } else {
            view.reset();
            own = makeImage(pictureFormat(order, true), s->w, s->h);
        }
        return target() != nullptr;
    }

    void present() {
        if (!window || changed.empty()) return;
        std::vector<SDL_Rect> rects;
        for (const IntRect& r : changed) rects.push_back({r.x, r.y, r.w, r.h});
        if (own) {
            // Converted into the window's format, changed regions only.
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
                pixman_image_get_data(own.get()), widthOf(own.get()), heightOf(own.get()), 32,
                pixman_image_get_stride(own.get()),
                order == ChannelOrder::Argb ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGR888);
            if (!src) return;
            for (SDL_Rect& r : rects) {
                // The blit writes the clipped rectangle back into its destination argument, so it
                // gets a copy and r stays as it was for the window update.
                SDL_Rect d = r;
                SDL_BlitSurface(src, &r, surface, &d);
            }
            // Frees only the wrapper; the pixels belong to `own`.
            SDL_FreeSurface(src);
        }
        SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::SdlRenderer(int width, int height, RendererOptions options)
    : impl_(std::make_unique<Impl>()) {
    // A zero or negative side becomes 1 here, whereas resizeOutput() refuses it.
    impl_->own =
        makeImage(pictureFormat(impl_->order, true), std::max(1, width), std::max(1, height));
    if (!impl_->own) throw std::runtime_error("off-screen output: out of memory");
    impl_->compositor = std::make_unique<Compositor>(impl_->order, compositorOptions(options));
}

SdlRenderer::~SdlRenderer() = default;

TextureId SdlRenderer::createTexture(const Bitmap& bitmap) {
    if (impl_->gpu) return impl_->gpu->createTexture(bitmap);
    return impl_->compositor->createTexture(bitmap);
}

void SdlRenderer::destroyTexture(TextureId id) {
    if (impl_->gpu)
        impl_->gpu->destroyTexture(id);
    else
        impl_->compositor->destroyTexture(id);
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

bool SdlRenderer::resizeOutput(int width, int height) {
    // Only the off-screen output can be resized; a window's size comes from its surface. On
    // failure the old image stays in use.
    if (impl_->gpu || impl_->window || !impl_->own || width <= 0 || height <= 0) return false;
    PixImage image = makeImage(pictureFormat(impl_->order, true), width, height);
    if (!image) return false;
    impl_->own = std::move(image);
    impl_->intact = false;
    return true;
}

void SdlRenderer::draw(const DrawList& list) {
    if (impl_->gpu) {
        impl_->gpu->draw(list);
        return;
    }
    // Without a surface the frame is skipped, and the compositor's last list remains the earlier
    // one.
    if (impl_->window && !impl_->attachSurface()) return;
    // The compositor must see `intact` as the previous frame left it, so it is set only
    // afterwards.
    impl_->compositor->draw(list, impl_->target(), impl_->intact, impl_->changed);
    impl_->intact = true;
    impl_->present();
}

void SdlRenderer::redraw() {
    if (impl_->gpu) {
        impl_->gpu->redraw();
        return;
    }
    // Tells the compositor not to rely on what the output shows. If no list is kept, nothing is
    // drawn now, but the next draw still starts afresh.
    impl_->intact = false;
    if (const DrawList* last = impl_->compositor->lastList()) draw(*last);
}

Bitmap SdlRenderer::readPixels() {
    if (impl_->gpu) return impl_->gpu->readPixels();
    // Reads the image drawn into, not the screen; the bitmap is empty if there is none.
    pixman_image_t* t = impl_->target();
    return t ? readOpaque(t) : Bitmap{};
}

bool SdlRenderer::software() const {
    return !impl_->gpu;
}

const char* SdlRenderer::driverName() const {
    return impl_->gpu ? impl_->gpu->name() : "software";
}

size_t SdlRenderer::variantCount() const {
    return impl_->compositor ? impl_->compositor->pictureCount() : 0;
}

bool SdlRenderer::layerInUse() const {
    return impl_->gpu ? impl_->gpu->layerInUse() : impl_->compositor->layerInUse();
}

size_t SdlRenderer::memoryBytes() const {
    // With the GPU there is no compositor, and the result is 0. A `view` is not counted, as its
    // pixels are SDL's.
    const Compositor* c = impl_->compositor.get();
    if (!c) return 0;
    return c->textureBytes() + c->pictureBytes() + c->layerBytes() +
           (impl_->own ? bytesOf(impl_->own.get()) : 0);
}

size_t SdlRenderer::redrawnPixels() const {
    size_t n = 0;
    // Regions of 10 x 10 and 20 x 5 give 200. The GPU path does not fill the list, so there it
    // stays 0.
    for (const IntRect& r : impl_->changed) n += size_t(r.w) * size_t(r.h);
    return n;
}

std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height, RendererOptions options) {
    return std::make_unique<SdlRenderer>(width, height, options);
}

std::unique_ptr<SdlRenderer> makeWindowRenderer(SDL_Window* window, bool vsync,
                                                RendererOptions options) {
    if (!window) throw std::runtime_error("window renderer: no window");
    auto impl = std::make_unique<SdlRenderer::Impl>();
    // Empty means the GPU is worth trying. Each check that fails puts its reason here, for the log
    // line at the end.
    std::string reason = softwareReasonBeforeTrying();
    if (reason.empty()) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_Renderer* r = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        SDL_RendererInfo info{};
        if (!r) {
            reason = std::string("no accelerated renderer: ") + SDL_GetError();
        } else if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
            reason = "SDL offers only its own software renderer";
        } else if (std::string(info.name ? info.name : "").rfind("opengl", 0) == 0 &&
                   isSoftwareRasteriser(currentGlRenderer())) {
            // Asked only of drivers whose name starts with "opengl", "opengles2" included, since
            // the GL renderer's name says nothing about others.
            reason = "OpenGL is a software rasteriser";
        } else {
            impl->gpu = std::make_unique<GpuRenderer>(r, options.layerCache);
            // The GpuRenderer has r now; null keeps the clean-up below from destroying it.
            r = nullptr;
        }
        // A rejected renderer must go before the window surface is fetched, as SDL does not let a
        // window use both.
        if (r) SDL_DestroyRenderer(r);
    }
    if (!impl->gpu) {
        // The window surface must not go through OpenGL either.
        if (!std::getenv("SDL_FRAMEBUFFER_ACCELERATION"))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl->window = window;
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s) throw std::runtime_error(std::string("window surface: ") + SDL_GetError());
        pixman_format_code_t format;
        // The first surface sets the order for the whole run. In an unsupported format, Argb is
        // used and attachSurface() arranges the conversion.
        if (!drawableFormat(s->format->format, format, impl->order))
            impl->order = ChannelOrder::Argb;
        impl->compositor = std::make_unique<Compositor>(impl->order, compositorOptions(options));
        if (!impl->attachSurface()) throw std::runtime_error("window surface: out of memory");
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(std::move(impl)));
    log::info(std::string("renderer: ") + renderer->driverName() +
              (reason.empty() ? "" : " (" + reason + ")"));
    return renderer;
}

}  // namespace engine::sdl

#pragma once
// The engine's Renderer on an SDL_Renderer, either on a window or off-screen
// into a software surface (headless captures, benchmarks).
//
// Two tricks keep the software path cheap, because it blends every pixel on
// the CPU:
// - Tinted or resized draws use cached copies of the texture that are
//   already tinted (colour and alpha) and resized to the quad's pixel size,
//   so every blit is an unscaled, unmodulated one: SDL's modulating blitters
//   cost several times more per pixel, even for alpha alone. Opaque textures
//   are copied without blending. The cache is an LRU bounded in bytes.
// - The leading part of the draw list that did not change since the last
//   frame is kept drawn in a layer texture; the next frame copies the layer
//   and draws only the rest. Costs at most one extra full-screen copy on the
//   frame after a change.
// - On the software path the output keeps its pixels between frames, so
//   when little changed only the changed regions are drawn again (clipped).
// An accelerated renderer tints and scales on the GPU and only uses the layer.
#include <memory>

#include "engine/gfx/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine::sdl {

class SdlWindow;

struct RendererOptions {
    bool preTint = true;     // software path: cached tinted/resized copies
    bool layerCache = true;  // keep the unchanged leading part in a layer
    bool damage = true;      // software path: redraw only the regions that changed
    // At least this much for cached copies; more on outputs larger than two of these.
    size_t variantBudgetBytes = size_t(8) << 20;
};

class SdlRenderer : public Renderer {
public:
    // Off-screen, width x height, on SDL's software renderer. Needs no video
    // driver. Throws std::runtime_error when SDL cannot make the surface.
    SdlRenderer(int width, int height, RendererOptions options = {});
    // On a window; takes ownership of an SDL_Renderer made for it.
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software,
                RendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId createTexture(const Bitmap& bitmap) override;
    void destroyTexture(TextureId id) override;
    int outputWidth() const override;
    int outputHeight() const override;
    void draw(const DrawList& list) override;
    Bitmap readPixels() override;

    // Draws the last list again (after the window was exposed).
    void redraw();
    bool software() const { return software_; }
    // "software", "opengl", ... as SDL names the renderer.
    const char* driverName() const;
    // Counters for tests and benchmarks.
    size_t variantCount() const;
    bool layerInUse() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool software_ = true;
};

// The off-screen renderer headless runs use.
std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height,
                                                RendererOptions options = {});

// A renderer for the window. Chooses SDL's software renderer when
// SDL_FRAMEBUFFER_ACCELERATION=0 (or SDL_RENDER_DRIVER=software) is set, or
// when the only OpenGL available is a software rasteriser (as under Xvfb,
// where llvmpipe burns many threads for nothing); otherwise lets SDL choose.
// vsync asks for presents synchronised to the display (accelerated only).
std::unique_ptr<SdlRenderer> makeWindowRenderer(SdlWindow& window, bool vsync = false,
                                                RendererOptions options = {});

}  // namespace engine::sdl

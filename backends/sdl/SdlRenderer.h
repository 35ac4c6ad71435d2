#pragma once
// The engine's Renderer for the SDL backend: either the software compositor
// (render/Compositor.h) drawing into an off-screen image (headless captures,
// benchmarks) or straight into the window's surface, or an accelerated SDL
// renderer on the window (render/GpuRenderer.h).
//
// The software output is opaque and in the output's own pixel format, so
// presenting copies nothing but the regions that changed.
#include <cstddef>
#include <memory>

#include "engine/gfx/Renderer.h"

struct SDL_Window;

namespace engine::sdl {

struct RendererOptions {
    bool preTint = true;     // software: keep tinted copies, merged stacks, half-size levels
    bool layerCache = true;  // keep the unchanged leading part of the list in a layer
    bool damage = true;      // software: redraw only the regions that changed
    // Bounds of the kept pictures; the byte bound grows to one output's worth.
    size_t variantBudgetBytes = size_t(8) << 20;
    size_t variantBudgetCount = 512;
    bool mergeStacks = true;  // software: quads stacked on one rectangle blended as one
};

class SdlRenderer : public Renderer {
public:
    // Off-screen, width x height, in software. Needs no video driver. Throws
    // std::runtime_error when the image cannot be made.
    SdlRenderer(int width, int height, RendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId createTexture(const Bitmap& bitmap) override;
    void destroyTexture(TextureId id) override;
    int outputWidth() const override;
    int outputHeight() const override;
    // The off-screen output only; a window's size is the window's.
    bool resizeOutput(int width, int height) override;
    void draw(const DrawList& list) override;
    Bitmap readPixels() override;

    // Draws the last list again, all of it (after the window was exposed).
    void redraw();
    bool software() const;
    // "software", "opengl", ... as SDL names the renderer.
    const char* driverName() const;
    // Counters for tests and benchmarks: pictures kept, whether the layer is
    // valid, bytes held (textures, pictures, layer, own output image), and
    // how many output pixels the last draw drew again (software).
    size_t variantCount() const;
    bool layerInUse() const;
    size_t memoryBytes() const;
    size_t redrawnPixels() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    friend std::unique_ptr<SdlRenderer> makeWindowRenderer(SDL_Window*, bool, RendererOptions);
    std::unique_ptr<Impl> impl_;
};

// The off-screen renderer headless runs use.
std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height,
                                                RendererOptions options = {});

// A renderer for the window. Draws in software when the environment asks for
// it (SDL_FRAMEBUFFER_ACCELERATION=0, SDL_RENDER_DRIVER=software), when
// there is no GPU device, or when the only OpenGL is a CPU rasteriser;
// otherwise lets SDL choose an accelerated one. vsync asks for presents
// synchronised to the display (accelerated only). Throws std::runtime_error
// when neither can draw on the window.
std::unique_ptr<SdlRenderer> makeWindowRenderer(SDL_Window* window, bool vsync = false,
                                                RendererOptions options = {});

}  // namespace engine::sdl

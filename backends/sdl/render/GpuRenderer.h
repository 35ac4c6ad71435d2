#pragma once
// The window drawn by an accelerated SDL_Renderer (OpenGL and the like): the
// GPU tints, scales and blends, so every quad is a plain textured draw. The
// unchanged leading part of the list is kept drawn in a layer texture, which
// costs at most one extra full-screen copy on the frame after a change.
#include <memory>

#include "engine/gfx/Renderer.h"

struct SDL_Renderer;

namespace engine::sdl::render {

class GpuRenderer {
public:
    // Takes ownership of the renderer.
    GpuRenderer(SDL_Renderer* renderer, bool layerCache);
    ~GpuRenderer();
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    TextureId createTexture(const Bitmap& bitmap);
    void destroyTexture(TextureId id);
    void outputSize(int& w, int& h) const;
    // Draws and presents.
    void draw(const DrawList& list);
    void redraw();
    Bitmap readPixels();
    const char* name() const;
    bool layerInUse() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl::render

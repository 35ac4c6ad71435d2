#pragma once
// The textures of the software compositor: each bitmap premultiplied once, in
// the output's channel order, opaque ones without alpha. Ids are never
// reused, so an equal quad in two frames means equal pixels.
#include <cstddef>
#include <unordered_map>

#include "backends/sdl/render/PixImage.h"
#include "engine/gfx/Renderer.h"

namespace engine::sdl::render {

struct Texture {
    PixImage image;
    int width = 0, height = 0;
    bool opaque = false;   // every pixel has alpha 255
    bool uniform = false;  // every pixel is the same (a sliced panel's stretched middle)
};

class TextureStore {
public:
    explicit TextureStore(ChannelOrder order) : order_(order) {}

    // 0 when the bitmap is empty or memory runs out.
    TextureId add(const Bitmap& bitmap);
    bool remove(TextureId id);
    const Texture* find(TextureId id) const {
        auto it = textures_.find(id);
        return it == textures_.end() ? nullptr : &it->second;
    }
    ChannelOrder order() const { return order_; }
    size_t bytes() const { return bytes_; }

private:
    ChannelOrder order_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    size_t bytes_ = 0;
};

}  // namespace engine::sdl::render

#pragma once
// Pictures made from textures and kept for the frames that draw them again:
// a texture tinted by a colour, a stack of textures with their tints merged
// into one, and half-size levels of either for drawing much smaller. All
// are at the textures' own size (or an exact half of it): quads of changing
// size draw them through a scaling transform, so no frame makes a resized
// copy.
//
// The cache is bounded by count and by bytes (least recently used go first),
// and what the current frame cannot show is dropped at each sweep.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "backends/sdl/render/PixImage.h"
#include "engine/gfx/Renderer.h"

namespace engine::sdl::render {

// What a picture is made of: up to kMaxLayers textures, each multiplied by
// an opaque colour (0xRRGGBB), stacked bottom first, halved `level` times.
struct PictureKey {
    static constexpr size_t kMaxLayers = 4;
    std::array<TextureId, kMaxLayers> ids{};
    std::array<uint32_t, kMaxLayers> tints{};
    uint8_t layers = 0;
    uint8_t level = 0;
    bool operator==(const PictureKey&) const = default;
    bool uses(TextureId id) const;
};

struct PictureKeyHash {
    size_t operator()(const PictureKey& k) const;
};

class PictureCache {
public:
    struct Limits {
        size_t bytes = size_t(8) << 20;
        size_t count = 512;
    };
    explicit PictureCache(Limits limits) : limits_(limits) {}
    void setLimits(Limits limits);

    // The picture, or null. Finding one counts as a use.
    pixman_image_t* find(const PictureKey& key);
    // Keeps the picture and returns it; older ones go while over the limits.
    pixman_image_t* add(const PictureKey& key, PixImage picture);
    // Marks the picture as shown by the current frame, if it is kept.
    void touch(const PictureKey& key);

    // Sweeps: pictures neither found nor touched since the last sweep go.
    void sweep();
    // Forgets every picture made from the texture.
    void dropTexture(TextureId id);
    void clear();

    size_t count() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        PixImage picture;
        size_t bytes = 0;
        bool used = true;
        std::list<PictureKey>::iterator lru;
    };
    void erase(std::unordered_map<PictureKey, Entry, PictureKeyHash>::iterator it);
    void trim(size_t extraBytes);

    Limits limits_;
    std::unordered_map<PictureKey, Entry, PictureKeyHash> entries_;
    std::list<PictureKey> lru_;  // most recent first
    size_t bytes_ = 0;
};

}  // namespace engine::sdl::render

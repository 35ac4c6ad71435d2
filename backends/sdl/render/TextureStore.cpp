/*
 * Turns bitmaps into premultiplied images under rising ids, with a byte total that adding and
 * removing adjust by the image's own size.
 */
#include "backends/sdl/render/TextureStore.h"

#include <algorithm>

namespace engine::sdl::render {

TextureId TextureStore::add(const Bitmap& bitmap) {
    if (bitmap.empty() || bitmap.pixels.size() < size_t(bitmap.width) * size_t(bitmap.height))
        return 0;
    Texture t;
    t.width = bitmap.width;
    t.height = bitmap.height;
    t.opaque =
        std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](Rgba8 p) { return p.a == 255; });
    const Rgba8 first = bitmap.pixels.front();
    t.uniform = std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [&](Rgba8 p) {
        return p.r == first.r && p.g == first.g && p.b == first.b && p.a == first.a;
    });
    t.image = premultipliedImage(bitmap, order_, t.opaque);
    // Returning before the total and nextId_ change means a failed add leaves the store as it was.
    if (!t.image) return 0;
    bytes_ += bytesOf(t.image.get());
    TextureId id = nextId_++;
    textures_.emplace(id, std::move(t));
    return id;
}

bool TextureStore::remove(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return false;
    // The size must be read before the erase, which releases the image.
    bytes_ -= bytesOf(it->second.image.get());
    textures_.erase(it);
    return true;
}

}  // namespace engine::sdl::render

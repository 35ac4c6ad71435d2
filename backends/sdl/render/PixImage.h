#pragma once
// Owning handles of pixman images and the pixel layouts the software
// compositor keeps. Every image it holds is premultiplied; an image whose
// pixels are all opaque is kept in a format without alpha, which lets pixman
// copy it instead of blending it.
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/gfx/Bitmap.h"

namespace engine::sdl::render {

struct PixUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixImage = std::unique_ptr<pixman_image_t, PixUnref>;

// The order of the colour channels in a 32-bit pixel of the output. Pictures
// are kept in the same order, so that compositing never converts.
enum class ChannelOrder { Argb, Abgr };

pixman_format_code_t pictureFormat(ChannelOrder order, bool opaque);

// A transparent (or black) image that owns its pixels; null when out of memory.
PixImage makeImage(pixman_format_code_t format, int width, int height);

// The bitmap premultiplied; in the opaque format when every pixel is opaque.
PixImage premultipliedImage(const Bitmap& bitmap, ChannelOrder order, bool opaque);

// The image at half its width and height (rounded up), each pixel the mean
// of the 2 x 2 it stands for. Same format.
PixImage halfSize(pixman_image_t* image);

// A solid colour for pixman, from straight 8-bit channels.
PixImage solidImage(Rgba8 colour);

inline int widthOf(pixman_image_t* image) {
    return pixman_image_get_width(image);
}
inline int heightOf(pixman_image_t* image) {
    return pixman_image_get_height(image);
}
inline size_t bytesOf(pixman_image_t* image) {
    return size_t(pixman_image_get_stride(image)) * size_t(pixman_image_get_height(image));
}

// The pixels of an opaque image as RGBA (alpha 255).
Bitmap readOpaque(pixman_image_t* image);

}  // namespace engine::sdl::render

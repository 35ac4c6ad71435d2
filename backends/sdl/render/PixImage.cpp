/*
 * Makes and converts the 32-bit pixman images used for drawing. Bitmaps with straight alpha become
 * premultiplied images in the chosen channel order, which halfSize can shrink and solidImage
 * matches for plain colours. readOpaque goes the other way and copies an image into an RGBA
 * bitmap.
 */
#include "backends/sdl/render/PixImage.h"

#include <algorithm>
#include <bit>

namespace engine::sdl::render {

namespace {

// c * a / 255, rounded to nearest.
inline uint32_t mul255(uint32_t c, uint32_t a) {
    // Avoids a division: c 200 and a 128 give t = 25728, then (25728 + 100) >> 8 = 100, where the
    // exact value is 100.39.
    uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

pixman_format_code_t pictureFormat(ChannelOrder order, bool opaque) {
    // The x formats tell pixman to ignore the top byte and treat the pixels as opaque.
    if (order == ChannelOrder::Argb) return opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
    return opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8;
}

PixImage makeImage(pixman_format_code_t format, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Given no buffer, pixman allocates a zeroed one, frees it with the image and picks the stride
    // itself.
    return PixImage(pixman_image_create_bits(format, width, height, nullptr, 0));
}

PixImage premultipliedImage(const Bitmap& bitmap, ChannelOrder order, bool opaque) {
    PixImage image = makeImage(pictureFormat(order, opaque), bitmap.width, bitmap.height);
    if (!image) return nullptr;
    auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(image.get()));
    const int stride = pixman_image_get_stride(image.get());
    const bool argb = order == ChannelOrder::Argb;
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are found by the stride, which is in bytes and may exceed width * 4.
        auto* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * size_t(stride));
        const Rgba8* src = &bitmap.pixels[size_t(y) * size_t(bitmap.width)];
        for (int x = 0; x < bitmap.width; ++x) {
            Rgba8 p = src[x];
            // With `opaque` set the bitmap's own alpha is ignored and the colours stay unscaled.
            uint32_t a = opaque ? 255 : p.a;
            uint32_t r = mul255(p.r, a), g = mul255(p.g, a), b = mul255(p.b, a);
            row[x] = argb ? (a << 24 | r << 16 | g << 8 | b) : (a << 24 | b << 16 | g << 8 | r);
        }
    }
    return image;
}

PixImage halfSize(pixman_image_t* image) {
    const int w = widthOf(image), h = heightOf(image);
    // Odd sizes round up and the last column or row counts twice: width 5 gives 3, and the third
    // pixel reads column 4 for both x0 and x1.
    const int hw = (w + 1) / 2, hh = (h + 1) / 2;
    PixImage half = makeImage(pixman_image_get_format(image), hw, hh);
    if (!half) return nullptr;
    const auto* src = reinterpret_cast<const uint8_t*>(pixman_image_get_data(image));
    auto* dst = reinterpret_cast<uint8_t*>(pixman_image_get_data(half.get()));
    const size_t ss = size_t(pixman_image_get_stride(image));
    const size_t ds = size_t(pixman_image_get_stride(half.get()));
    for (int y = 0; y < hh; ++y) {
        const uint8_t* r0 = src + size_t(2 * y) * ss;
        const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * ss;
        uint8_t* out = dst + size_t(y) * ds;
        for (int x = 0; x < hw; ++x) {
            const size_t x0 = size_t(2 * x) * 4, x1 = size_t(std::min(2 * x + 1, w - 1)) * 4;
            // Averaging byte by byte works for either channel order. As colours are premultiplied,
            // clear pixels add no colour of their own. The + 2 rounds: 255, 255, 0, 0 gives 512 >>
            // 2 = 128.
            for (size_t c = 0; c < 4; ++c)
                out[size_t(x) * 4 + c] =
                    uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) >> 2);
        }
    }
    return half;
}

PixImage solidImage(Rgba8 c) {
    // pixman takes premultiplied 16-bit channels; 257 maps 255 to exactly 65535.
    auto premul16 = [&](uint8_t v) { return uint16_t(mul255(v, c.a) * 257); };
    pixman_color_t colour{premul16(c.r), premul16(c.g), premul16(c.b), uint16_t(c.a * 257)};
    return PixImage(pixman_image_create_solid_fill(&colour));
}

Bitmap readOpaque(pixman_image_t* image) {
    Bitmap out(widthOf(image), heightOf(image));
    if (out.empty()) return out;
    // RGBA bytes in memory, whatever the byte order.
    constexpr pixman_format_code_t rgba =
        std::endian::native == std::endian::little ? PIXMAN_a8b8g8r8 : PIXMAN_r8g8b8a8;
    // The view writes straight into out.pixels and does not own them.
    PixImage view(pixman_image_create_bits(rgba, out.width, out.height,
                                           reinterpret_cast<uint32_t*>(out.pixels.data()),
                                           out.width * 4));
    if (!view) return out;
    pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, view.get(), 0, 0, 0, 0, 0, 0, out.width,
                             out.height);
    for (Rgba8& p : out.pixels) p.a = 255;
    return out;
}

}  // namespace engine::sdl::render

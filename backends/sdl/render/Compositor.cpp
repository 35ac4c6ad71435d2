#include "backends/sdl/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl::render {

namespace {

uint8_t to8(float v) {
    // Clamped before the conversion so that it cannot wrap, and rounded to nearest: 0.5 gives
    // 127.5 and becomes 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Alpha is left out on purpose: it is applied through a mask while compositing, so a quad that
// fades keeps using one tinted picture.
uint32_t packRgb(Rgba8 c) {
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

bool isWhite(Rgba8 c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

Rgba8 tintOf(const DrawQuad& q) {
    return {to8(q.tint.r), to8(q.tint.g), to8(q.tint.b), to8(q.tint.a)};
}

pixman_color_t premultiplied16(Rgba8 c) {
    // pixman takes 16-bit colours already multiplied by alpha. The factor 257 spreads 0..255 over
    // 0..65535: a channel of 200 at alpha 128 gives 100, stored as 25700.
    auto p = [&](uint8_t v) { return uint16_t((v * c.a + 127) / 255 * 257); };
    return {p(c.r), p(c.g), p(c.b), uint16_t(c.a * 257)};
}

pixman_box32_t boxOf(const IntRect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// A copy of the picture with each channel multiplied by the opaque colour.
PixImage tintCopy(pixman_image_t* src, Rgba8 tint) {
    // The copy keeps the source's format, so a picture with or without alpha stays so. Null is
    // returned if either image cannot be made.
    PixImage out = makeImage(pixman_image_get_format(src), widthOf(src), heightOf(src));
    PixImage mask = solidImage({tint.r, tint.g, tint.b, 255});
    if (!out || !mask) return nullptr;
    // A mask with component alpha multiplies each channel by its own value.
    pixman_image_set_component_alpha(mask.get(), 1);
    pixman_image_composite32(PIXMAN_OP_SRC, src, mask.get(), out.get(), 0, 0, 0, 0, 0, 0,
                             widthOf(src), heightOf(src));
    return out;
}

constexpr int kMaxLevel = 4;
// Damage up to this share of the output is redrawn region by region: clipped,
// each pixel costs what it costs in a full redraw, so only a nearly full
// output is cheaper drawn whole (which also rebuilds the layer, a pass of its own).
constexpr double kFullShare = 0.75;
// Regions drawn again under a settled veil make its image when they cover this share of the
// output: making it costs about two passes over the output.
constexpr double kUnderShare = 0.25;

}  // namespace

Compositor::Compositor(ChannelOrder order, CompositorOptions options)
    : options_(options),
      textures_(order),
      pictures_({options.pictureBytes, std::max<size_t>(16, options.pictureCount)}) {
    // Merged stacks live in the picture store, so merging cannot be on when pictures are not kept.
    if (!options_.keepPictures) options_.mergeStacks = false;
}

void Compositor::destroyTexture(TextureId id) {
    if (!textures_.remove(id)) return;
    pictures_.dropTexture(id);
    // Where the output or the layer shows it, it must go, even if a list still
    // names it (an id is never reused); textures no quad shows change nothing.
    for (size_t i = 0; i < last_.quads.size(); ++i) {
        if (last_.quads[i].texture != id) continue;
        if (i < layerCount_) layerValid_ = false;
        gone_.push_back(quadBounds(last_.quads[i]));
        if (i < underList_.quads.size()) goneUnder_.push_back(quadBounds(last_.quads[i]));
    }
}

// Stacks: a run of quads on the same rectangle, turned alike, up to the
// picture key's layer count. Runs are cut from the start of the list, so a
// stack is the same in two lists that agree up to it.
size_t Compositor::groupEnd(const DrawList& list, size_t i) const {
    // The result is at least i + 1, which is what lets the loops over groups advance.
    size_t j = i + 1;
    if (!options_.mergeStacks) return j;
    const DrawQuad& q = list.quads[i];
    // The length limit also bounds the index that merged and touchPictures use to fill a key's
    // arrays.
    while (j < list.quads.size() && j - i < PictureKey::kMaxLayers && list.quads[j].dst == q.dst &&
           list.quads[j].rotation == q.rotation)
        ++j;
    return j;
}

// Moves an index back to the start of the stack it falls in. If a stack covers quads 3 to 6 and
// the lists first differ at 5, the answer is 3, so the stack is drawn again whole. An index at the
// end of the list stays there.
size_t Compositor::groupStart(const DrawList& list, size_t i) const {
    if (!options_.mergeStacks) return i;
    for (size_t g = 0, n = list.quads.size(); g < n;) {
        size_t e = groupEnd(list, g);
        if (i < e) return g;
        g = e;
    }
    return list.quads.size();
}

// A stack merges when every quad is a texture of one size drawn opaquely
// (their alphas would not multiply alike once merged).
bool Compositor::mergeable(const DrawList& list, size_t from, size_t to) const {
    if (to - from < 2) return false;
    const Texture* first = nullptr;
    for (size_t i = from; i < to; ++i) {
        const DrawQuad& q = list.quads[i];
        const Texture* t = q.texture ? textures_.find(q.texture) : nullptr;
        // Alpha is judged after rounding to 8 bits, so 0.999 still counts as opaque. Plain fills
        // and textures that are gone also prevent merging.
        if (!t || to8(q.tint.a) != 255) return false;
        if (!first) first = t;
        if (t->width != first->width || t->height != first->height) return false;
    }
    return true;
}

// `from` should be the start of a group; starting inside a stack would cut the runs differently
// from the other walks over the list.
void Compositor::drawRange(const DrawList& list, size_t from, size_t to, pixman_image_t* dst) {
    for (size_t g = from; g < to;) {
        size_t e = groupEnd(list, g);
        drawGroup(list, g, e, dst);
        g = e;
    }
}

void Compositor::drawGroup(const DrawList& list, size_t from, size_t to, pixman_image_t* dst) {
    if (mergeable(list, from, to)) {
        Source s = merged(list, from, to);
        composite(s, list.quads[from], 255, dst);
        return;
    }
    for (size_t i = from; i < to; ++i) {
        if (size_t end = fillRun(list, i, to, dst); end > i) {
            i = end - 1;
            continue;
        }
        drawQuad(list.quads[i], dst);
    }
}

// Fills of one rectangle, one over the other (two backdrops dimming the screen): their
// colours blended together first, so the pixels are blended once instead of once each.
size_t Compositor::fillRun(const DrawList& list, size_t from, size_t to, pixman_image_t* dst) {
    size_t end = from;
    while (end < to && list.quads[end].texture == 0 && !isRotated(list.quads[end]) &&
           list.quads[end].dst == list.quads[from].dst)
        ++end;
    if (end - from < 2) return from;
    pixman_color_t c = premultiplied16(tintOf(list.quads[from]));
    for (size_t i = from + 1; i < end; ++i) {
        const pixman_color_t top = premultiplied16(tintOf(list.quads[i]));
        const auto over = [&](uint16_t a, uint16_t b) {
            return uint16_t(a + (uint32_t(b) * (65535u - top.alpha) + 32767u) / 65535u);
        };
        c = {over(top.red, c.red), over(top.green, c.green), over(top.blue, c.blue),
             over(top.alpha, c.alpha)};
    }
    fillBox(list.quads[from], c, dst);
    return end;
}

bool Compositor::fillBox(const DrawQuad& q, const pixman_color_t& colour, pixman_image_t* dst) {
    if (isRotated(q)) return false;
    // pixman fills opaque boxes without clipping them to the image.
    IntRect p = pixelRect(q.dst).intersection({0, 0, widthOf(dst), heightOf(dst)});
    if (p.empty() || colour.alpha == 0) return true;
    pixman_box32_t box = boxOf(p);
    pixman_image_fill_boxes(colour.alpha == 65535 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, dst, &colour, 1,
                            &box);
    return true;
}

void Compositor::drawQuad(const DrawQuad& q, pixman_image_t* dst) {
    Rgba8 tint = tintOf(q);
    if (tint.a == 0 || q.dst.w <= 0 || q.dst.h <= 0) return;
    if (q.texture == 0) {
        fill(q, tint, dst);
        return;
    }
    const Texture* t = textures_.find(q.texture);
    if (!t) return;
    if (stretchedUniform(q, *t, tint, dst)) return;
    Source s = tinted(q.texture, *t, tint);
    composite(s, q, tint.a, dst);
}

// A picture of one colour stretched, untinted and upright: filtering gives
// every pixel that colour (its weights sum to one, the edges are padded), so
// a solid fill of its premultiplied pixel blends exactly the same, without
// sampling the picture for each output pixel.
bool Compositor::stretchedUniform(const DrawQuad& q, const Texture& t, Rgba8 tint,
                                  pixman_image_t* dst) {
    if (!t.uniform || !isWhite(tint) || tint.a != 255 || isRotated(q)) return false;
    IntRect box = pixelRect(q.dst);
    // At its own size it is a plain copy already; made smaller it may be drawn
    // from a half-size level, whose odd edges are blended with nothing.
    if (box.w < t.width || box.h < t.height ||
        (std::abs(box.w - t.width) <= 1 && std::abs(box.h - t.height) <= 1))
        return false;
    box = box.intersection({0, 0, widthOf(dst), heightOf(dst)});
    if (box.empty()) return true;
    const uint32_t p = *pixman_image_get_data(t.image.get());
    const uint32_t a = t.opaque ? 255 : p >> 24;
    const auto wide = [](uint32_t v) { return uint16_t((v & 0xff) * 257); };
    // The channels' places follow the picture's order; the output has the same.
    pixman_color_t c = textures_.order() == ChannelOrder::Argb
                           ? pixman_color_t{wide(p >> 16), wide(p >> 8), wide(p), wide(a)}
                           : pixman_color_t{wide(p), wide(p >> 8), wide(p >> 16), wide(a)};
    pixman_box32_t b = boxOf(box);
    pixman_image_fill_boxes(a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, dst, &c, 1, &b);
    return true;
}

void Compositor::fill(const DrawQuad& q, Rgba8 colour, pixman_image_t* dst) {
    if (fillBox(q, premultiplied16(colour), dst)) return;
    // A turned fill: two anti-aliased triangles.
    const double a = double(q.rotation) * std::numbers::pi / 180.0;
    const double cs = std::cos(a), sn = std::sin(a);
    const double cx = q.dst.x + q.dst.w * 0.5, cy = q.dst.y + q.dst.h * 0.5;
    const double hw = q.dst.w * 0.5, hh = q.dst.h * 0.5;
    pixman_point_fixed_t p[4];
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0], y = corners[i][1];
        p[i] = {pixman_double_to_fixed(cx + cs * x - sn * y),
                pixman_double_to_fixed(cy + sn * x + cs * y)};
    }
    pixman_triangle_t tris[2] = {{p[0], p[1], p[2]}, {p[0], p[2], p[3]}};
    PixImage solid = solidImage(colour);
    if (solid)
        pixman_composite_triangles(PIXMAN_OP_OVER, solid.get(), dst, PIXMAN_a8, 0, 0, 0, 0, 2,
                                   tris);
}

Compositor::Source Compositor::tinted(TextureId id, const Texture& t, Rgba8 tint) {
    Source s;
    s.key.ids[0] = id;
    s.key.tints[0] = packRgb(tint);
    s.key.layers = 1;
    s.cacheable = options_.keepPictures;
    // White changes nothing, so the texture's own image is used without a copy. The key is filled
    // in regardless, because level stores the halved pictures under it.
    if (isWhite(tint)) {
        s.image = t.image.get();
        return s;
    }
    if (options_.keepPictures) {
        s.image = pictures_.find(s.key);
        if (!s.image) s.image = pictures_.add(s.key, tintCopy(t.image.get(), tint));
        if (s.image) return s;
    }
    // Reached when pictures are not kept or the store gave none back. The copy then lives in
    // `owned` for this one draw, and composite makes no half-size levels from it.
    s.cacheable = false;
    s.owned = tintCopy(t.image.get(), tint);
    s.image = s.owned.get();
    return s;
}

// Call only for a range that mergeable accepted: the textures are used here without a null check.
// The key lists the quads from bottom to top, since their order changes the result.
Compositor::Source Compositor::merged(const DrawList& list, size_t from, size_t to) {
    Source s;
    s.cacheable = true;
    for (size_t i = from; i < to; ++i) {
        s.key.ids[i - from] = list.quads[i].texture;
        s.key.tints[i - from] = packRgb(tintOf(list.quads[i]));
    }
    s.key.layers = uint8_t(to - from);
    if ((s.image = pictures_.find(s.key))) return s;
    const Texture* first = textures_.find(list.quads[from].texture);
    // Blended at the textures' size rather than the quads', so the same stack can be reused when
    // it moves or is drawn at another size.
    PixImage out = makeImage(pictureFormat(textures_.order(), false), first->width, first->height);
    if (!out) return s;
    for (size_t i = from; i < to; ++i) {
        const Texture* t = textures_.find(list.quads[i].texture);
        Rgba8 tint = tintOf(list.quads[i]);
        PixImage copy = isWhite(tint) ? nullptr : tintCopy(t->image.get(), tint);
        pixman_image_composite32(PIXMAN_OP_OVER, copy ? copy.get() : t->image.get(), nullptr,
                                 out.get(), 0, 0, 0, 0, 0, 0, t->width, t->height);
    }
    // The store takes ownership; s.image only borrows the picture.
    s.image = pictures_.add(s.key, std::move(out));
    return s;
}

// The picture halved `n` times, made from the level above it when missing.
pixman_image_t* Compositor::level(Source& src, int n) {
    if (n == 0) return src.image;
    PictureKey key = src.key;
    key.level = uint8_t(n);
    if (pixman_image_t* p = pictures_.find(key)) return p;
    // Recursion fills in the missing steps: asking for level 3 first makes 1 and 2, and each is
    // stored for later draws.
    pixman_image_t* above = level(src, n - 1);
    if (!above) return nullptr;
    return pictures_.add(key, halfSize(above));
}

pixman_image_t* Compositor::alphaMask(uint8_t alpha) {
    // Made on first use and kept. Only the alpha of this solid image matters, as component alpha
    // is not set on it.
    PixImage& m = alphaMasks_[alpha];
    if (!m) m = solidImage({0, 0, 0, alpha});
    return m.get();
}

void Compositor::composite(Source& src, const DrawQuad& q, uint8_t alpha, pixman_image_t* dst) {
    pixman_image_t* img = src.image;
    if (!img) return;
    int sw = widthOf(img), sh = heightOf(img);
    pixman_image_t* mask = alpha < 255 ? alphaMask(alpha) : nullptr;
    const bool turned = isRotated(q);
    IntRect box = pixelRect(q.dst);
    if (!turned && box.empty()) return;
    // Upright quads are measured by their whole-pixel box, turned ones by their exact size, as
    // their edges are anti-aliased anyway.
    const double w = turned ? q.dst.w : box.w, h = turned ? q.dst.h : box.h;

    // Much smaller: from a half-size level, so that filtering does not skip pixels.
    if (src.cacheable) {
        int n = 0;
        // Goes down a level only while both sides stay at least as large as drawn. A 100x100
        // picture drawn at 20x20 has levels of 50, 25 and 13, so it stops at n = 2 and 25 is
        // scaled to 20.
        while (n < kMaxLevel && ((sw - 1) >> (n + 1)) + 1 >= w && ((sh - 1) >> (n + 1)) + 1 >= h)
            ++n;
        if (n > 0) {
            if (pixman_image_t* l = level(src, n)) {
                img = l;
                sw = widthOf(img);
                sh = heightOf(img);
            }
        }
    }

    // At its own size, or a pixel more or less (the layout's rounding): drawn
    // unscaled, in parts that repeat or skip the middle row or column, so the
    // edges stay crisp and no pixel is filtered.
    if (!turned && std::abs(box.w - sw) <= 1 && std::abs(box.h - sh) <= 1) {
        // With a picture 10 wide and a box of 11, dx is 1 and mx is 5: the left part copies
        // columns 0 to 4 and the right part 4 to 9, so column 4 appears twice. With a box of 9 the
        // right part starts at column 6 and column 5 is skipped. Rows work alike, and a side that
        // matches exactly is not split.
        const int dx = box.w - sw, dy = box.h - sh;
        const int mx = dx ? sw / 2 : sw, my = dy ? sh / 2 : sh;
        for (int py = 0; py < (dy ? 2 : 1); ++py)
            for (int px = 0; px < (dx ? 2 : 1); ++px) {
                const int sx = px ? mx - dx : 0, sy = py ? my - dy : 0;
                const int ox = px ? mx : 0, oy = py ? my : 0;
                const int pw = px ? box.w - mx : mx, ph = py ? box.h - my : my;
                pixman_image_composite32(PIXMAN_OP_OVER, img, mask, dst, sx, sy, 0, 0, box.x + ox,
                                         box.y + oy, pw, ph);
            }
        return;
    }

    // The transform takes output pixels (source coordinates equal output
    // coordinates here) to the picture's pixels.
    pixman_f_transform f{};
    // Repeating the border pixels keeps the filter from mixing transparency into the edges of an
    // upright quad.
    pixman_repeat_t repeat = PIXMAN_REPEAT_PAD;
    if (!turned) {
        // With box.x = 100, w = 50 and sw = 100, the output column 110 maps to (110 - 100) * 2 =
        // 20 in the picture.
        const double sx = sw / w, sy = sh / h;
        f.m[0][0] = sx;
        f.m[0][2] = -box.x * sx;
        f.m[1][1] = sy;
        f.m[1][2] = -box.y * sy;
    } else {
        const double a = double(q.rotation) * std::numbers::pi / 180.0;
        const double cs = std::cos(a), sn = std::sin(a);
        const double cx = q.dst.x + w * 0.5, cy = q.dst.y + h * 0.5;
        const double sx = sw / w, sy = sh / h;
        // This is the inverse of the rotation: an output point is taken relative to the centre,
        // turned back, shifted by half the size to the top left corner, and scaled to the picture.
        f.m[0][0] = sx * cs;
        f.m[0][1] = sx * sn;
        f.m[0][2] = sx * (-cs * cx - sn * cy + w * 0.5);
        f.m[1][0] = -sy * sn;
        f.m[1][1] = sy * cs;
        f.m[1][2] = sy * (sn * cx - cs * cy + h * 0.5);
        // Half the extent of the turned rectangle: 100x40 at 90 degrees gives ex = 20 and ey = 50.
        // The box is then rounded outwards so that partly covered border pixels are included.
        const double ex = (std::fabs(cs) * w + std::fabs(sn) * h) * 0.5,
                     ey = (std::fabs(sn) * w + std::fabs(cs) * h) * 0.5;
        const int x0 = int(std::floor(cx - ex)), y0 = int(std::floor(cy - ey));
        box = {x0, y0, int(std::ceil(cx + ex)) - x0, int(std::ceil(cy + ey)) - y0};
        // Outside the picture is transparent: the edges come out anti-aliased.
        repeat = PIXMAN_REPEAT_NONE;
    }
    f.m[2][2] = 1;
    pixman_transform_t t;
    // The conversion fails if a value does not fit pixman's fixed-point format; the quad is then
    // left out.
    if (!pixman_transform_from_pixman_f_transform(&t, &f)) return;
    pixman_image_set_transform(img, &t);
    pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(img, repeat);
    pixman_image_composite32(PIXMAN_OP_OVER, img, mask, dst, box.x, box.y, 0, 0, box.x, box.y,
                             box.w, box.h);
    // Pictures are shared: leave each untransformed.
    pixman_image_set_transform(img, nullptr);
    // The unscaled path above sets none of these itself, so it depends on finding every picture in
    // this state.
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(img, PIXMAN_REPEAT_NONE);
}

bool Compositor::coversOpaquely(const DrawQuad& q, const IntRect& area) const {
    // A turned quad is refused even if it happens to cover the area, as its edges are blended.
    if (isRotated(q) || to8(q.tint.a) != 255) return false;
    if (q.texture) {
        const Texture* t = textures_.find(q.texture);
        if (!t || !t->opaque) return false;
    }
    IntRect p = pixelRect(q.dst);
    // The intersection equals the area only if the quad contains all of it.
    return p.intersection(area) == area;
}

// Clearing is wasted where the first quad paints every pixel opaquely (a background).
void Compositor::clearUnless(const DrawList& list, const IntRect& area, pixman_image_t* dst) {
    if (!list.quads.empty() && coversOpaquely(list.quads.front(), area)) return;
    Color c = list.clear;
    // The clear colour's own alpha is replaced by 255, which keeps the output opaque.
    pixman_color_t colour = premultiplied16({to8(c.r), to8(c.g), to8(c.b), 255});
    pixman_box32_t box = boxOf(area);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &colour, 1, &box);
}

void Compositor::redrawRegion(const DrawList& list, const IntRect& region, Veil veil, bool under,
                              pixman_image_t* target) {
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, region.x, region.y, unsigned(region.w), unsigned(region.h));
    pixman_image_set_clip_region32(target, &clip);
    size_t from = 0;
    if (under) {
        pixman_image_composite32(PIXMAN_OP_SRC, under_.get(), nullptr, target, region.x, region.y,
                                 0, 0, region.x, region.y, region.w, region.h);
        from = veil.end;
    } else if (layerValid_) {
        pixman_image_composite32(PIXMAN_OP_SRC, layer_.get(), nullptr, target, region.x, region.y,
                                 0, 0, region.x, region.y, region.w, region.h);
        from = layerCount_;
    } else {
        clearUnless(list, region, target);
    }
    for (size_t g = from, n = list.quads.size(); g < n;) {
        size_t e = groupEnd(list, g);
        if (quadBounds(list.quads[g]).intersects(region)) drawGroup(list, g, e, target);
        g = e;
    }
    pixman_image_set_clip_region32(target, nullptr);
    pixman_region32_fini(&clip);
}

bool Compositor::ensureLayer(int w, int h) {
    // An image of the right size is kept along with its contents and layerValid_. A false result
    // makes draw paint straight onto the target.
    if (layer_ && widthOf(layer_.get()) == w && heightOf(layer_.get()) == h) return true;
    dropLayer();
    layer_ = makeImage(pictureFormat(textures_.order(), true), w, h);
    return layer_ != nullptr;
}

void Compositor::dropLayer() {
    layer_.reset();
    layerValid_ = false;
    layerCount_ = 0;
}

Compositor::Veil Compositor::findVeil(const DrawList& list, int w, int h) const {
    const IntRect all{0, 0, w, h};
    auto veils = [&](const DrawQuad& q) {
        const uint8_t a = to8(q.tint.a);
        return q.texture == 0 && !isRotated(q) && a > 0 && a < 255 &&
               pixelRect(q.dst).intersection(all) == all;
    };
    Veil v;
    for (size_t g = 0, n = list.quads.size(); g < n;) {
        const size_t e = groupEnd(list, g);
        if (std::all_of(list.quads.begin() + long(g), list.quads.begin() + long(e), veils)) {
            if (v.empty()) v.start = g;
            v.end = e;
        } else if (!v.empty()) {
            break;
        }
        g = e;
    }
    return v;
}

bool Compositor::underCurrent(const DrawList& list, Veil veil, int w, int h) const {
    return !veil.empty() && underValid_ && goneUnder_.empty() && widthOf(under_.get()) == w &&
           heightOf(under_.get()) == h && underList_.clear == list.clear &&
           underList_.quads.size() == veil.end &&
           std::equal(underList_.quads.begin(), underList_.quads.end(), list.quads.begin());
}

void Compositor::dropUnder() {
    under_.reset();
    underList_.quads.clear();
    underValid_ = false;
    goneUnder_.clear();
}

bool Compositor::updateUnder(const DrawList& list, Veil veil, bool make, int w, int h) {
    if (veil.empty()) {
        dropUnder();
        return false;
    }
    const auto upTo = list.quads.begin() + long(veil.end);
    const bool sized = under_ && widthOf(under_.get()) == w && heightOf(under_.get()) == h;
    if (underCurrent(list, veil, w, h)) return true;
    if (underValid_ && sized && underList_.clear == list.clear) {
        DrawList now{list.clear, {list.quads.begin(), upTo}};
        std::vector<IntRect> regions;
        if (damageRegions(underList_, now, w, h, goneUnder_, regions, kFullShare)) {
            for (const IntRect& r : regions) redrawRegion(now, r, Veil{}, false, under_.get());
            underList_ = std::move(now);
            goneUnder_.clear();
            return true;
        }
    }
    underValid_ = false;
    goneUnder_.clear();
    const bool settled = haveLast_ && last_.clear == list.clear && last_.quads.size() >= veil.end &&
                         std::equal(list.quads.begin(), upTo, last_.quads.begin());
    if (!make || !settled) {
        under_.reset();
        return false;
    }
    if (!sized) under_ = makeImage(pictureFormat(textures_.order(), true), w, h);
    if (!under_) return false;
    // Drawn as a full redraw draws it: from the layer, which ends at the veil at the latest.
    size_t from = 0;
    if (layerValid_) {
        pixman_image_composite32(PIXMAN_OP_SRC, layer_.get(), nullptr, under_.get(), 0, 0, 0, 0, 0,
                                 0, w, h);
        from = layerCount_;
    } else {
        clearUnless(list, {0, 0, w, h}, under_.get());
    }
    drawRange(list, from, veil.end, under_.get());
    underList_ = DrawList{list.clear, {list.quads.begin(), upTo}};
    underValid_ = true;
    return true;
}

// Marks every picture the list shows, at each level it may be drawn from.
void Compositor::touchPictures(const DrawList& list) {
    auto touchLevels = [&](PictureKey key) {
        for (int n = 0; n <= kMaxLevel; ++n) {
            key.level = uint8_t(n);
            pictures_.touch(key);
        }
    };
    for (size_t g = 0, n = list.quads.size(); g < n;) {
        size_t e = groupEnd(list, g);
        if (mergeable(list, g, e)) {
            // These keys have to be built exactly as merged and tinted build them, or pictures
            // still on show would go unmarked.
            PictureKey key;
            for (size_t i = g; i < e; ++i) {
                key.ids[i - g] = list.quads[i].texture;
                key.tints[i - g] = packRgb(tintOf(list.quads[i]));
            }
            key.layers = uint8_t(e - g);
            touchLevels(key);
        } else {
            for (size_t i = g; i < e; ++i) {
                PictureKey key;
                key.ids[0] = list.quads[i].texture;
                key.tints[0] = packRgb(tintOf(list.quads[i]));
                key.layers = 1;
                touchLevels(key);
            }
        }
        g = e;
    }
}

void Compositor::draw(const DrawList& list, pixman_image_t* target, bool intact,
                      std::vector<IntRect>& changed) {
    changed.clear();
    const int w = widthOf(target), h = heightOf(target);
    if (w != drawnW_ || h != drawnH_)
        pictures_.setLimits({std::max(options_.pictureBytes, size_t(w) * size_t(h) * 4),
                             std::max<size_t>(16, options_.pictureCount)});

    size_t common = 0;
    if (haveLast_ && list.clear == last_.clear) {
        size_t n = std::min(list.quads.size(), last_.quads.size());
        while (common < n && list.quads[common] == last_.quads[common]) ++common;
        common = groupStart(list, common);  // whole stacks only
    }
    if (layer_ && (widthOf(layer_.get()) != w || heightOf(layer_.get()) != h)) dropLayer();
    // The layer ends where a veil starts: what lies under the veil is kept in its own image.
    const Veil veil = findVeil(list, w, h);
    const size_t keep = veil.empty() ? common : std::min(common, veil.start);
    if (layerCount_ > keep) layerValid_ = false;
    veilUsed_ = false;

    const bool sameSize = w == drawnW_ && h == drawnH_;
    const bool outputIntact = intact && haveLast_ && list.clear == last_.clear && sameSize;
    std::vector<IntRect> regions;
    if (options_.damage && outputIntact &&
        damageRegions(last_, list, w, h, gone_, regions, kFullShare)) {
        long long area = 0;
        for (const IntRect& r : regions) area += (long long)r.w * r.h;
        veilUsed_ =
            options_.layer && updateUnder(list, veil, double(area) >= kUnderShare * w * h, w, h);
        for (const IntRect& r : regions) redrawRegion(list, r, veil, veilUsed_, target);
        changed = regions;
    } else {
        drawnW_ = w;
        drawnH_ = h;
        const IntRect all{0, 0, w, h};
        // With what lies under the veil kept as it is, the layer is not needed.
        if (options_.layer && underCurrent(list, veil, w, h)) {
            veilUsed_ = true;
        } else if (!options_.layer || keep == 0 || !ensureLayer(w, h)) {
            layerValid_ = false;
        } else {
            if (!layerValid_) {
                clearUnless(list, all, layer_.get());
                drawRange(list, 0, keep, layer_.get());
                layerCount_ = keep;
                layerValid_ = true;
            } else if (layerCount_ < keep) {
                drawRange(list, layerCount_, keep, layer_.get());
                layerCount_ = keep;
            }
        }
        // The last list drawn again on an output of a new size (the window resized) is
        // followed by the list laid out for it: nothing is kept for that one frame.
        veilUsed_ = veilUsed_ || (options_.layer && updateUnder(list, veil, sameSize, w, h));
        if (veilUsed_) {
            pixman_image_composite32(PIXMAN_OP_SRC, under_.get(), nullptr, target, 0, 0, 0, 0, 0, 0,
                                     w, h);
            drawRange(list, veil.end, list.quads.size(), target);
        } else if (layerValid_) {
            pixman_image_composite32(PIXMAN_OP_SRC, layer_.get(), nullptr, target, 0, 0, 0, 0, 0, 0,
                                     w, h);
            drawRange(list, layerCount_, list.quads.size(), target);
        } else {
            clearUnless(list, all, target);
            drawRange(list, 0, list.quads.size(), target);
        }
        changed.push_back(all);
    }
    last_ = list;
    haveLast_ = true;
    gone_.clear();
    if (++draws_ % 64 == 0) {
        touchPictures(list);
        pictures_.sweep();
    }
}

}  // namespace engine::sdl::render

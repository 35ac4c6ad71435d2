#pragma once
// The software compositor: draws the engine's quad lists with pixman onto an
// opaque image in the output's own pixel format, premultiplied throughout.
//
// What keeps it cheap, since every blended pixel costs CPU:
// - Quads of another size or turned are drawn through a scaling (and
//   rotating) transform with bilinear filtering; only a quad drawn at less
//   than half size takes a half-size level of its picture, made once.
// - An alpha-only tint is a solid mask; a colour tint draws a tinted copy of
//   the texture, made once per colour and kept in the picture cache.
// - Quads stacked on the same rectangle (a gem's shadow, body and gloss) are
//   merged once into one picture and blended as one.
// - A picture of one colour stretched (a sliced panel's middle) is a solid
//   fill of that colour, not a filtered scaling.
// - The output keeps its pixels between frames: unless nearly all of it
//   changed, only the regions that differ from the last list are drawn again
//   (clipped).
// - The leading part of the list that did not change since the last frame is
//   kept drawn in a layer image: a full redraw copies it and draws the rest.
// - Under a veil (translucent fills over the whole output, dimming what lies
//   under a card) that has settled, everything up to the veil is kept drawn,
//   veil included, in an image of its own, brought up to date region by region
//   like the output. A frame copies from it and draws only what is above the
//   veil: a score counting up on the card, or the window uncovered, does not
//   blend the dimmed screen under it again.
#include <array>
#include <cstddef>
#include <vector>

#include "backends/sdl/render/PictureCache.h"
#include "backends/sdl/render/PixImage.h"
#include "backends/sdl/render/TextureStore.h"
#include "engine/gfx/Damage.h"
#include "engine/gfx/Renderer.h"

namespace engine::sdl::render {

struct CompositorOptions {
    bool keepPictures = true;  // tinted copies, merged stacks and half-size levels between draws
    bool mergeStacks = true;   // quads on one rectangle blended as one picture (needs keepPictures)
    bool layer = true;         // the unchanged leading part of the list kept in a layer
    bool damage = true;        // redraw only the regions that changed
    // Bounds of the picture cache; the byte bound grows to one output's worth.
    size_t pictureBytes = size_t(8) << 20;
    size_t pictureCount = 512;
};

class Compositor {
public:
    Compositor(ChannelOrder order, CompositorOptions options);

    TextureId createTexture(const Bitmap& bitmap) { return textures_.add(bitmap); }
    // Forgets the texture and everything made from it; the next frame draws
    // again where the last one showed it.
    void destroyTexture(TextureId id);

    // Draws the list onto `target`, an opaque image. `intact` says the target
    // still shows the last list this compositor drew on it. `changed` receives
    // the regions whose pixels may differ now (none when nothing changed).
    void draw(const DrawList& list, pixman_image_t* target, bool intact,
              std::vector<IntRect>& changed);

    const DrawList* lastList() const { return haveLast_ ? &last_ : nullptr; }

    // Counters for tests and benchmarks.
    size_t pictureCount() const { return pictures_.count(); }
    size_t pictureBytes() const { return pictures_.bytes(); }
    size_t textureBytes() const { return textures_.bytes(); }
    size_t layerBytes() const {
        return (layer_ ? bytesOf(layer_.get()) : 0) + (under_ ? bytesOf(under_.get()) : 0);
    }
    bool layerInUse() const { return layerValid_; }
    // Whether the last draw copied what lies under the veil from its kept image.
    bool veilInUse() const { return veilUsed_; }

private:
    // A veil: quads [start, end), whole groups of translucent fills that each
    // cover the whole output; empty when there is none.
    struct Veil {
        size_t start = 0, end = 0;
        bool empty() const { return start == end; }
    };

    // What one composite draws from: a picture at its own size.
    struct Source {
        pixman_image_t* image = nullptr;
        PixImage owned;  // a picture made for this draw only
        PictureKey key;  // what it is made of, for its half-size levels
        bool cacheable = false;
    };

    size_t groupEnd(const DrawList& list, size_t i) const;
    size_t groupStart(const DrawList& list, size_t i) const;
    bool mergeable(const DrawList& list, size_t from, size_t to) const;

    void drawRange(const DrawList& list, size_t from, size_t to, pixman_image_t* dst);
    void drawGroup(const DrawList& list, size_t from, size_t to, pixman_image_t* dst);
    void drawQuad(const DrawQuad& q, pixman_image_t* dst);
    void fill(const DrawQuad& q, Rgba8 colour, pixman_image_t* dst);
    // An upright fill of a premultiplied colour; false when the quad is turned.
    bool fillBox(const DrawQuad& q, const pixman_color_t& colour, pixman_image_t* dst);
    // Upright fills of one rectangle in a row [from, end) drawn as one; returns end (from when
    // there is no such run).
    size_t fillRun(const DrawList& list, size_t from, size_t to, pixman_image_t* dst);
    bool stretchedUniform(const DrawQuad& q, const Texture& t, Rgba8 tint, pixman_image_t* dst);
    void composite(Source& src, const DrawQuad& q, uint8_t alpha, pixman_image_t* dst);
    Source tinted(TextureId id, const Texture& t, Rgba8 tint);
    Source merged(const DrawList& list, size_t from, size_t to);
    pixman_image_t* level(Source& src, int level);
    pixman_image_t* alphaMask(uint8_t alpha);

    bool coversOpaquely(const DrawQuad& q, const IntRect& area) const;
    void clearUnless(const DrawList& list, const IntRect& area, pixman_image_t* dst);
    // Draws `region` again, from the kept image under the veil when `under` says so.
    void redrawRegion(const DrawList& list, const IntRect& region, Veil veil, bool under,
                      pixman_image_t* target);
    bool ensureLayer(int w, int h);
    void dropLayer();

    // The first veil of the list on a w x h output.
    Veil findVeil(const DrawList& list, int w, int h) const;
    // Brings the image under the veil up to date with `list`; false when it is not kept for
    // this frame. It is made (when `make` allows) only once everything up to the veil's end
    // is as it was in the last frame: a veil fading in, or a board that changes whole under
    // it, would cost a pass more each frame and save none.
    bool updateUnder(const DrawList& list, Veil veil, bool make, int w, int h);
    // Whether the kept image already shows the list up to the veil's end.
    bool underCurrent(const DrawList& list, Veil veil, int w, int h) const;
    void dropUnder();
    void touchPictures(const DrawList& list);

    CompositorOptions options_;
    TextureStore textures_;
    PictureCache pictures_;
    std::array<PixImage, 256> alphaMasks_;

    PixImage layer_;  // quads [0, layerCount_) of last_ drawn over the clear colour
    size_t layerCount_ = 0;
    bool layerValid_ = false;

    PixImage under_;  // underList_ drawn: everything up to a veil's end
    DrawList underList_;
    bool underValid_ = false;
    std::vector<IntRect> goneUnder_;  // where destroyed textures were shown in it
    bool veilUsed_ = false;

    DrawList last_;
    bool haveLast_ = false;
    std::vector<IntRect> gone_;  // where destroyed textures were shown
    int drawnW_ = 0, drawnH_ = 0;
    uint64_t draws_ = 0;
};

}  // namespace engine::sdl::render

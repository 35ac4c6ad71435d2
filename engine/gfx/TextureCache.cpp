/*
 * Hands out textures under two kinds of ownership. Sprites are shared pointers whose deleters free
 * their textures, and named ones are also held in a map so that they last as long as the cache.
 * Text textures belong to the cache, stamped with the frame that last used them; setFrame must
 * advance that number for trimming and collection to tell old entries from current ones.
 */
#include "engine/gfx/TextureCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

TextureCache::~TextureCache() {
    // This runs while the alive flag is still true, so named sprites held nowhere else free their
    // textures. Sprites that outlive the cache then find the flag false or gone and leave the
    // renderer alone.
    named_.clear();
    *alive_ = false;
    if (!renderer_) return;
    for (auto& [k, e] : texts_)
        if (e.tex.texture) renderer_->destroyTexture(e.tex.texture);
}

SpritePtr TextureCache::makeSprite(const Bitmap& bitmap, const std::string& name) {
    TextureId id = renderer_ && !bitmap.empty() ? renderer_->createTexture(bitmap) : 0;
    Renderer* r = renderer_;
    // The deleter holds a weak reference to the flag instead of the cache itself, because the last
    // SpritePtr may be released after the cache is destroyed.
    std::weak_ptr<bool> alive = alive_;
    auto* s = new Sprite;
    s->texture = id;
    s->width = bitmap.width;
    s->height = bitmap.height;
    s->name = name;
    return SpritePtr(s, [r, alive](const Sprite* sp) {
        if (auto a = alive.lock(); a && *a && r && sp->texture) r->destroyTexture(sp->texture);
        delete sp;
    });
}

SpritePtr TextureCache::makeSlicedSprite(const Bitmap& bitmap, SpriteBorder border,
                                         float pixelsPerUnit, const std::string& name) {
    // A width of 10 with borders 6 and 4 leaves no centre column, so both go to zero; the other
    // axis can still be sliced.
    if (border.left + border.right >= bitmap.width) border.left = border.right = 0;
    if (border.top + border.bottom >= bitmap.height) border.top = border.bottom = 0;
    if (border == SpriteBorder{} || bitmap.empty()) return makeSprite(bitmap, name);
    auto* s = new Sprite;
    s->width = bitmap.width;
    s->height = bitmap.height;
    s->name = name;
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    // Cut positions along each axis: a width of 30 with borders 8 and 10 gives 0, 8, 20, 30, so
    // columns of 8, 12 and 10 pixels. Parts are stored row by row, which puts the centre at index
    // 4.
    const int xs[4] = {0, border.left, bitmap.width - border.right, bitmap.width};
    const int ys[4] = {0, border.top, bitmap.height - border.bottom, bitmap.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            if (w <= 0 || h <= 0 || !renderer_) continue;
            Bitmap part(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) part.at(x, y) = bitmap.at(xs[col] + x, ys[row] + y);
            s->parts[size_t(row * 3 + col)] = renderer_->createTexture(part);
        }
    Renderer* r = renderer_;
    std::weak_ptr<bool> alive = alive_;
    return SpritePtr(s, [r, alive](const Sprite* sp) {
        if (auto a = alive.lock(); a && *a && r)
            for (TextureId id : sp->parts)
                if (id) r->destroyTexture(id);
        delete sp;
    });
}

SpritePtr TextureCache::namedSprite(const std::string& key, const std::function<Bitmap()>& make) {
    return namedSprite(key, std::function<SpritePtr()>([&] { return makeSprite(make(), key); }));
}

SpritePtr TextureCache::namedSprite(const std::string& key,
                                    const std::function<SpritePtr()>& make) {
    // On a hit make is not called, so the first sprite stored under a key wins. The iterator is
    // not used again after make(), which may therefore add other named sprites itself.
    auto it = named_.find(key);
    if (it != named_.end()) return it->second;
    SpritePtr s = make();
    named_.emplace(key, s);
    return s;
}

// Bold 32-pixel "Hi" becomes "32b-|Hi". The text comes last, so whatever characters it contains
// cannot be confused with the style.
static std::string key(const std::string& utf8, const FontStyle& st) {
    std::string k = std::to_string(st.pixelSize);
    k += st.bold ? 'b' : '-';
    k += st.italic ? 'i' : '-';
    k += '|';
    k += utf8;
    return k;
}

// The reference holds until the entry is dropped, since growth of the map does not move its
// elements. Text that gives no bitmap is cached too, with texture 0 and no bytes.
const TextureCache::TextTex& TextureCache::text(const std::string& utf8, const FontStyle& style) {
    std::string k = key(utf8, style);
    auto it = texts_.find(k);
    if (it == texts_.end()) {
        Entry e;
        if (fonts_ && renderer_ && !utf8.empty()) {
            Bitmap bmp = fonts_->render(utf8, style);
            if (!bmp.empty()) e.tex = {renderer_->createTexture(bmp), bmp.width, bmp.height};
        }
        // Stamped before trimTexts runs, so the new entry is not a candidate for removal and the
        // iterator stays valid.
        e.lastUsed = frame_;
        textBytes_ += size_t(e.tex.width) * size_t(e.tex.height) * 4;
        it = texts_.emplace(std::move(k), e).first;
        trimTexts();
    }
    it->second.lastUsed = frame_;
    return it->second.tex;
}

void TextureCache::dropText(std::unordered_map<std::string, Entry>::iterator it) {
    const TextTex& t = it->second.tex;
    if (renderer_ && t.texture) renderer_->destroyTexture(t.texture);
    textBytes_ -= size_t(t.width) * size_t(t.height) * 4;
    texts_.erase(it);
}

void TextureCache::trimTexts() {
    if (texts_.size() <= textLimits_.count && textBytes_ <= textLimits_.bytes) return;
    // Oldest first; what this frame draws stays (its quads are about to be drawn).
    std::vector<std::unordered_map<std::string, Entry>::iterator> old;
    // Erasing from an unordered_map invalidates only the erased iterator, so the collected ones
    // survive the removals below. If the current frame alone exceeds the limits, the cache stays
    // over them.
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        if (it->second.lastUsed < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : old) {
        if (texts_.size() <= textLimits_.count && textBytes_ <= textLimits_.bytes) break;
        dropText(it);
    }
}

int TextureCache::measure(const std::string& utf8, const FontStyle& style) {
    if (!fonts_ || utf8.empty()) return 0;
    std::string k = key(utf8, style);
    auto it = widths_.find(k);
    if (it != widths_.end()) return it->second;
    // The widths have no age, so the whole table is emptied once it passes 20000 entries and
    // refills on demand.
    if (widths_.size() > 20000) widths_.clear();
    int w = fonts_->measure(utf8, style);
    widths_.emplace(std::move(k), w);
    return w;
}

int TextureCache::lineHeight(const FontStyle& style) {
    if (!fonts_) return style.pixelSize;
    return fonts_->lineHeight(style);
}

void TextureCache::collect(uint64_t frame, uint64_t frames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Taken first because dropText erases the current element. With the default 120 frames, an
        // entry last used in frame 10 survives frame 130 and goes in frame 131.
        auto next = std::next(it);
        if (frame > it->second.lastUsed + frames) dropText(it);
        it = next;
    }
}

}  // namespace engine

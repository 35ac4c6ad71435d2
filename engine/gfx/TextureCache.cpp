#include "engine/gfx/TextureCache.h"

namespace engine {

TextureCache::~TextureCache() {
    named_.clear();
    *alive_ = false;
    if (!renderer_) return;
    for (auto& [k, e] : texts_)
        if (e.tex.texture) renderer_->destroyTexture(e.tex.texture);
}

SpritePtr TextureCache::makeSprite(const Bitmap& bitmap, const std::string& name) {
    TextureId id = renderer_ && !bitmap.empty() ? renderer_->createTexture(bitmap) : 0;
    Renderer* r = renderer_;
    std::weak_ptr<bool> alive = alive_;
    auto* s = new Sprite{id, bitmap.width, bitmap.height, name};
    return SpritePtr(s, [r, alive](const Sprite* sp) {
        if (auto a = alive.lock(); a && *a && r && sp->texture) r->destroyTexture(sp->texture);
        delete sp;
    });
}

SpritePtr TextureCache::namedSprite(const std::string& key, const std::function<Bitmap()>& make) {
    auto it = named_.find(key);
    if (it != named_.end()) return it->second;
    SpritePtr s = makeSprite(make(), key);
    named_.emplace(key, s);
    return s;
}

static std::string key(const std::string& utf8, const FontStyle& st) {
    std::string k = std::to_string(st.pixelSize);
    k += st.bold ? 'b' : '-';
    k += st.italic ? 'i' : '-';
    k += '|';
    k += utf8;
    return k;
}

const TextureCache::TextTex& TextureCache::text(const std::string& utf8, const FontStyle& style) {
    std::string k = key(utf8, style);
    auto it = texts_.find(k);
    if (it == texts_.end()) {
        Entry e;
        if (fonts_ && renderer_ && !utf8.empty()) {
            Bitmap bmp = fonts_->render(utf8, style);
            if (!bmp.empty()) e.tex = {renderer_->createTexture(bmp), bmp.width, bmp.height};
        }
        it = texts_.emplace(std::move(k), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.tex;
}

int TextureCache::measure(const std::string& utf8, const FontStyle& style) {
    if (!fonts_ || utf8.empty()) return 0;
    std::string k = key(utf8, style);
    auto it = widths_.find(k);
    if (it != widths_.end()) return it->second;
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
        if (frame > it->second.lastUsed + frames) {
            if (renderer_ && it->second.tex.texture)
                renderer_->destroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

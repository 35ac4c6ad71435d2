#pragma once
// Textures made from bitmaps and rasterised text runs. Text textures are
// cached by (text, size, style), bounded by count and by bytes (the least
// recently used go first, never one the current frame uses) and dropped when
// unused for a while; sprites are owned by their shared Sprite and freed with
// it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gfx/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextureCache {
public:
    TextureCache(Renderer* renderer, FontRasterizer* fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextureCache();

    // A sprite from a bitmap; the texture goes when the last SpritePtr does.
    SpritePtr makeSprite(const Bitmap& bitmap, const std::string& name = "");

    // A sliced sprite (see Sprite) cut from a bitmap along `border`, whose corners give
    // `pixelsPerUnit` pixels to a canvas unit; its nine textures go with the last SpritePtr.
    // A border that does not leave a centre of at least one pixel is not sliced that way.
    SpritePtr makeSlicedSprite(const Bitmap& bitmap, SpriteBorder border, float pixelsPerUnit,
                               const std::string& name = "");

    // A sprite made once per key and kept while the engine lives (procedural art).
    SpritePtr namedSprite(const std::string& key, const std::function<Bitmap()>& make);
    SpritePtr namedSprite(const std::string& key, const std::function<SpritePtr()>& make);

    struct TextTex {
        TextureId texture = 0;
        int width = 0, height = 0;
    };
    const TextTex& text(const std::string& utf8, const FontStyle& style);
    int measure(const std::string& utf8, const FontStyle& style);
    int lineHeight(const FontStyle& style);
    // Frees text textures not used for `frames` frames.
    void collect(uint64_t frame, uint64_t frames = 120);
    void setFrame(uint64_t frame) { frame_ = frame; }

    struct Limits {
        size_t bytes = size_t(8) << 20;
        size_t count = 512;
    };
    void setTextLimits(Limits limits) { textLimits_ = limits; }
    size_t textCount() const { return texts_.size(); }
    size_t textBytes() const { return textBytes_; }

private:
    struct Entry {
        TextTex tex;
        uint64_t lastUsed = 0;
    };
    Renderer* renderer_;
    FontRasterizer* fonts_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void trimTexts();
    void dropText(std::unordered_map<std::string, Entry>::iterator it);

    std::unordered_map<std::string, Entry> texts_;
    Limits textLimits_;
    size_t textBytes_ = 0;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<std::string, SpritePtr> named_;
    uint64_t frame_ = 0;
};

}  // namespace engine

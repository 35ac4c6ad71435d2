#include "content/scenes/UiKit.h"

#include <algorithm>
#include <cmath>

#include "content/art/Art.h"
#include "engine/gfx/TextureCache.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/localisation/ResourceManager.h"

namespace Zarnel::ui {

namespace {
// A picture's name in the sprite cache: the day drawing is a picture of its own.
std::string themed(const std::string& key) {
    return art::dayTheme() ? key + "~day" : key;
}
}  // namespace

// At a canvas scale of 0.5, 132 units give 66 pixels; a size of zero still gives 1, so no bitmap
// is asked for with an empty side.
int px(float canvasUnits) {
    return std::max(1, int(std::lround(canvasUnits * engine::Engine::current().canvasScale())));
}

engine::SpritePtr sprite(const std::string& key, float canvasSize,
                         const std::function<engine::Bitmap(int)>& make) {
    int p = px(canvasSize);
    return engine::Engine::current().textures().namedSprite(themed(key) + "@" + std::to_string(p),
                                                            [&] { return make(p); });
}

engine::SpritePtr sprite2(const std::string& key, engine::Vec2 canvasSize,
                          const std::function<engine::Bitmap(int, int)>& make) {
    int w = px(canvasSize.x), h = px(canvasSize.y);
    return engine::Engine::current().textures().namedSprite(
        themed(key) + "@" + std::to_string(w) + "x" + std::to_string(h),
        [&] { return make(w, h); });
}

engine::SpritePtr artSprite(const std::string& key, float canvasSize, engine::Bitmap (*draw)(int)) {
    return sprite(key, canvasSize, [draw](int p) { return draw(p); });
}

engine::SpritePtr roundedSprite(const std::string& key, engine::Vec2 size, float radius,
                                engine::Color fill, engine::Color border, float borderWidth) {
    // Sliced: a rounded rectangle is its corners and straight edges, so a small one
    // stretched keeps every pixel of the full-size one. The corners reach past the
    // radius and the border (and the band where they are blended) to plain fill;
    // a side too short for that is drawn whole.
    auto& eng = engine::Engine::current();
    const float k = eng.canvasScale();
    const float r = std::clamp(radius, 0.f, std::min(size.x, size.y) * 0.5f) * k;
    const float bw = std::max(1.0f, borderWidth * k);
    const int corner = int(std::ceil(r + bw + 2));
    const int w = px(size.x), h = px(size.y);
    const bool acrossW = w > 2 * corner + 1, acrossH = h > 2 * corner + 1;
    const int sw = acrossW ? 2 * corner + 1 : w, sh = acrossH ? 2 * corner + 1 : h;
    const std::string name = themed(key) + "@" + std::to_string(sw) + "x" + std::to_string(sh) +
                             "r" + std::to_string(std::lround(r * 16)) + "b" +
                             std::to_string(std::lround(bw * 16));
    return eng.textures().namedSprite(
        name, std::function<engine::SpritePtr()>([&] {
            const int cx = acrossW ? corner : 0, cy = acrossH ? corner : 0;
            return eng.textures().makeSlicedSprite(art::roundedRect(sw, sh, r, fill, border, bw),
                                                   {cx, cy, cx, cy}, k, name);
        }));
}

engine::GameObject& node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject& o = parent.createChild(name);
    auto& t = o.transform();
    // With both anchors on one point, sizeDelta is the object's real size, and the centred pivot
    // makes pos the place of its centre. Under kTop, a negative y moves it down into the parent.
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = pos;
    t.sizeDelta = size;
    return o;
}

engine::GameObject& fill(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = parent.createChild(name);
    o.transform().stretch();
    return o;
}

engine::Image& image(engine::GameObject& obj, engine::SpritePtr sp, engine::Color color,
                     bool raycast) {
    auto& img = obj.addComponent<engine::Image>();
    img.sprite = std::move(sp);
    img.color = color;
    img.raycastTarget = raycast;
    return img;
}

namespace {
// A dimmed light text colour brought most of the way to white, for the high-contrast drawing;
// dark texts (on light faces) and bright ones (white, gold) stay as they are. By day the same
// for the dimmed dark texts, brought most of the way to black.
engine::Color raised(engine::Color c) {
    const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    if (art::dayTheme()) {
        if (luminance < 0.04f || luminance > 0.5f) return c;
        return {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, c.a};
    }
    if (luminance < 0.35f || luminance > 0.8f) return c;
    auto up = [](float v) { return v + (1 - v) * 0.6f; };
    return {up(c.r), up(c.g), up(c.b), c.a};
}
// The soft shadow under a text: dark under the night's light texts, a white lift under the
// day's dark ones.
constexpr engine::Color kNightShadow{0, 0, 0, 0.45f}, kDayShadow{1, 1, 1, 0.55f};
}  // namespace

engine::Text& text(engine::GameObject& obj, const std::string& value, float size,
                   engine::Color color, engine::TextAnchor align, bool bold) {
    auto& t = obj.addComponent<engine::Text>();
    t.setText(value);
    t.fontSize = size;
    t.color = art::highContrast() ? raised(color) : color;
    t.shadowColor = art::dayTheme() ? kDayShadow : kNightShadow;
    t.alignment = align;
    t.bold = bold;
    return t;
}

engine::Text& label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& value, float fontSize,
                    engine::Color colour, bool bold, engine::TextAnchor align) {
    return text(node(parent, name, anchor, pos, size), value, fontSize, colour, align, bold);
}

engine::Text& localise(engine::Text& t, const std::string& id) {
    // The text is set at once, so the label is right before any language change; the component
    // keeps the label and the id for later updates.
    t.setText(ResourceManager::getText(id));
    auto& h = t.gameObject().addComponent<HandleMutilLanguagesItem>();
    h.txt = &t;
    h.textName = id;
    return t;
}

engine::Text& fitBox(engine::Text& t, int lines) {
    t.bestFit = true;
    t.minFitScale = kLegible;
    // The line limit is applied only when wrapping is already off, so set wrap before calling
    // this; on a wrapping text, lines has no effect.
    if (!t.wrap) t.maxWrapLines = lines;
    return t;
}

engine::TextSizeGroup& sizeGroup(engine::GameObject& owner) {
    // Each call adds a new group, so call it once per set of texts and keep the result. Its floor
    // matches the one fitBox uses.
    auto& g = owner.addComponent<engine::TextSizeGroup>();
    g.floor = kLegible;
    return g;
}

engine::Button& button(engine::GameObject& obj, engine::SpritePtr face,
                       std::function<void()> onClick) {
    // An image already on the object is kept and face is then ignored. Either way it is made a
    // raycast target, because image() leaves that off by default. An empty onClick adds no
    // listener, so one can be attached later.
    auto* img = obj.getComponent<engine::Image>();
    if (!img) img = &image(obj, std::move(face), engine::Color::white(), true);
    img->raycastTarget = true;
    auto& b = obj.addComponent<engine::Button>();
    b.targetGraphic = img;
    if (onClick) b.addListener(std::move(onClick));
    return b;
}

engine::Button& button(engine::GameObject& obj, const Faces& faces, std::function<void()> onClick) {
    // If the object already has an image, the normal picture is not applied, but the hover and
    // pressed ones still are.
    engine::Button& b = button(obj, faces.normal, std::move(onClick));
    b.highlightedSprite = faces.hover;
    b.pressedSprite = faces.pressed;
    // The pictures carry the states; the tints stay for the disabled look.
    b.highlightedColor = b.pressedColor = engine::Color::white();
    return b;
}

engine::TweenAlpha& fadeIn(engine::GameObject& o, float duration, engine::Ease ease) {
    // This only prepares the tween, which stays switched off; the object's alpha is not touched
    // here.
    auto& t = tween<engine::TweenAlpha>(o, duration, ease);
    t.from = 0;
    t.to = 1;
    return t;
}

}  // namespace Zarnel::ui

#pragma once
// The kit every scene builder uses: objects with images, texts and buttons
// placed with anchors; procedural sprites drawn at the screen's pixel density
// (cached per key and size, so each picture is made once); and the widgets the
// screens share: backdrops, cards, pill buttons with a caption or an icon and
// a caption, round icon buttons, and tweens that wait until played.
#include <functional>
#include <string>

#include "content/art/Art.h"
#include "engine/gfx/Bitmap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeGroup.h"

namespace Zarnel::ui {

// Anchor points of a parent.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};

// A colour of the palette in both themes; it reads as the one of the theme the pictures are
// drawn in (art::dayTheme), so a builder names the colour once and gets the right one.
struct ThemeColour {
    engine::Color night, day;
    constexpr ThemeColour(engine::Color atNight, engine::Color byDay)
        : night(atNight), day(byDay) {}
    // One colour for both themes.
    explicit constexpr ThemeColour(engine::Color both) : night(both), day(both) {}
    engine::Color get() const { return art::dayTheme() ? day : night; }
    operator engine::Color() const { return get(); }  // NOLINT(google-explicit-constructor)
    engine::Color withAlpha(float a) const { return get().withAlpha(a); }
};

// The game's palette: night (the sky at night, light texts on dark cards) and day (a pale sky,
// dark texts on white cards, the buttons a soft blue with a clear edge).
namespace colors {
inline constexpr ThemeColour text{{0.93f, 0.95f, 1.0f, 1}, {0.09f, 0.12f, 0.27f, 1}};
inline constexpr ThemeColour textDim{{0.66f, 0.72f, 0.88f, 1}, {0.27f, 0.32f, 0.49f, 1}};
inline constexpr ThemeColour gold{{1.0f, 0.84f, 0.42f, 1}, {0.56f, 0.33f, 0.0f, 1}};
inline constexpr ThemeColour warning{{1.0f, 0.55f, 0.45f, 1}, {0.72f, 0.13f, 0.10f, 1}};
inline constexpr ThemeColour panel{{0.12f, 0.14f, 0.30f, 0.97f}, {0.985f, 0.99f, 1.0f, 0.98f}};
inline constexpr ThemeColour panelBorder{{0.45f, 0.52f, 0.85f, 0.55f}, {0.45f, 0.52f, 0.74f, 0.7f}};
inline constexpr ThemeColour cardBorder{{0.55f, 0.62f, 1.0f, 0.65f}, {0.42f, 0.50f, 0.78f, 0.8f}};
inline constexpr ThemeColour primary{{0.20f, 0.31f, 0.82f, 1}, {0.68f, 0.77f, 1.0f, 1}};
inline constexpr ThemeColour primaryBorder{{0.70f, 0.78f, 1.0f, 0.9f}, {0.22f, 0.34f, 0.84f, 1}};
inline constexpr ThemeColour secondary{{0.22f, 0.26f, 0.48f, 1}, {0.94f, 0.95f, 0.99f, 1}};
inline constexpr ThemeColour secondaryBorder{{0.50f, 0.57f, 0.92f, 0.95f},
                                             {0.40f, 0.46f, 0.68f, 1}};
inline constexpr ThemeColour round{{0.16f, 0.19f, 0.40f, 0.96f}, {1.0f, 1.0f, 1.0f, 0.94f}};
inline constexpr ThemeColour roundBorder{{0.55f, 0.62f, 1.0f, 0.9f}, {0.40f, 0.47f, 0.72f, 1}};
inline constexpr ThemeColour backdrop{{0.01f, 0.02f, 0.07f, 0.72f}, {0.10f, 0.13f, 0.28f, 0.42f}};
// Softer, for a dialog that may lie over another backdrop.
inline constexpr ThemeColour dialogBackdrop{{0.01f, 0.02f, 0.07f, 0.55f},
                                            {0.10f, 0.13f, 0.28f, 0.35f}};
inline constexpr ThemeColour clear{engine::Color{1, 1, 1, 0}};
// An opaque card (dialogs, the leaderboard), a card that stands out (banners, the guided game's
// caption) and the gold edge of those.
inline constexpr ThemeColour card{{0.12f, 0.14f, 0.30f, 1}, {0.99f, 0.99f, 1.0f, 1}};
inline constexpr ThemeColour noticeCard{{0.16f, 0.19f, 0.40f, 0.98f}, {1.0f, 0.99f, 0.95f, 0.98f}};
inline constexpr ThemeColour goldBorder{{1.0f, 0.84f, 0.42f, 0.7f}, {0.78f, 0.52f, 0.08f, 0.9f}};
}  // namespace colors

// Sprites. Sizes are in canvas units; the pictures are drawn in output pixels.

// Output pixels for a length in canvas units, at least 1.
int px(float canvasUnits);
// A sprite drawn by make(pixelSize) for a picture `canvasSize` units across; cached by key and
// size.
engine::SpritePtr sprite(const std::string& key, float canvasSize,
                         const std::function<engine::Bitmap(int)>& make);
// Same for a picture of two dimensions.
engine::SpritePtr sprite2(const std::string& key, engine::Vec2 canvasSize,
                          const std::function<engine::Bitmap(int, int)>& make);
// A square picture from one of the procedural artworks that take only their pixel size.
engine::SpritePtr artSprite(const std::string& key, float canvasSize, engine::Bitmap (*draw)(int));
// A rounded rectangle (cards, pills, boxes) drawn at the screen's density; radius and
// border width are in canvas units, the border at least one pixel.
engine::SpritePtr roundedSprite(const std::string& key, engine::Vec2 size, float radius,
                                engine::Color fill, engine::Color border, float borderWidth = 3);

// Objects and their graphics.

// A child placed by its centre relative to an anchor point of the parent.
engine::GameObject& node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size);
// A child that fills its parent.
engine::GameObject& fill(engine::GameObject& parent, const std::string& name);
engine::Image& image(engine::GameObject& obj, engine::SpritePtr sprite,
                     engine::Color color = engine::Color::white(), bool raycast = false);
engine::Text& text(engine::GameObject& obj, const std::string& value, float size,
                   engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                   bool bold = false);
// A child holding one text.
engine::Text& label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& value, float fontSize,
                    engine::Color colour, bool bold = false,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// Makes `t` show the text of `id` in the current language and follow every language change.
engine::Text& localise(engine::Text& t, const std::string& id);
// The least share of its size a text may shrink to and stay legible.
inline constexpr float kLegible = 0.7f;
// Makes a text fit its box the way every label of the game does: it shrinks to fit, never below
// kLegible of its size; `lines` > 1 lets a one-line label break before it shrinks.
engine::Text& fitBox(engine::Text& t, int lines = 1);
// The texts added to it share one size (see engine::TextSizeGroup); it lives on `owner`.
engine::TextSizeGroup& sizeGroup(engine::GameObject& owner);
// Makes the object a button drawn by its image (added with `face` when it has none yet).
engine::Button& button(engine::GameObject& obj, engine::SpritePtr face,
                       std::function<void()> onClick);
// A button's pictures for its normal, hovered and pressed states: hovering lights the face up,
// pressing darkens it, so both read at a glance.
struct Faces {
    engine::SpritePtr normal, hover, pressed;
};
engine::Button& button(engine::GameObject& obj, const Faces& faces, std::function<void()> onClick);

// Tweens that wait switched off until a controller plays them; they live and die with their
// object.
template <class T>
T& tween(engine::GameObject& o, float duration, engine::Ease ease = engine::Ease::OutQuad) {
    T& t = o.addComponent<T>();
    t.duration = duration;
    t.ease = ease;
    t.setEnabled(false);
    return t;
}
// An alpha tween from transparent to opaque.
engine::TweenAlpha& fadeIn(engine::GameObject& o, float duration,
                           engine::Ease ease = engine::Ease::OutQuad);

// Widgets.

// A full-size child in `colour` that stops presses from reaching what lies below.
engine::GameObject& backdrop(engine::GameObject& parent, const std::string& name,
                             engine::Color colour);

// The look of a rounded card; `key` names its picture in the sprite cache.
struct CardStyle {
    const char* key;
    float radius;
    ThemeColour fill;
    ThemeColour border;
    float borderWidth;
    bool blocksPresses;
};
engine::SpritePtr cardSprite(engine::Vec2 size, const CardStyle& style);
// A card is drawn smaller where its parent (the screen, for a panel's card) is too short or
// narrow for it, kCardRoom from its edges: a card laid out for a tall screen shows whole on a
// short, wide one.
inline constexpr float kCardRoom = 16;
engine::GameObject& card(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, const CardStyle& style);

// The face of a pill button: primary (bright) or secondary.
engine::SpritePtr pillFace(engine::Vec2 size, bool primary);
Faces pillFaces(engine::Vec2 size, bool primary);
// A card's picture as a button's face, with lighter and darker states of its fill.
Faces cardFaces(engine::Vec2 size, const CardStyle& style);
// A pill with a caption, the text of `id` in the current language; a caption too wide for one
// line takes two before it shrinks.
engine::Button& textButton(engine::GameObject& parent, const std::string& name,
                           const std::string& id, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, bool primary, std::function<void()> onClick,
                           float fontSize);
// The caption of a textButton.
engine::Text& captionOf(engine::Button& button);

// A secondary pill with an icon at its left and a localised one-line caption (Back, the sound
// switch). Positions are from the anchor points given, in the pill.
struct IconLabel {
    std::string iconKey;
    engine::Bitmap (*draw)(int);
    float iconSize;
    float iconX;  // the icon's centre from the pill's left edge
    std::string id;
    engine::Vec2 labelAnchor;
    engine::Vec2 labelPos;
    engine::Vec2 labelSize;
    float fontSize;
};
struct IconLabelButton {
    engine::Button& button;
    engine::Image& icon;
    engine::Text& label;
};
IconLabelButton iconLabelButton(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                                const IconLabel& look, std::function<void()> onClick);

// The face of a round (rounded-square) icon button.
engine::SpritePtr roundFace(float size);
Faces roundFaces(float size);
// A round button with a centred icon in the text colour, `iconScale` of its size across.
struct IconButton {
    engine::Button& button;
    engine::Image& icon;
};
IconButton roundIconButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pos, float size, const std::string& iconKey,
                           engine::Bitmap (*draw)(int), float iconScale,
                           std::function<void()> onClick);

}  // namespace Zarnel::ui

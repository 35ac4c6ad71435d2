// The shared widgets of the UI kit: backdrops, cards and the button kinds.
#include <algorithm>

#include "content/scenes/UiKit.h"
#include "engine/ui/FitWithin.h"

namespace Zarnel::ui {

namespace {

// Pills are fully round at the ends up to this corner radius; taller ones keep it.
constexpr float kPillMaxRadius = 70;
// Round buttons use it too. It equals the default border width of roundedSprite, which roundFace
// relies on, so a change here alone would give roundFace and roundFaces different pictures.
constexpr float kPillBorder = 3;
// Corner radius of a round button, as a fraction of its size.
constexpr float kRoundRadius = 0.32f;
// Room a caption leaves to the edges of its pill.
constexpr engine::Vec2 kCaptionInset{60, 20};
// How much lighter a hovered face is and how much darker a pressed one (of the way to white,
// and of its own brightness).
constexpr float kHoverLighter = 0.10f;
constexpr float kPressDarker = 0.28f;
// By day a lighter face would not show on the white cards: the hovered face darkens a little and
// its edge deepens instead.
constexpr float kDayHoverDarker = 0.06f, kDayEdgeDarker = 0.25f;

// Moves each channel a tenth of its remaining way to white, so 0.20 becomes 0.28 and 1.0 stays
// put; alpha is kept.
engine::Color lighter(engine::Color c) {
    return {c.r + (1 - c.r) * kHoverLighter, c.g + (1 - c.g) * kHoverLighter,
            c.b + (1 - c.b) * kHoverLighter, c.a};
}
// Scales the channels down and keeps alpha: with the default share, 0.20 becomes 0.20 * 0.72 =
// 0.144.
engine::Color darker(engine::Color c, float by = kPressDarker) {
    return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a};
}

// The three states of a rounded face: the hovered one lighter with a brighter border.
Faces roundedFaces(const std::string& key, engine::Vec2 size, float radius, engine::Color fill,
                   engine::Color border, float borderWidth) {
    // Sprites are cached by key, theme, size, radius and border width but not by colour, so each
    // state needs its own key suffix or it would get the normal picture back. At night the border
    // is lightened twice to stand out from the fill: 0.70 goes to 0.73, then 0.757.
    const bool day = art::dayTheme();
    return {roundedSprite(key, size, radius, fill, border, borderWidth),
            roundedSprite(
                key + "Hover", size, radius, day ? darker(fill, kDayHoverDarker) : lighter(fill),
                day ? darker(border, kDayEdgeDarker) : lighter(lighter(border)), borderWidth),
            roundedSprite(key + "Pressed", size, radius, darker(fill), border, borderWidth)};
}

}  // namespace

engine::GameObject& backdrop(engine::GameObject& parent, const std::string& name,
                             engine::Color colour) {
    engine::GameObject& o = fill(parent, name);
    // There is no sprite, only the colour; the last argument makes the image a raycast target,
    // which is what stops the presses.
    image(o, nullptr, colour, true);
    return o;
}

// Two styles that share a key, size, radius and border width also share one cached picture, even
// if their colours differ, so each look needs its own key.
engine::SpritePtr cardSprite(engine::Vec2 size, const CardStyle& style) {
    return roundedSprite(style.key, size, style.radius, style.fill, style.border,
                         style.borderWidth);
}

engine::GameObject& card(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, const CardStyle& style) {
    engine::GameObject& o = node(parent, name, anchor, pos, size);
    image(o, cardSprite(size, style), engine::Color::white(), style.blocksPresses);
    auto& fit = o.addComponent<engine::FitWithin>();
    // Set before fit() so that the first fitting already keeps this room.
    fit.margin = kCardRoom;
    fit.fit();
    return o;
}

engine::SpritePtr pillFace(engine::Vec2 size, bool primary) {
    // Half the height gives round ends until the cap: a pill 100 high gets radius 50, one 180 high
    // gets 70 instead of 90.
    const float radius = std::min(size.y * 0.5f, kPillMaxRadius);
    return primary ? roundedSprite("btnPrimary", size, radius, colors::primary,
                                   colors::primaryBorder, kPillBorder)
                   : roundedSprite("btnSecondary", size, radius, colors::secondary,
                                   colors::secondaryBorder, kPillBorder);
}

Faces pillFaces(engine::Vec2 size, bool primary) {
    // The same radius, keys and border as in pillFace, so for one size the normal face is the
    // picture pillFace returns.
    const float radius = std::min(size.y * 0.5f, kPillMaxRadius);
    return primary ? roundedFaces("btnPrimary", size, radius, colors::primary,
                                  colors::primaryBorder, kPillBorder)
                   : roundedFaces("btnSecondary", size, radius, colors::secondary,
                                  colors::secondaryBorder, kPillBorder);
}

// The normal face uses the plain style key and so is the same cached picture as cardSprite gives
// for this size and style.
Faces cardFaces(engine::Vec2 size, const CardStyle& style) {
    return roundedFaces(style.key, size, style.radius, style.fill, style.border, style.borderWidth);
}

engine::Button& textButton(engine::GameObject& parent, const std::string& name,
                           const std::string& id, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, bool primary, std::function<void()> onClick,
                           float fontSize) {
    engine::GameObject& o = node(parent, name, anchor, pos, size);
    engine::Button& b = button(o, pillFaces(size, primary), std::move(onClick));
    // The inset is split between opposite edges: a 400 x 120 pill leaves a 340 x 100 box, 30 free
    // at each side and 10 above and below. The text starts empty because localise fills it in.
    // captionOf finds this child by the name "Label".
    engine::Text& t = localise(
        label(o, "Label", kCentre, {0, 0}, size - kCaptionInset, "", fontSize, colors::text, true),
        id);
    // Must come before fitBox, which sets the line limit only on a text whose wrap is off.
    t.wrap = false;
    fitBox(t, 2);
    return b;
}

// The button must have a child named "Label" that holds a Text, as those from textButton and
// iconLabelButton do; the result is dereferenced directly.
engine::Text& captionOf(engine::Button& button) {
    return *button.gameObject().find("Label")->getComponent<engine::Text>();
}

IconLabelButton iconLabelButton(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                                const IconLabel& look, std::function<void()> onClick) {
    engine::GameObject& o = node(parent, name, anchor, pos, size);
    engine::Button& b = button(o, pillFaces(size, false), std::move(onClick));
    engine::GameObject& ic =
        node(o, "Icon", kLeft, {look.iconX, 0}, {look.iconSize, look.iconSize});
    // The icon is not a raycast target (the default of image), so a press on it is left to the
    // pill's own face.
    engine::Image& icon =
        image(ic, artSprite(look.iconKey, look.iconSize, look.draw), colors::text);
    engine::Text& t = localise(label(o, "Label", look.labelAnchor, look.labelPos, look.labelSize,
                                     "", look.fontSize, colors::text, true),
                               look.id);
    t.wrap = false;
    fitBox(t, 2);
    // The references point at components living on the new objects, so they hold only as long as
    // the button does.
    return {b, icon, t};
}

engine::SpritePtr roundFace(float size) {
    return roundedSprite("roundButton", {size, size}, size * kRoundRadius, colors::round,
                         colors::roundBorder);
}

Faces roundFaces(float size) {
    // The radius follows the size, so the shape looks alike at every scale: a button of 132 gets
    // corners of about 42.
    return roundedFaces("roundButton", {size, size}, size * kRoundRadius, colors::round,
                        colors::roundBorder, kPillBorder);
}

IconButton roundIconButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pos, float size, const std::string& iconKey,
                           engine::Bitmap (*draw)(int), float iconScale,
                           std::function<void()> onClick) {
    engine::GameObject& o = node(parent, name, anchor, pos, {size, size});
    engine::Button& b = button(o, roundFaces(size), std::move(onClick));
    const float is = size * iconScale;
    engine::GameObject& ic = node(o, "Icon", kCentre, {0, 0}, {is, is});
    // The picture is cached under iconKey and its pixel size, so a different drawing needs a
    // different key.
    engine::Image& icon = image(ic, artSprite(iconKey, is, draw), colors::text);
    return {b, icon};
}

}  // namespace Zarnel::ui

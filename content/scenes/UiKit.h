#pragma once
// Small helpers for scene content: objects with images, texts and buttons,
// placed with anchors, and procedural sprites drawn at the screen's pixel
// density (cached per size, so each picture is made once).
#include <functional>
#include <string>

#include "engine/gfx/Bitmap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Zarnel::ui {

// Output pixels for a length in canvas units, at least 1.
int px(float canvasUnits);
// A sprite drawn by make(pixelSize) for a picture `canvasSize` units across; cached by key and
// size.
engine::SpritePtr sprite(const std::string& key, float canvasSize,
                         const std::function<engine::Bitmap(int)>& make);
// Same for a picture of two dimensions.
engine::SpritePtr sprite2(const std::string& key, engine::Vec2 canvasSize,
                          const std::function<engine::Bitmap(int, int)>& make);

// A rounded rectangle (cards, pills, boxes) drawn at the screen's density; radius and
// border width are in canvas units, the border at least one pixel.
engine::SpritePtr roundedSprite(const std::string& key, engine::Vec2 size, float radius,
                                engine::Color fill, engine::Color border, float borderWidth = 3);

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
// A rounded button with an optional icon and an optional label below or inside it.
engine::Button& button(engine::GameObject& obj, engine::SpritePtr face,
                       std::function<void()> onClick);

// The game's palette.
namespace colors {
inline constexpr engine::Color text{0.93f, 0.95f, 1.0f, 1};
inline constexpr engine::Color textDim{0.66f, 0.72f, 0.88f, 1};
inline constexpr engine::Color gold{1.0f, 0.84f, 0.42f, 1};
inline constexpr engine::Color panel{0.12f, 0.14f, 0.30f, 0.97f};
inline constexpr engine::Color panelBorder{0.45f, 0.52f, 0.85f, 0.55f};
inline constexpr engine::Color primary{0.36f, 0.50f, 1.0f, 1};
inline constexpr engine::Color secondary{0.22f, 0.26f, 0.48f, 1};
inline constexpr engine::Color backdrop{0.01f, 0.02f, 0.07f, 0.72f};
}  // namespace colors

}  // namespace Zarnel::ui

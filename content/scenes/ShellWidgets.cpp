/*
 * Builds the battery button, the enlarged touch area and the screenshot control by attaching the
 * game component that does the work and, for the battery button, wiring in the graphics it drives.
 */
#include "content/scenes/ShellWidgets.h"

#include "content/art/Art.h"
#include "content/scenes/UiKit.h"
#include "engine/tween/Tweener.h"
#include "game/online/NativeShareControl.h"
#include "game/shell/ButtonHitZone.h"
#include "game/shell/UI_BtnBattery.h"

namespace Zarnel::scenes {

using engine::GameObject;

namespace {

constexpr float kBatteryIconScale = 0.6f;
// The icon turns this green, over this many seconds, while saving is on.
constexpr ui::ThemeColour kSavingColour{{0.42f, 1.0f, 0.55f, 1}, {0.05f, 0.55f, 0.22f, 1}};
constexpr float kBatteryTint = 0.3f;

}  // namespace

engine::GameObject& addBatteryButton(GameObject& parent, float size) {
    GameObject& o = ui::node(parent, "UI_BtnBattery", ui::kCentre, {0, 0}, {size, size});
    auto& widget = o.addComponent<UI_BtnBattery>();
    engine::Ref<UI_BtnBattery> self(&widget);
    // The handler keeps a Ref and tests it at each press instead of holding a bare reference to
    // the component.
    ui::button(o, ui::roundFaces(size), [self] {
        if (self) self->OnClick();
    });
    const float is = size * kBatteryIconScale;
    GameObject& ic = ui::node(o, "Icon", ui::kCentre, {0, 0}, {is, is});
    auto& icon =
        ui::image(ic, ui::artSprite("batteryIcon", is, art::iconBattery), ui::colors::text);
    // The tween starts switched off, so the icon keeps its text colour until the tween is played;
    // starting from that same colour avoids a jump. Both ends are picked for the theme drawn at
    // build time.
    auto& tw = ui::tween<engine::TweenColor>(ic, kBatteryTint);
    tw.from = ui::colors::text;
    tw.to = kSavingColour;
    widget.img = &icon;
    widget.twColor = &tw;
    return o;
}

void addHitZone(engine::Button& button, float width, float height) {
    auto& zone = button.gameObject().addComponent<ButtonHitZone>();
    zone.setSize(width, height);
}

engine::GameObject& addShareControl(GameObject& parent) {
    GameObject& o = parent.createChild("NativeShareControl");
    o.addComponent<NativeShareControl>();
    return o;
}

}  // namespace Zarnel::scenes

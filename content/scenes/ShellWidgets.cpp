#include "content/scenes/ShellWidgets.h"

#include "content/art/Art.h"
#include "content/scenes/UiKit.h"
#include "engine/tween/Tweener.h"
#include "game/online/NativeShareControl.h"
#include "game/shell/ButtonHitZone.h"
#include "game/shell/UI_BtnBattery.h"

namespace Zarnel::scenes {

using engine::Color;
using engine::GameObject;

engine::GameObject& addBatteryButton(GameObject& parent, float size) {
    GameObject& o = ui::node(parent, "UI_BtnBattery", {0.5f, 0.5f}, {0, 0}, {size, size});
    auto face = ui::sprite2("roundButton", {size, size}, [size](int w, int h) {
        return art::roundedRect(w, h, size * 0.32f * float(w) / size,
                                Color{0.16f, 0.19f, 0.40f, 0.96f}, Color{0.50f, 0.58f, 0.95f, 0.6f},
                                std::max(1.0f, 3.0f * float(w) / size));
    });
    auto& widget = o.addComponent<UI_BtnBattery>();
    engine::Ref<UI_BtnBattery> self(&widget);
    ui::button(o, face, [self] {
        if (self) self->OnClick();
    });
    const float is = size * 0.6f;
    GameObject& ic = ui::node(o, "Icon", {0.5f, 0.5f}, {0, 0}, {is, is});
    auto& icon =
        ui::image(ic, ui::sprite("batteryIcon", is, [](int p) { return art::iconBattery(p); }),
                  ui::colors::text);
    auto& tw = ic.addComponent<engine::TweenColor>();
    tw.from = ui::colors::text;
    tw.to = Color{0.42f, 1.0f, 0.55f, 1};
    tw.duration = 0.3f;
    tw.ease = engine::Ease::OutQuad;
    tw.setEnabled(false);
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

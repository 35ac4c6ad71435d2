#pragma once
// The battery-saver toggle of the menu: 30 frames per second while saving,
// 60 otherwise. The state lives in the preference store ("isBatterySave");
// the app's start asks for the stored choice's rate (storedFrameRate), and the
// button restores the state, without a banner, when it first becomes active.
// The button's colour tween marks the state; only its colour changes.
#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Graphic.h"

namespace Zarnel {

class UI_BtnBattery : public engine::Component {
public:
    const char* typeName() const override { return "UI_BtnBattery"; }
    static constexpr const char* KEY_BATTERY_SAVE = "isBatterySave";

    engine::Image* img = nullptr;
    engine::TweenColor* twColor = nullptr;
    bool isBatterySave = false;

    // The frame rate the stored choice asks for: 30 while saving, else 60.
    static int storedFrameRate();

    void start() override;
    void OnClick();
    void Refresh(bool isCallNotify);
};

}  // namespace Zarnel

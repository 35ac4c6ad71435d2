#pragma once
// Scene content for the small shell widgets that other scenes place: the
// battery-saver button, the enlarged touch area of a small button and the
// screenshot control.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Zarnel::scenes {

// A round battery button (UI_BtnBattery) of `size` canvas units, centred in
// the parent; the caller places it. Its icon turns green while saving is on.
engine::GameObject& addBatteryButton(engine::GameObject& parent, float size = 132);
// Gives a small button a touch area of width x height (never below its own size).
void addHitZone(engine::Button& button, float width, float height);
// The screenshot control of the play scene (camera button handler, F12).
engine::GameObject& addShareControl(engine::GameObject& parent);

}  // namespace Zarnel::scenes

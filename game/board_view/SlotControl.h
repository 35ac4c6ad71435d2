#pragma once
// The view of one board cell. A completed press (pressed and released
// without leaving the cell) is reported to the play scene, which decides what
// it means; the cell's button only shows whether a gem stands on it.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Zarnel {

class SlotControl : public engine::Component, public engine::PointerHandler {
public:
    const char* typeName() const override { return "SlotControl"; }

    int index = 0;
    engine::Image* image = nullptr;
    engine::Button* btn = nullptr;
    bool isMouseDown = false;
    engine::Animation* anim = nullptr;
    // The soft mark of a cell the picked gem can reach; the play scene shows it.
    engine::GameObject* reachMark = nullptr;
    // A red light over the face that flashes when the picked gem cannot get here, and its fade;
    // a change of colour only, so it shows under less motion too.
    engine::GameObject* refusedMark = nullptr;
    engine::TweenAlpha* refusedFade = nullptr;

    void awake() override;
    void showReachable(bool shown);
    bool reachableShown() const;
    // Reads the board index back from the object's name.
    void init();
    void playAnimOnClick();
    void playAnimOnMouseEnter();
    // The picked gem has no way here: the cell flashes.
    void flashRefused();
    bool refusedShown() const;

    void onPointerDown(const engine::PointerEventData&) override;
    void onPointerUp(const engine::PointerEventData&) override;
    void onPointerEnter(const engine::PointerEventData&) override;
    void onPointerExit(const engine::PointerEventData&) override;
};

}  // namespace Zarnel

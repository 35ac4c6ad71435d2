#pragma once
// One star of the undo bonus. Init starts its flight: fade and scale in, rise
// by `gap`, pause 0.2 s, then accelerate towards the controller's target
// (taken once), fade out, add one undo and go back to the pool. With less
// motion it does not fly: it fades in on the target, rests and fades out.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweener.h"

namespace Zarnel {

class UI_UndoBonus;

class UI_UndoBonusUnit : public engine::Component {
public:
    const char* typeName() const override { return "UI_UndoBonusUnit"; }

    UI_UndoBonus* control = nullptr;
    engine::Tweener* twa = nullptr;
    engine::Tweener* tws = nullptr;
    float gap = 10;

    void Init(UI_UndoBonus* parent);
    // In flight: rising, pausing, flying or fading.
    bool flying() const { return flying_; }

private:
    engine::Routine Play();
    engine::Routine PlayStill();
    bool flying_ = false;
};

}  // namespace Zarnel

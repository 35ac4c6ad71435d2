#pragma once
// The splash picture of the intro scene. It starts its fade in the first
// frame after the engine's own start-up splash screen has gone, and only once.
#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Graphic.h"

namespace Zarnel {

class SplashControl : public engine::Component {
public:
    const char* typeName() const override { return "SplashControl"; }

    engine::Image* img = nullptr;
    engine::TweenAlpha* tw = nullptr;  // its delay is the wait before the fade
    bool isStart = false;

    // Switches the picture on and activates this object and everything below it.
    void awake() override;
    void update() override;
    void play();
    void destroy();
};

}  // namespace Zarnel

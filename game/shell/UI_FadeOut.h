#pragma once
// The full-screen cover that hides the switch from the intro to the play
// scene. It survives the switch as a persistent single instance: FadeOut
// raises it before the switch, FadeIn lowers it afterwards and removes it
// once the fade is over. TwA runs from transparent (start) to opaque (end);
// its duration sets every timing of the cover.
#include "engine/tween/Tweener.h"
#include "game/shell/Singleton.h"

namespace Zarnel {

class UI_FadeOut : public SingletonPersistent<UI_FadeOut> {
public:
    const char* typeName() const override { return "UI_FadeOut"; }

    engine::TweenAlpha* TwA = nullptr;

    UI_FadeOut();
    void FadeOut();
    void FadeIn();
    void SelfDestroy();
};

}  // namespace Zarnel

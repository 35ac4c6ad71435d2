/*
 * Plays the cover's alpha tween forwards or backwards, and destroys the object through a delayed
 * call after the backward run.
 */
#include "game/shell/UI_FadeOut.h"

#include "engine/scene/Engine.h"

namespace Zarnel {

UI_FadeOut::UI_FadeOut() {
    registerInvoke("SelfDestroy", [this] { SelfDestroy(); });
}

void UI_FadeOut::FadeOut() {
    if (TwA) TwA->playForward();
}

void UI_FadeOut::FadeIn() {
    if (!TwA) return;
    TwA->playReverse();
    // Waiting for the tween's full duration keeps the object until the fade has run.
    invoke("SelfDestroy", TwA->duration);
}

void UI_FadeOut::SelfDestroy() {
    engine::Engine::current().destroy(gameObject());
}

}  // namespace Zarnel

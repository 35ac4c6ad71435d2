#include "game/shell/SplashControl.h"

#include "engine/platform/SplashScreen.h"
#include "engine/scene/Engine.h"

namespace Zarnel {

namespace {
void activateAll(engine::GameObject& o) {
    o.setActive(true);
    for (auto& ch : o.children()) activateAll(*ch);
}
}  // namespace

void SplashControl::awake() {
    if (img) img->setEnabled(true);
    activateAll(gameObject());
}

void SplashControl::update() {
    if (!engine::SplashScreen::isFinished || isStart) return;
    isStart = true;
    play();
}

// The start sound that could follow the fade is left out: the game has none.
void SplashControl::play() {
    if (tw) tw->playForward();
}

void SplashControl::destroy() {
    engine::Engine::current().destroy(gameObject());
}

}  // namespace Zarnel

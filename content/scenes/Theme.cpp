#include "content/scenes/Theme.h"

#include <optional>

#include "content/art/Art.h"
#include "content/scenes/ScreenState.h"
#include "engine/scene/Engine.h"
#include "game/core/PlayScene.h"
#include "game/shell/Contrast.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SceneNames.h"

namespace Zarnel::scenes {

namespace {
// What the screen showed when the scene was built anew, to be put back on the new one.
std::optional<ScreenState> g_carried;
}  // namespace

void applyLook() {
    art::setHighContrast(moreContrast());
    const bool day = GameSettings::dayTheme();
    art::setDayTheme(day);
    if (!engine::Engine::exists()) return;
    // The bars a window or a page leaves beside the canvas take the sky's edge colour.
    engine::Engine::current().clearColor =
        day ? engine::Color{0.79f, 0.87f, 0.96f, 1} : engine::Color{0.02f, 0.03f, 0.08f, 1};
    engine::platform().showTheme(day);
}

void ThemeFollower::awake() {
    listener_ = GameSettings::addListener([this](const std::string& name) {
        if (name == "theme") changed_ = true;
    });
}

void ThemeFollower::start() {
    if (!g_carried) return;
    restoreScreen(*g_carried);
}

void ThemeFollower::onDestroy() {
    GameSettings::removeListener(listener_);
}

void ThemeFollower::update() {
    if (g_carried) {
        restoreFocus(*g_carried);
        g_carried.reset();
    }
    auto& eng = engine::Engine::current();
    if (changed_ && GameSettings::dayTheme() == art::dayTheme()) changed_ = false;
    const bool reshaped = eng.screenShapeChanged();
    if (!changed_ && !reshaped) return;
    if (!screenAtRest()) return;
    changed_ = false;
    g_carried = captureScreen();
    PlayScene::rebuilding = true;
    eng.loadScene(kPlayScene);
}

}  // namespace Zarnel::scenes

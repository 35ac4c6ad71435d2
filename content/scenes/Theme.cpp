#include "content/scenes/Theme.h"

#include "content/art/Art.h"
#include "engine/scene/Engine.h"
#include "game/core/PlayScene.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/shell/Contrast.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SceneNames.h"

namespace Zarnel::scenes {

namespace {
// The settings panel was open when the scene was built anew for a theme.
bool g_reopenSettings = false;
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
    if (!g_reopenSettings) return;
    g_reopenSettings = false;
    if (MenuControl* menu = MenuControl::instance.get()) menu->showSettings();
}

void ThemeFollower::onDestroy() {
    GameSettings::removeListener(listener_);
}

void ThemeFollower::update() {
    if (!changed_) return;
    if (GameSettings::dayTheme() == art::dayTheme()) {
        changed_ = false;
        return;
    }
    const PlayScene* play = PlayScene::instance.get();
    const MenuControl* menu = MenuControl::instance.get();
    const bool gameOverShown =
        menu && menu->Menu_EndGame && menu->Menu_EndGame->gameObject().activeInHierarchy();
    if (!play || play->movingCount() > 0 || play->replaying() || play->tutorialRunning() ||
        play->isPlayingTutorial || gameOverShown)
        return;
    changed_ = false;
    g_reopenSettings = menu && menu->Menu_Settings && menu->Menu_Settings->activeInHierarchy();
    PlayScene::rebuilding = true;
    engine::Engine::current().loadScene(kPlayScene);
}

}  // namespace Zarnel::scenes

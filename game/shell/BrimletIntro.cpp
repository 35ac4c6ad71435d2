#include "game/shell/BrimletIntro.h"

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/util/Log.h"
#include "game/shell/SceneNames.h"
#include "game/shell/UI_BtnBattery.h"
#include "game/shell/UI_FadeOut.h"

namespace Zarnel {

void BrimletIntro::awake() {
    auto& prefs = engine::prefs();
    if (engine::kindOf(prefs, KEY_NEW_VERSION) == engine::PrefKind::String) {
        // Damaged, not a first start: wiping would throw the player's progress away.
        engine::log::error(std::string(KEY_NEW_VERSION) +
                           " holds text instead of a number; the store is kept as it is");
        prefs.setInt(KEY_NEW_VERSION, 1);
        return;
    }
    if (prefs.getInt(KEY_NEW_VERSION, 0) == 0) {
        const size_t keys = prefs.all().size();
        if (keys > 0)
            engine::log::info("First start: the " + std::to_string(keys) +
                              " stored preferences are cleared");
        prefs.deleteAll();
        prefs.setInt(KEY_NEW_VERSION, 1);
    }
    // 60 frames per second, or the battery saver's 30 when the player chose it earlier.
    engine::gameTime().targetFrameRate = UI_BtnBattery::storedFrameRate();
}

void BrimletIntro::ChangeScene() {
    startRoutine(LoadScene());
}

engine::Routine BrimletIntro::LoadScene() {
    co_await engine::waitForSeconds(0.05);
    auto op = engine::Engine::current().loadSceneAsync(kPlayScene);
    op->allowSceneActivation = false;
    while (!op->isDone) {
        if (op->progress < 0.9f) {
            co_await engine::waitForEndOfFrame();
            continue;
        }
        // The play scene is ready: cover the screen, then let it replace the intro.
        // A scene without a cover switches at once instead of failing.
        UI_FadeOut* cover = UI_FadeOut::Instance();
        if (cover && cover->TwA) {
            cover->FadeOut();
            co_await engine::waitForSeconds(cover->TwA->duration);
        }
        op->allowSceneActivation = true;
        co_await engine::nextFrame();
        co_await engine::waitForEndOfFrame();
    }
}

}  // namespace Zarnel

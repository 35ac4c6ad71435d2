#include "game/shell/BrimletIntro.h"

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/util/Log.h"
#include "game/shell/SceneNames.h"
#include "game/shell/UI_BtnBattery.h"
#include "game/shell/UI_FadeOut.h"

namespace Zarnel {

// Keys that only a game played on this device writes: a store holding one is
// never taken for a first start, whatever the flag says.
bool BrimletIntro::holdsGameData(const engine::PrefStore& prefs) {
    auto isGameKey = [](const std::string& key) {
        for (const char* prefix : {"best_", "slot", "stats", "saveData", "Unclock_",
                                   "uVarrHandsome", "localLeaderboard"})
            if (key.rfind(prefix, 0) == 0) return true;
        return key.find(".refused") != std::string::npos;
    };
    for (const auto& [key, value] : prefs.all())
        if (isGameKey(key)) return true;
    for (const auto& [key, text] : prefs.refused())
        if (isGameKey(key)) return true;
    return false;
}

void BrimletIntro::awake() {
    auto& prefs = engine::prefs();
    const engine::PrefKind flag = engine::kindOf(prefs, KEY_NEW_VERSION);
    // The flag's presence tells a later start, not its value: one that cannot
    // be read is kept aside and written again, and nothing else changes.
    const bool stored = engine::isStored(prefs, KEY_NEW_VERSION);
    const bool unset =
        !stored || (flag == engine::PrefKind::Int && prefs.getInt(KEY_NEW_VERSION) == 0);
    if (unset && !holdsGameData(prefs)) {
        const size_t keys = prefs.all().size();
        if (keys > 0)
            engine::log::info("First start: the " + std::to_string(keys) +
                              " stored preferences are cleared");
        prefs.deleteAll();
        prefs.setInt(KEY_NEW_VERSION, 1);
    } else if (flag != engine::PrefKind::Int || prefs.getInt(KEY_NEW_VERSION) != 1) {
        // A value that could be read but is not the flag is kept aside too
        // (a refused one the store has kept already).
        if (flag != engine::PrefKind::Missing)
            engine::keepRefused(prefs, KEY_NEW_VERSION,
                                flag == engine::PrefKind::Int
                                    ? std::to_string(prefs.getInt(KEY_NEW_VERSION))
                                    : prefs.getString(KEY_NEW_VERSION));
        engine::log::error(std::string(KEY_NEW_VERSION) +
                           (stored ? " cannot be read or is not 1" : " is missing") +
                           " but the store holds a game: it is kept as it is");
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

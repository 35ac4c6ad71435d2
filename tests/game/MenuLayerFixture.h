#pragma once
// The real play scene with the menu layer and the line-clearing effects on a
// headless engine: memory store, recording audio, no renderer, fixed frames,
// a data folder of the test's own. Links opened and sounds played are
// recorded for the checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/headless/RecordingAudio.h"
#include "content/scenes/SceneContent.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/core/PlayScene.h"
#include "game/localisation/Languages.h"
#include "tests/engine/TempFolder.h"

namespace Zarnel::testing {

class MenuLayerTest : public ::testing::Test {
protected:
    static constexpr const char* kScene = "MenuLayerTestScene";

    MenuLayerTest() : MenuLayerTest(ZG_ASSETS_DIR) {}
    // The game's scenes over another assets folder (its own text table, say).
    explicit MenuLayerTest(const std::string& assetsDir) : assets{assetsDir} {}

    void SetUp() override {
        prefs = engine::makeMemoryPrefStore();
        eng = std::make_unique<engine::Engine>(engine::EngineServices{.audio = &audio,
                                                                      .prefs = prefs.get(),
                                                                      .platform = &platform,
                                                                      .analytics = &analytics,
                                                                      .resources = &assets},
                                               kCanvas);
        eng->setScreenSize(540, 960);
        engine::seedAll(1);
        Languages::s_currentLang = "English";
        // The play scene builds the menu layer and the effects itself.
        engine::Engine::registerScene(kScene, [](engine::Scene& s) { scenes::buildPlayScene(s); });
    }
    void TearDown() override {
        eng.reset();
        Languages::s_currentLang = "English";
    }

    // A returning player (language chosen, a game running) unless the test prepared the store
    // otherwise.
    void startScene(bool returning = true) {
        if (returning) {
            if (!prefs->hasKey("Lang")) prefs->setString("Lang", "English");
            prefs->setInt(PlayScene::KEY_PLAYED, 1);
            prefs->flush();
        }
        eng->loadSceneNow(kScene);
        frames(3);
        ASSERT_NE(PlayScene::instance, nullptr);
        audio.takePlayed();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.advance(engine::HeadlessPlatform::kStep);
            eng->step(1.0 / 60);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    engine::GameObject* obj(const std::string& path) { return eng->findObject(path, true); }
    bool shown(const std::string& path) {
        engine::GameObject* o = obj(path);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        engine::GameObject* o = obj(path);
        if (!o) return "<missing " + path + ">";
        auto* t = o->getComponent<engine::Text>();
        if (!t) t = o->getComponentInChildren<engine::Text>(true);
        return t ? t->text() : "<no text>";
    }
    // Clicks a shown button the way a completed press does.
    void click(const std::string& path) {
        engine::GameObject* o = obj(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->click();
        frames(1);
    }
    void key(const std::string& name, unsigned mods = engine::ModNone) {
        eng->pushEvent(engine::KeyDown{name, mods});
        frames(1);
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& s : audio.takePlayed()) out.push_back(s.name);
        return out;
    }

    enginetest::TempFolder dataFolder;
    engine::HeadlessPlatform platform{dataFolder.str()};
    engine::FileResourceLoader assets;
    engine::RecordingAnalytics analytics;
    engine::RecordingAudio audio;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace Zarnel::testing

#pragma once
// A headless engine for the shell and online widgets: memory store, a
// renderer that "draws" a fixed picture of its output size, a temporary data
// folder, the game's real scenes registered, PNGs written by the real encoder,
// and every notice for the banner collected.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/common/PngWriter.h"
#include "content/scenes/Scenes.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Random.h"
#include "game/persistence/GameData.h"
#include "game/shell/SceneNames.h"
#include "game/shell/ShowNotice.h"

namespace Zarnel::testing {

class FolderPlatform : public engine::Platform {
public:
    // Time stands still until a test adds to it, which keeps runs repeatable.
    double now = 0;
    std::string folder;
    double realTime() const override { return now; }
    std::string dataFolder() const override { return folder; }
    bool openLink(const std::string&) override { return true; }
    void setTextInput(bool) override {}
    void requestQuit() override {}
    bool quitRequested() const override { return false; }
};

// Keeps no textures; every frame reads back as one colour at the output size.
class FlatRenderer : public engine::Renderer {
public:
    // Changing these affects later reads of the output size, but the engine's screen size is set
    // separately, in SetUp.
    int w = 270, h = 480;
    // Ids start at 1 and are not reused after a destroy, so 0 is never handed out.
    engine::TextureId createTexture(const engine::Bitmap&) override { return ++next_; }
    void destroyTexture(engine::TextureId) override {}
    int outputWidth() const override { return w; }
    int outputHeight() const override { return h; }
    void draw(const engine::DrawList&) override { ++draws; }
    engine::Bitmap readPixels() override { return engine::Bitmap(w, h, {20, 30, 80, 255}); }
    int draws = 0;

private:
    engine::TextureId next_ = 0;
};

struct Notice {
    std::string text;
    bool warning;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zg-shell-" + std::to_string(getpid()) + "-" + std::to_string(++counter()));
        std::filesystem::create_directories(folder);
        platform.folder = folder.string();
        prefs = engine::makeMemoryPrefStore();
        eng = std::make_unique<engine::Engine>(engine::EngineServices{.renderer = &renderer,
                                                                      .prefs = prefs.get(),
                                                                      .platform = &platform,
                                                                      .images = &png,
                                                                      .resources = &assets},
                                               kCanvas);
        eng->setScreenSize(renderer.w, renderer.h);
        engine::seedAll(1);
        GameData::userData.reset();
        noticeSink = [this](const std::string& t, bool w) { notices.push_back({t, w}); };
        registerScenes();
    }
    void TearDown() override {
        eng.reset();
        noticeSink = nullptr;
        GameData::userData.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.now += 1.0 / 60;
            eng->step(1.0 / 60);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    // A canvas root filling the screen, as the scenes make it.
    engine::GameObject& canvas() {
        auto& c = eng->createObject("Canvas");
        c.transform().stretch();
        return c;
    }
    // Press and release at a canvas point.
    void tapAt(engine::Vec2 canvasPoint) {
        engine::Vec2 s = eng->canvasToScreen(canvasPoint);
        eng->pushEvent(engine::PointerDown{s.x, s.y, 0});
        frames(1);
        eng->pushEvent(engine::PointerUp{s.x, s.y, 0});
        frames(1);
    }

    static int& counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path folder;
    FolderPlatform platform;
    FlatRenderer renderer;
    // Writes real files; `handsOn` makes it behave as the browser's, which offers each as a
    // download.
    struct Png : engine::PngWriter {
        bool handsOn = false;
        bool handsFilesToPlayer() const override { return handsOn; }
    } png;
    engine::FileResourceLoader assets{ZG_ASSETS_DIR};
    std::vector<Notice> notices;
    std::unique_ptr<engine::PrefStore> prefs;
    // Declared last, so it is also destroyed first if TearDown has not already done so.
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace Zarnel::testing

#pragma once
// A headless engine for engine tests: memory store, no output, fixed steps.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "tests/engine/TempFolder.h"

namespace enginetest {

class TestPlatform : public engine::Platform {
public:
    double now = 0;
    TempFolder data;
    double realTime() const override { return now; }
    std::string dataFolder() const override { return data.str(); }
    bool openLink(const std::string&) override { return true; }
    void setTextInput(bool) override {}
    // What the focused field told, in order.
    std::vector<std::pair<std::string, bool>> textContent;
    void setTextInputContent(const std::string& text, bool allSelected) override {
        textContent.emplace_back(text, allSelected);
    }
    void requestQuit() override {}
    bool quitRequested() const override { return false; }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = engine::makeMemoryPrefStore();
        eng = std::make_unique<engine::Engine>(
            engine::EngineServices{nullptr, nullptr, nullptr, prefs.get(), &platform},
            engine::CanvasConfig{1500});
        eng->setScreenSize(1500, 3000);  // one pixel per canvas unit
    }
    void TearDown() override { eng.reset(); }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            platform.now += dt;
            eng->step(dt);
        }
    }
    // Screen pixels of a canvas point (y up on the canvas, down on the screen).
    engine::Vec2 screen(float x, float y) const { return eng->canvasToScreen({x, y}); }

    TestPlatform platform;
    std::vector<std::string> events;  // outlives the engine, so hooks run at teardown may write
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Engine> eng;
};

// An output that keeps what reaches it: the number of draws and the last list.
struct RecordingRenderer : engine::Renderer {
    int draws = 0;
    size_t lastQuads = 0;
    engine::DrawList last;
    engine::TextureId nextId = 1;
    std::set<engine::TextureId> live;  // created and not destroyed yet
    engine::TextureId createTexture(const engine::Bitmap&) override {
        live.insert(nextId);
        return nextId++;
    }
    void destroyTexture(engine::TextureId id) override { EXPECT_EQ(live.erase(id), 1u) << id; }
    int width = 150, height = 300;
    int outputWidth() const override { return width; }
    int outputHeight() const override { return height; }
    void draw(const engine::DrawList& list) override {
        ++draws;
        lastQuads = list.quads.size();
        last = list;
    }
    engine::Bitmap readPixels() override { return engine::Bitmap(width, height); }
};

// Records its lifecycle calls into a shared log.
struct Recorder : engine::Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void note(const char* what) {
        if (log) log->push_back(tag + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

}  // namespace enginetest

/*
 * Carries the game from boot() through repeated frame() calls to shutdown(). A frame moves the
 * window's input into the engine's queue, steps the engine once and then decides whether to go on.
 * Before boot() and after shutdown() there is no engine, and frame() returns false.
 */
#include "app/App.h"

#include <chrono>
#include <cstdio>

#include "content/scenes/Scenes.h"
#include "engine/util/Log.h"
#include "game/shell/SceneNames.h"

namespace app {

App::App(std::unique_ptr<Services> services, std::unique_ptr<Window> window, AppOptions options)
    : window_(std::move(window)), services_(std::move(services)), options_(options) {}

App::~App() {
    engine_.reset();
    services_.reset();
    window_.reset();
}

// The order matters: the network is made before the engine takes its services, the screen size is
// set before the aspect is locked, and the scenes are registered before the first is loaded.
void App::boot(int screenW, int screenH) {
    services_->makeNetwork();
    engine_ = std::make_unique<engine::Engine>(services_->engineServices(), Zarnel::kCanvas);
    engine_->setScreenSize(screenW, screenH);
    if (options_.lockAspect) engine_->lockAspect();
    engine_->setDrawEveryFrame(options_.drawEveryFrame);
    Zarnel::registerScenes();
    engine_->loadSceneNow(Zarnel::kFirstScene);
}

bool App::frame(double dt) {
    if (!engine_) return false;
    if (window_) {
        events_.clear();
        window_->poll(events_);
        for (auto& e : events_) engine_->pushEvent(std::move(e));
    }
    engine_->step(dt);
    ++frames_;
    if (window_ && engine_->drewLastFrame() && !reportedFirstFrame_) {
        reportedFirstFrame_ = true;
        // On the system's monotonic clock, so that whatever started the process can tell
        // the time from its exec to this frame.
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        char at[32];
        std::snprintf(at, sizeof at, "%.3f", ms);
        engine::log::info("First frame presented (" + window_->outputName() + ") at monotonic " +
                          at + " ms");
    }
    if (options_.quitAfterFrames > 0 && frames_ >= options_.quitAfterFrames) return false;
    // Set again after each step, so that a rate the game chose during the step does not reach
    // targetFps().
    if (options_.forceFps > 0) engine_->clock().targetFrameRate = options_.forceFps;
    return !engine_->platform().quitRequested();
}

double App::targetFps() const {
    return engine_ ? engine_->clock().targetFrameRate : 60;
}

bool App::vsync() const {
    return engine_ && engine_->clock().vSyncCount > 0;
}

bool App::shutdown() {
    // Runs before the flush, so that what the callback puts in the store is written too. Without a
    // store the quit counts as a success.
    if (onShutdown) onShutdown(*services_);
    bool ok = services_->prefs ? services_->prefs->flush() : true;
    engine_.reset();
    return ok;
}

}  // namespace app

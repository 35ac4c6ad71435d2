#include "app/DesktopApp.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/Services.h"
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFont.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "content/scenes/Scenes.h"
#include "engine/util/Log.h"
#include "game/shell/SceneNames.h"

namespace app {

namespace {
const auto g_processStart = std::chrono::steady_clock::now();
}

int runDesktop(const Options& opt) {
    Services services;
    services.openStore(opt);

    engine::sdl::WindowOptions wo;
    wo.width = opt.windowW;
    wo.height = opt.windowH;
    std::unique_ptr<engine::sdl::SdlWindow> windowHolder;
    try {
        windowHolder = std::make_unique<engine::sdl::SdlWindow>(wo);
    } catch (const std::exception& e) {
        engine::log::error(std::string("The window could not be opened: ") + e.what());
        return 1;
    }
    engine::sdl::SdlWindow& window = *windowHolder;
    auto renderer = engine::sdl::makeWindowRenderer(window.handle());
    engine::sdl::SdlRenderer* sdlRenderer = renderer.get();
    services.renderer = std::move(renderer);
    services.fonts = std::make_unique<engine::sdl::SdlFont>();
    services.audio = engine::makeSdlAudioDevice();
    engine::sdl::SdlPlatform platform(services.dataDir, services.assetsDir, &window);

    bool ok = true;
    {
        engine::Engine eng(services.engineServices(&platform));
        int w = 0, h = 0;
        window.outputSize(w, h);
        eng.setScreenSize(w, h);
        // The board is fitted to the window's shape at start; a resize letterboxes it.
        eng.lockAspect();
        Zarnel::registerScenes();
        eng.loadSceneNow(Zarnel::kFirstScene);

        engine::sdl::FramePacer pacer(eng.clock().targetFrameRate);
        pacer.setWakeOnInput(true);
        std::vector<engine::InputEvent> events;
        double dt = 1.0 / 60;
        bool reportedFirstFrame = false;
        int frames = 0;
        while (!platform.quitRequested()) {
            events.clear();
            window.pollEvents(events);
            for (auto& e : events) eng.pushEvent(std::move(e));
            // An uncovered window needs its picture back even when the scene is unchanged.
            if (window.takeExposed()) sdlRenderer->redraw();
            eng.step(dt);
            ++frames;
            if (eng.drewLastFrame() && !reportedFirstFrame) {
                reportedFirstFrame = true;
                double ms = std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - g_processStart)
                                .count();
                engine::log::info("First frame presented after " + std::to_string(int(ms)) +
                                  " ms (" + sdlRenderer->driverName() + ")");
            }
            if (opt.quitAfterFrames > 0 && frames >= opt.quitAfterFrames) break;
            if (opt.forceFps > 0) eng.clock().targetFrameRate = opt.forceFps;
            if (pacer.targetFps() != eng.clock().targetFrameRate)
                pacer.setTargetFps(eng.clock().targetFrameRate);
            pacer.setVsync(eng.clock().vSyncCount > 0);
            dt = pacer.waitNextFrame();
        }
        // A clean quit keeps everything the game wrote.
        ok = eng.prefs().flush();
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    engine::log::info("Peak memory " + std::to_string(ru.ru_maxrss / 1024) + " MB");
    return ok ? 0 : 1;
}

}  // namespace app

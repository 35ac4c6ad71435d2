#include "app/DesktopApp.h"

#include <sys/resource.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "app/App.h"
#include "app/AutoPlay.h"
#include "app/ReplayFile.h"
#include "app/Services.h"
#include "backends/common/PrintedAnnouncements.h"
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/util/Log.h"
#include "game/shell/GameSettings.h"

namespace app {

namespace {

// The SDL window as App sees it: its events, and its last picture drawn again
// when it is uncovered (the engine skips frames whose scene is unchanged).
class DesktopWindow : public Window {
public:
    explicit DesktopWindow(const engine::sdl::WindowOptions& options) : window_(options) {}
    engine::sdl::SdlWindow& sdl() { return window_; }
    void setRenderer(engine::sdl::SdlRenderer* renderer) { renderer_ = renderer; }
    void setPlatform(engine::sdl::SdlPlatform* platform) { platform_ = platform; }

    void poll(std::vector<engine::InputEvent>& out) override {
        window_.pollEvents(out);
        if (window_.takeExposed() && renderer_) renderer_->redraw();
        followScheme();
    }
    void outputSize(int& w, int& h) const override { window_.outputSize(w, h); }
    std::string outputName() const override { return renderer_ ? renderer_->driverName() : "none"; }

private:
    // The desktop's colour setting is read again when the window gets the focus back and every
    // few seconds (a settings tool may change it while the window keeps the focus); the theme
    // follows it while the player's choice is Auto.
    static constexpr double kSchemeCheckSeconds = 5;
    void followScheme() {
        if (!platform_) return;
        const double now = platform_->realTime();
        if (!window_.takeFocusGained() && now < nextSchemeCheck_) return;
        nextSchemeCheck_ = now + kSchemeCheckSeconds;
        if (platform_->rereadScheme()) Zarnel::GameSettings::systemThemeChanged();
    }

    engine::sdl::SdlWindow window_;
    engine::sdl::SdlRenderer* renderer_ = nullptr;
    engine::sdl::SdlPlatform* platform_ = nullptr;
    double nextSchemeCheck_ = kSchemeCheckSeconds;
};

// Where the window was when the game last closed, in the preference store.
constexpr const char* kWindowKey = "desktopWindow";

std::unique_ptr<App> openDesktop(const Options& opt, bool& refused) {
    auto services = std::make_unique<Services>();
    if (!services->openStore(opt)) {
        engine::log::error(services->refusal);
        refused = true;
        return nullptr;
    }
    engine::sdl::WindowOptions wo;
    wo.width = opt.windowW;
    wo.height = opt.windowH;
    wo.sizeRequested = opt.windowGiven;
    if (services->prefs)
        wo.remembered = engine::sdl::parseWindowRect(services->prefs->getString(kWindowKey, ""));
    std::unique_ptr<DesktopWindow> window;
    try {
        window = std::make_unique<DesktopWindow>(wo);
    } catch (const std::exception& e) {
        engine::log::error(std::string("The window could not be opened: ") + e.what());
        return nullptr;
    }
    DesktopWindow* shown = window.get();
    window->setRenderer(&services->makeDesktop(window->sdl()));
    window->setPlatform(dynamic_cast<engine::sdl::SdlPlatform*>(services->platform.get()));
    if (opt.announce)
        services->accessibility = std::make_unique<engine::PrintedAnnouncements>(stdout);
    int w = 0, h = 0;
    window->outputSize(w, h);
    AppOptions options;
    options.lockAspect = true;
    options.quitAfterFrames = opt.quitAfterFrames;
    options.forceFps = opt.forceFps;
    auto app = std::make_unique<App>(std::move(services), std::move(window), options);
    app->boot(w, h);
    app->onShutdown = [shown](Services& s) {
        if (s.prefs)
            s.prefs->setString(kWindowKey, engine::sdl::formatWindowRect(shown->sdl().geometry()));
    };
    return app;
}

}  // namespace

int runDesktop(const Options& opt) {
    bool ok = false;
    {
        bool refused = false;
        std::unique_ptr<App> app = openDesktop(opt, refused);
        if (!app) return refused ? Services::kFolderInUse : 1;
        // The pacer sleeps between frames; the frame itself is all App's.
        engine::sdl::FramePacer pacer(app->targetFps());
        double dt = 1.0 / 60;
        std::optional<AutoPlay> player;
        if (opt.autoplay) player.emplace(opt.seed.value_or(1));
        // --replay: the log is watched as soon as the play scene runs.
        std::optional<Zarnel::GameLog> replay;
        if (!opt.replay.empty()) {
            Zarnel::GameLog log;
            std::string why;
            if (!readLogFile(opt.replay, log, why)) {
                engine::log::error("--replay: " + why);
                return 1;
            }
            replay = std::move(log);
        }
        while (true) {
            if (player) player->beforeFrame(app->engine());
            if (replay && startReplay(*replay)) replay.reset();
            if (!app->frame(dt)) break;
            if (pacer.targetFps() != app->targetFps()) pacer.setTargetFps(app->targetFps());
            pacer.setVsync(app->vsync());
            dt = pacer.waitNextFrame();
        }
        // A clean quit keeps everything the game wrote.
        ok = app->shutdown();
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    engine::log::info("Peak memory " + std::to_string(ru.ru_maxrss / 1024) + " MB");
    return ok ? 0 : 1;
}

}  // namespace app

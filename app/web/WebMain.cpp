// The game in a browser page. main() chooses the web backends, boots the App
// and hands its frame to the browser's animation frames; the page's JavaScript
// (backends/web/glue.js) feeds input in through the zg_* exports. The page
// also answers the scenario runner's query and input commands through
// window.zarnelGems.command(line), with the runner's JSON replies (time passes
// by itself here, so the commands that advance it are refused), and
// window.zarnelGems.frames(), the count of frames that stepped the game, and
// window.zarnelGems.stillFrames(), how many of the last of them in a row drew
// nothing new (the screen stands still: cards have eased in, gems popped in),
// and window.zarnelGems.drawing(), what the canvas drew (backends/web/canvas.js).
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Commands.h"
#include "app/Services.h"
#include "backends/common/FileResourceLoader.h"
#include "backends/common/JsonPrefStore.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/web/CanvasRenderer.h"
#include "backends/web/WebAccessibility.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebFont.h"
#include "backends/web/WebHttpClient.h"
#include "backends/web/WebImages.h"
#include "backends/web/WebInput.h"
#include "backends/web/WebPlatform.h"
#include "backends/web/WebStorage.h"
#include "engine/time/FrameGate.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "engine/util/Words.h"
#include "game/online/OnlineService.h"
#include "game/shell/GameSettings.h"

// clang-format off
EM_JS(void, zg_listen, (), { ZG.listen(); });
EM_JS(void, zg_apply_resize, (), { ZG.gfx.applyResize(); });
EM_JS(void, zg_first_frame, (), {
    performance.mark('first-frame');
    ZG.firstFrame();
});
EM_JS(char*, zg_seed_text, (), {
    const s = ZG.seed();
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(char*, zg_server_text, (), {
    const s = Module['server'] ? String(Module['server']) : "";
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(void, zg_expose, (), {
    window.zarnelGems = {
        command: (line) => ccall('zg_command', 'string', ['string'], [String(line)]),
        frames: () => _zg_frames(),
        stillFrames: () => _zg_still_frames(),
        drawing: () => Object.assign({width: ZG.gfx.canvas.width, height: ZG.gfx.canvas.height},
                                     ZG.gfx.counts),
    };
});
// clang-format on

namespace app {

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kStoreKey = "zarnel-gems.prefs";
// Pointer id of the presses the page's commands make, apart from every real pointer's.
constexpr int kCommandPointer = 1 << 20;

class PageWindow : public Window {
public:
    void poll(std::vector<engine::InputEvent>& out) override {
        zg_apply_resize();
        for (auto& e : releaseNow_) out.push_back(std::move(e));
        releaseNow_ = std::move(releaseNext_);
        releaseNext_.clear();
        input_.take(out);
    }
    void outputSize(int& w, int& h) const override {
        w = renderer_ ? renderer_->outputWidth() : 0;
        h = renderer_ ? renderer_->outputHeight() : 0;
    }
    std::string outputName() const override { return "canvas 2d"; }

    engine::web::WebInput& input() { return input_; }
    void setRenderer(engine::Renderer* r) { renderer_ = r; }
    // A command's tap: the press now, the release a frame later, as a finger would.
    void releaseLater(engine::InputEvent e) { releaseNext_.push_back(std::move(e)); }
    // A command's release still waits for its frame.
    bool releasePending() const { return !releaseNow_.empty() || !releaseNext_.empty(); }

private:
    engine::web::WebInput input_;
    engine::Renderer* renderer_ = nullptr;
    std::vector<engine::InputEvent> releaseNow_, releaseNext_;
};

class Page : public CommandTarget {
public:
    Page() {
        auto services = std::make_unique<Services>();
        services->dataDir = kDataFolder;
        services->assetsDir = kAssetsFolder;
        services->prefs = openPrefStore(kDataFolder);
        auto platform = std::make_unique<engine::web::WebPlatform>(kDataFolder);
        platform_ = platform.get();
        services->platform = std::move(platform);
        services->renderer = std::make_unique<engine::web::CanvasRenderer>();
        services->fonts = std::make_unique<engine::web::WebFont>();
        auto audio = std::make_unique<engine::web::WebAudioDevice>();
        audio_ = audio.get();
        services->audio = std::move(audio);
        services->analyticsRecord = std::make_unique<engine::RecordingAnalytics>();
        services->images = std::make_unique<engine::web::WebImageEncoder>();
        services->resources = std::make_unique<engine::FileResourceLoader>(kAssetsFolder);
        auto access = std::make_unique<engine::web::WebAccessibility>();
        access_ = access.get();
        services->accessibility = std::move(access);

        auto window = std::make_unique<PageWindow>();
        window_ = window.get();
        window_->setRenderer(services->renderer.get());
        window_->input().onGesture = [this] { frame(emscripten_get_now()); };
        window_->input().onQueued = [this] { wake(); };
        int w = 0, h = 0;
        window_->outputSize(w, h);
        AppOptions options;
        options.lockAspect = true;
        app_ = std::make_unique<App>(std::move(services), std::move(window), options);
        app_->boot(w, h);
        last_ = emscripten_get_now();
    }

    // What calls the next frame. While something the player follows moves (a
    // travel, a tween, a clip, input) it is the display's refresh (an animation
    // frame). While only ambient clips move (the idle wobble, a picked gem's
    // pulse) it is a timer at kAmbientFps: the same motion in half the frames,
    // and no animation frame that would have the browser run its whole frame
    // (style, paint, commit) at the display's rate. While nothing changes the
    // game rests: a timer at its next timed step, at most kRestMs away (input
    // and a new size wake it at once: wake()).
    enum Pace { kRefresh, kAmbient, kRest };
    static constexpr double kAmbientFps = 30;
    static constexpr double kRestMs = 250;
    // Frames in a row that drew nothing before the game rests.
    static constexpr unsigned kStillBeforeRest = 3;

    void schedule(Pace pace) {
        if (timer_) emscripten_clear_timeout(timer_);
        timer_ = 0;
        if (pace == kRefresh) {
            if (!rafPending_) {
                rafPending_ = true;
                emscripten_request_animation_frame(&Page::onAnimationFrame, this);
            }
            return;
        }
        const double fps = app_->targetFps();
        double wait = 1000.0 / std::min(fps > 0 ? fps : kAmbientFps, kAmbientFps) -
                      (emscripten_get_now() - last_);
        if (pace == kRest) wait = kRestMs;
        wait =
            std::clamp(std::min(wait, app_->engine().secondsToNextStep() * 1000.0), 0.0, kRestMs);
        timer_ = emscripten_set_timeout(&Page::onTimer, wait, this);
    }

    // The pace the last frame asks for.
    Pace nextPace() const {
        const engine::Engine& e = app_->engine();
        if (e.movedLastFrame() || e.secondsToNextStep() <= 0 || window_->releasePending())
            return kRefresh;
        return stillFrames_ >= kStillBeforeRest ? kRest : kAmbient;
    }

    static EM_BOOL onAnimationFrame(double, void* self) {
        auto* page = static_cast<Page*>(self);
        page->rafPending_ = false;
        if (!page->animationFrame()) page->schedule(kRefresh);
        return EM_FALSE;
    }

    static void onTimer(void* self) {
        auto* page = static_cast<Page*>(self);
        page->timer_ = 0;
        page->frame(emscripten_get_now());
    }

    // An animation frame; false when it did not step the game. The display's
    // refreshes that come before the game's next frame is due are skipped, so
    // the game keeps its 60 (or the battery saver's 30) frames a second on a 90
    // or 120 Hz screen too.
    // A tap's frame runs inside its event (see WebInput::onGesture); the
    // animation frame that follows it within half a frame's time would only
    // step a few milliseconds more and keep the tap's picture from the screen
    // that much longer, so it is skipped.
    bool animationFrame() {
        const double now = emscripten_get_now();
        const double fps = app_->targetFps();
        if (fps > 0 && now - last_ < 500.0 / fps) return false;
        if (!gate_.due(now, fps)) return false;
        frame(now);
        return true;
    }

    void start() { schedule(kRefresh); }

    // Something came from the page (input, a new canvas size): the display's
    // rate again, now, if the game was waiting on a timer.
    void wake() {
        if (!inFrame_ && timer_) schedule(kRefresh);
    }

    void frame(double now) {
        if (inFrame_) return;
        inFrame_ = true;
        double dt = std::clamp((now - last_) / 1000.0, 0.0, 0.25);
        last_ = now;
        if (engine::web::WebPlatform::takeMotionChange())
            Zarnel::GameSettings::systemMotionChanged();
        if (engine::web::WebPlatform::takeSchemeChange())
            Zarnel::GameSettings::systemThemeChanged();
        ++frames_;
        if (!app_->frame(dt)) {
            // The page stays: a quit stores everything and the game goes on.
            flush();
            platform_->clearQuit();
        }
        inFrame_ = false;
        stillFrames_ = app_->engine().drewLastFrame() ? 0 : stillFrames_ + 1;
        if (!markedFirstFrame_ && app_->engine().drewLastFrame()) {
            markedFirstFrame_ = true;
            zg_first_frame();
        }
        schedule(nextPace());
    }

    unsigned frames() const { return frames_; }
    unsigned stillFrames() const { return stillFrames_; }

    void flush() {
        if (!app_->services().prefs->flush())
            engine::log::error("The progress could not be stored in this browser");
    }

    std::string command(const std::string& line) {
        engine::Words words(line);
        std::string cmd;
        words.next(cmd);
        std::string rest = words.rest();
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        nlohmann::ordered_json out;
        std::string error;
        static const char* const clocked[] = {"size", "start", "wait",       "frames",
                                              "quit", "crash", "screenshot", "net-wait"};
        for (const char* c : clocked)
            if (cmd == c)
                return replyLine({{"error", cmd + ": not in the page, where time "
                                                  "passes by itself"}});
        switch (runCommand(*this, cmd, rest, out, error)) {
            case CommandReply::Done:
                return replyLine(out);
            case CommandReply::Failed:
                return replyLine({{"error", error}});
            case CommandReply::NotMine:
                break;
        }
        return replyLine({{"error", "unknown command: " + cmd}});
    }

    // The commands' view of the page.
    engine::Engine* engine() override { return &app_->engine(); }
    engine::PrefStore& prefs() override { return *app_->services().prefs; }
    std::vector<engine::PlayedSound> takeSounds() override { return audio_->takePlayed(); }
    std::vector<engine::AnalyticsEvent> takeEvents() override {
        return app_->services().analyticsRecord->take();
    }
    void pointer(const std::string& kind, float x, float y) override {
        auto& in = window_->input();
        if (kind == "press" || kind == "tap") in.push(engine::PointerDown{x, y, kCommandPointer});
        if (kind == "move") in.push(engine::PointerMove{x, y, kCommandPointer});
        if (kind == "release") in.push(engine::PointerUp{x, y, kCommandPointer});
        if (kind == "tap") window_->releaseLater(engine::PointerUp{x, y, kCommandPointer});
    }
    engine::RecordingAccessibility* access() override { return access_; }
    void input(engine::InputEvent event) override { window_->input().push(std::move(event)); }
    void step(int) override {}

private:
    std::unique_ptr<App> app_;
    PageWindow* window_ = nullptr;
    engine::web::WebPlatform* platform_ = nullptr;
    engine::web::WebAudioDevice* audio_ = nullptr;
    engine::web::WebAccessibility* access_ = nullptr;
    double last_ = 0;
    engine::FrameGate gate_;
    unsigned frames_ = 0;
    unsigned stillFrames_ = 0;
    bool inFrame_ = false;
    bool markedFirstFrame_ = false;
    long timer_ = 0;
    bool rafPending_ = false;
};

Page* g_page = nullptr;

}  // namespace

// The page's flavour of the services' choices (used by Services when asked).
std::string defaultDataFolder() {
    return kDataFolder;
}

std::unique_ptr<engine::PrefStore> openPrefStore(const std::string&) {
    return engine::openJsonPrefStore(engine::web::makeLocalStorage(kStoreKey));
}

void makeOffscreenOutput(Services&, int, int) {}

// fetch asks again itself (backends/web/net.js).
std::unique_ptr<engine::HttpClient> makeHttpClient(engine::Platform&) {
    return std::make_unique<engine::web::WebHttpClient>();
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* zg_command(const char* line) {
    static std::string reply;
    reply = app::g_page ? app::g_page->command(line ? line : "")
                        : app::replyLine({{"error", "the game has not started yet"}});
    return reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE unsigned zg_frames() {
    return app::g_page ? app::g_page->frames() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE unsigned zg_still_frames() {
    return app::g_page ? app::g_page->stillFrames() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void zg_wake() {
    if (app::g_page) app::g_page->wake();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zg_flush() {
    if (app::g_page) app::g_page->flush();
}

int main() {
    char* seed = zg_seed_text();
    std::string text = seed ? seed : "";
    std::free(seed);
    if (!text.empty()) {
        char* end = nullptr;
        unsigned long long value = std::strtoull(text.c_str(), &end, 10);
        if (end && *end == '\0') engine::seedAll(value);
    }
    // The leaderboard service: the address's ?server= or the site's own setting.
    char* server = zg_server_text();
    Zarnel::OnlineService::runUrl = server ? server : "";
    std::free(server);
    zg_listen();
    static app::Page page;
    app::g_page = &page;
    zg_expose();
    page.start();
    return 0;
}

/*
 * Plays a script against a headless game: commands come in one a line, and each is answered with a
 * line of JSON. run() trims the lines and hands them to Impl::command(), which deals with the run
 * itself (size, start, time, screenshots, leaving) and passes other commands to runCommand(), with
 * Impl as their target. Frames asked for by commands go through step(), which moves the simulated
 * clock and then the app. The store opens at construction, but the engine is there only after
 * `start`, so commands that need it check first. A failed command does not stop the script; it
 * makes the exit status 1.
 */
#include "app/ScenarioRunner.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/App.h"
#include "app/AutoPlay.h"
#include "app/Commands.h"
#include "app/ContrastCheck.h"
#include "app/Services.h"
#include "backends/common/PngWriter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/headless/RecordingAudio.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/core/PlayScene.h"
#include "game/online/OnlineService.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SceneNames.h"
#include "game/shell/UI_FadeOut.h"

namespace app {

using json = nlohmann::ordered_json;

// engine_ points into app, and its being null is how started() tells that the game is not up. It
// is therefore cleared whenever app is destroyed.
struct ScenarioRunner::Impl : CommandTarget {
    Options opt;
    std::ostream& out;
    int width = 1080, height = 1920;
    bool errors = false;
    std::unique_ptr<App> app;           // its store is open from the start; `start` boots it
    engine::Engine* engine_ = nullptr;  // the app's engine once started
    std::optional<AutoPlay> player;     // made by the first autoplay

    std::string refusal;  // set when another copy of the game holds the data folder

    // When the data folder is refused this returns early and app stays null, so run() has to look
    // at refusal before anything reaches services().
    Impl(const Options& o, std::ostream& os) : opt(o), out(os) {
        auto services = std::make_unique<Services>();
        if (!services->openStore(o)) {
            refusal = services->refusal;
            return;
        }
        // Frames are drawn only when something reads their pixels (a screenshot), unless
        // --render asks for every frame.
        app = std::make_unique<App>(std::move(services), nullptr,
                                    AppOptions{.lockAspect = true, .drawEveryFrame = o.render});
    }
    Services& services() { return app->services(); }

    // Flushed after each answer, so that a program driving the game through a pipe can read it
    // before sending the next command.
    void print(const json& j) {
        out << replyLine(j) << "\n";
        out.flush();
    }
    void fail(const std::string& msg) {
        errors = true;
        print(json{{"error", msg}});
    }

    // The fixed step of a frame: 1/60 s, or --step.
    double frameStep() const { return opt.step > 0 ? opt.step : engine::HeadlessPlatform::kStep; }
    // The clock moves before the frame and by the same dt, so the frame already sees the new time.
    void step(int frames) override {
        const double dt = frameStep();
        for (int i = 0; i < frames; ++i) {
            services().headlessPlatform->advance(dt);
            app->frame(dt);
        }
    }

    bool started() const { return engine_ != nullptr; }

    void start() {
        // Comes before boot, which makes the HTTP client and needs the platform for it.
        services().makeHeadless(width, height);
        app->boot(width, height);
        engine_ = &app->engine();
        // The app is up once the play scene runs (the intro hands over to it).
        // ... and its cover has lifted, so that the first screenshot shows the board.
        for (int i = 0; i < 60 * 20; ++i) {
            // At most 1200 frames, 20 seconds at the default step. Running out is not an error
            // here: `start` then answers with whatever scene is active.
            step(1);
            auto* sc = engine_->activeScene();
            if (sc && sc->name() == Zarnel::kPlayScene && !Zarnel::UI_FadeOut::Instance()) break;
        }
        step(1);
    }

    // A tap is a press, a frame, a release and another frame, so the game meets the two events in
    // different frames. The other kinds take one frame.
    void pointer(const std::string& kind, float x, float y) override {
        if (kind == "press" || kind == "tap") engine_->pushEvent(engine::PointerDown{x, y, 0});
        if (kind == "move") engine_->pushEvent(engine::PointerMove{x, y, 0});
        if (kind == "tap") step(1);
        if (kind == "release" || kind == "tap") engine_->pushEvent(engine::PointerUp{x, y, 0});
        step(1);
    }

    // The commands' view of the headless game.
    engine::Engine* engine() override { return engine_; }
    engine::PrefStore& prefs() override { return *services().prefs; }
    // The recorder is made by makeHeadless(), so before `start` the list is empty.
    std::vector<engine::PlayedSound> takeSounds() override {
        if (auto* a = services().recordedSounds) return a->takePlayed();
        return {};
    }
    std::vector<engine::AnalyticsEvent> takeEvents() override {
        return services().analyticsRecord->take();
    }
    engine::RecordingAccessibility* access() override { return services().recordedAccess; }
    // The frame lets the game handle the event before the command is answered.
    void input(engine::InputEvent event) override {
        engine_->pushEvent(std::move(event));
        step(1);
    }

    // Splits off the first word and exactly one space after it. The remainder stays whole in rest,
    // so a file name may contain spaces, while args reads the same text piece by piece for
    // numbers.
    void command(const std::string& line) {
        std::istringstream ls(line);
        std::string cmd;
        ls >> cmd;
        std::string rest;
        std::getline(ls, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        std::istringstream args(rest);

        // Prints the error itself, so a caller only has to return when this is false.
        auto needStart = [&]() {
            if (!started()) fail(cmd + ": the game has not been started (use start)");
            return started();
        };

        if (cmd == "size") {
            int w = 0, h = 0;
            // start() builds the output from width and height, so a later change has to go through
            // `resize`.
            if (started()) return fail("size: must come before start");
            if (!(args >> w >> h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("size: needs W H in pixels");
            width = w, height = h;
            print({{"size", {w, h}}});
        } else if (cmd == "resize") {
            // The screen turned or resized while the game runs; the play scene is laid out
            // again at a frame its screen is at rest (laidOut says whether that came yet).
            int w = 0, h = 0;
            if (!(args >> w >> h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("resize: needs W H in pixels");
            // Before the start this only stores the size for start() to use, and laidOut is then
            // true.
            width = w, height = h;
            if (started()) {
                if (!services().renderer->resizeOutput(w, h))
                    return fail("resize: this output keeps its size");
                step(2);
            }
            print({{"resize", {w, h}}, {"laidOut", !started() || !engine_->screenShapeChanged()}});
        } else if (cmd == "start") {
            if (started()) return fail("start: already started");
            start();
            auto* sc = engine_->activeScene();
            print({{"scene", sc ? sc->name() : ""}});
        } else if (cmd == "wait") {
            double s = -1;
            if (!needStart()) return;
            if (!(args >> s) || s < 0 || s > 3600) return fail("wait: needs SECONDS");
            // Rounds up to whole frames. At 1/60 s, 0.5 s is 30 frames and 0.51 s (30.6) is 31.
            // The small subtraction keeps a quotient such as 30.0000000001, a mere rounding error,
            // from costing an extra frame.
            int frames = int(std::ceil(s / frameStep() - 1e-6));
            step(frames);
            print({{"time", engine_->clock().time}, {"frame", engine_->clock().frameCount}});
        } else if (cmd == "frames") {
            int n = -1;
            if (!needStart()) return;
            if (!(args >> n) || n < 0 || n > 1000000) return fail("frames: needs N");
            step(n);
            print({{"time", engine_->clock().time}, {"frame", engine_->clock().frameCount}});
        } else if (cmd == "autoplay") {
            int n = -1;
            if (!needStart()) return;
            if (!(args >> n) || n < 1 || n > 100000) return fail("autoplay: needs MOVES");
            // The player lives on between autoplay commands, so the seed (1 if none was given)
            // counts only the first time and the totals keep growing.
            if (!player) player.emplace(opt.seed.value_or(1));
            // Counted from the moves already made: after 10 moves, `autoplay 5` aims at 15.
            const int target = player->moves() + n;
            // The limit of 2000 frames for each move asked ends the loop when the game takes no
            // more moves. The answer's moves total then falls short of the target.
            for (long frames = 0; player->moves() < target && frames < 2000L * n; ++frames) {
                player->beforeFrame(*engine_);
                step(1);
            }
            // The last move's turn ends before the answer.
            for (int i = 0; i < 600 && Zarnel::PlayScene::instance &&
                            Zarnel::PlayScene::instance->movingCount() > 0;
                 ++i)
                step(1);
            print({{"autoplay", n},
                   {"moves", player->moves()},
                   {"games", player->games()},
                   {"time", engine_->clock().time},
                   {"frame", engine_->clock().frameCount}});
        } else if (cmd == "net-wait") {
            if (!needStart()) return;
            if (!netWait()) return fail("net-wait: requests are still in flight after two minutes");
            print({{"net", "idle"}, {"outbox", Zarnel::OnlineService::outboxSize()}});
        } else if (cmd == "screenshot") {
            if (!needStart()) return;
            if (rest.empty()) return fail("screenshot: needs FILE");
            engine::Bitmap bmp = engine_->capture();
            // An empty capture is reported as a failed write, the same as an error from the PNG
            // writer.
            if (bmp.empty() || !engine::writePng(rest, bmp))
                return fail("screenshot: could not write " + rest);
            print({{"screenshot", rest}, {"width", bmp.width}, {"height", bmp.height}});
        } else if (cmd == "contrast") {
            if (!needStart()) return;
            print({{"contrast", contrastReport(*engine_)}});
        } else if (cmd == "recolour") {
            // A graphic's colour changed by hand, to see what a colour does (and that the
            // contrast check notices a bad one).
            if (!needStart()) return;
            std::string name, hex;
            unsigned value = 0;
            if (!(args >> name >> hex) || (hex.size() != 6 && hex.size() != 8) ||
                std::sscanf(hex.c_str(), "%x", &value) != 1)
                return fail("recolour: needs NAME RRGGBB or RRGGBBAA");
            engine::GameObject* o = engine_->findObject(name, false);
            engine::Graphic* g = nullptr;
            if (o)
                for (auto& c : o->components())
                    if ((g = c->asGraphic())) break;
            // g is null both when no object has that name and when none of its components is a
            // graphic.
            if (!g) return fail("recolour: no graphic named " + name);
            // With eight digits the last two are the alpha: FF000080 gives the colour FF0000 and
            // an alpha of 128/255, about 0.5.
            g->color = hex.size() == 6
                           ? engine::Color::rgb(value)
                           : engine::Color::rgb(value >> 8).withAlpha(float(value & 0xFF) / 255.f);
            step(1);
            print({{"recolour", name}});
        } else if (cmd == "colour-scheme") {
            // The system's colour scheme changes while the game runs.
            std::string scheme;
            if (!(args >> scheme) || (scheme != "light" && scheme != "dark"))
                return fail("colour-scheme: needs light or dark");
            // Kept in the services as well, because makeHeadless() reads it from there when the
            // scheme is set before `start`.
            services().colourScheme = scheme;
            if (services().headlessPlatform) {
                services().headlessPlatform->lightScheme = scheme == "light";
                Zarnel::GameSettings::systemThemeChanged();
            }
            print({{"colourScheme", scheme}});
        } else if (cmd == "pixel") {
            if (!needStart()) return;
            int x = 0, y = 0;
            if (!(args >> x >> y)) return fail("pixel: needs X Y");
            engine::Bitmap bmp = engine_->capture();
            // Also catches an empty capture, since with a width of 0 no x is inside.
            if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height)
                return fail("pixel: X Y lies outside the screen");
            const engine::Rgba8 p = bmp.at(x, y);
            print({{"pixel", {x, y}}, {"rgba", {p.r, p.g, p.b, p.a}}});
        } else if (cmd == "quit") {
            // Flushed before the answer, so that it can say whether the preferences were written.
            bool ok = services().prefs->flush();
            print({{"quit", ok}});
            finish(ok);
        } else if (cmd == "crash") {
            print({{"crash", true}});
            out.flush();
            // _exit skips the stdio buffers, so the answer has to be pushed out first.
            std::fflush(stdout);
            // Leave at once, as a crash would: nothing is flushed or destroyed.
            _exit(errors ? 1 : 0);
        } else {
            // Names not handled above go to the shared commands, which fill j on success or err on
            // failure. Any other reply means the name is unknown there too.
            json j;
            std::string err;
            CommandReply r = runCommand(*this, cmd, rest, j, err);
            if (r == CommandReply::Done) return print(j);
            if (r == CommandReply::Failed) return fail(err);
            fail("unknown command: " + cmd);
        }
    }

    // Advances game time until no request is in flight: frames pass while an attempt waits for
    // its pause, and stand while an answer is on its way over the wire. False past two minutes
    // of either.
    bool netWait() {
        engine::HttpClient* http = services().http.get();
        // Without a network client nothing can be in flight.
        if (!http) return true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        for (int frames = 0; http->inFlight() > 0; ++frames) {
            // 120 * 60 frames are two minutes of game time at the default step; the deadline
            // bounds the real time spent waiting.
            if (frames > 120 * 60 || std::chrono::steady_clock::now() > deadline) return false;
            http->waitForAnswer(6);
            step(1);
        }
        return true;
    }

    // std::exit does not unwind the stack, so the app is destroyed by hand first. The status is 1
    // after any failed command or a failed flush.
    [[noreturn]] void finish(bool flushed) {
        engine_ = nullptr;
        app.reset();
        std::exit(errors || !flushed ? 1 : 0);
    }
};

ScenarioRunner::ScenarioRunner(const Options& options, std::ostream& out)
    : impl_(std::make_unique<Impl>(options, out)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::run(std::istream& in) {
    // Must come first, as there is no app to run commands on after a refusal. The status differs
    // from the 1 of a failed script.
    if (!impl_->refusal.empty()) {
        engine::log::error(impl_->refusal);
        impl_->print(json{{"error", impl_->refusal}});
        return Services::kFolderInUse;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Scripts with Windows line ends leave a carriage return that would otherwise become part
        // of the last argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // Blank lines and # comments get no answer, so answers are matched to commands, not to
        // lines.
        if (first == std::string::npos || line[first] == '#') continue;
        impl_->command(line.substr(first));
    }
    // The end of the script is a clean quit.
    bool ok = impl_->services().prefs->flush();
    // The flush has to be done by now, because the store goes away with the app's services.
    impl_->engine_ = nullptr;
    impl_->app.reset();
    return impl_->errors || !ok ? 1 : 0;
}

}  // namespace app

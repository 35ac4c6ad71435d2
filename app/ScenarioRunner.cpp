#include "app/ScenarioRunner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "app/GameCommands.h"
#include "app/Services.h"
#include "backends/common/PngWriter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/headless/RecordingAudio.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/shell/SceneNames.h"
#include "game/shell/UI_FadeOut.h"

namespace app {

using json = nlohmann::ordered_json;

struct ScenarioRunner::Impl {
    Options opt;
    std::ostream& out;
    int width = 1080, height = 1920;
    bool errors = false;
    std::unique_ptr<App> app;          // its store is open from the start; `start` boots it
    engine::Engine* engine = nullptr;  // the app's engine once started

    Impl(const Options& o, std::ostream& os) : opt(o), out(os) {
        auto services = std::make_unique<Services>();
        services->openStore(o);
        app = std::make_unique<App>(std::move(services), nullptr, AppOptions{});
    }
    Services& services() { return app->services(); }

    void print(const json& j) {
        out << j.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
        out.flush();
    }
    void fail(const std::string& msg) {
        errors = true;
        print(json{{"error", msg}});
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            services().headlessPlatform->advance(engine::HeadlessPlatform::kStep);
            app->frame(engine::HeadlessPlatform::kStep);
        }
    }

    bool started() const { return engine != nullptr; }

    void start() {
        services().makeHeadless(width, height);
        app->boot(width, height);
        engine = &app->engine();
        // The app is up once the play scene runs (the intro hands over to it).
        // ... and its cover has lifted, so that the first screenshot shows the board.
        for (int i = 0; i < 60 * 20; ++i) {
            step(1);
            auto* sc = engine->activeScene();
            if (sc && sc->name() == Zarnel::kPlayScene && !Zarnel::UI_FadeOut::Instance()) break;
        }
        step(1);
    }

    // Centre of an object on screen and its rect in screen pixels, top-left origin.
    static json rectOf(engine::Engine& eng, engine::GameObject& o) {
        auto& t = o.transform();
        engine::Affine m = t.localToWorld();
        engine::Vec2 mn = t.rectMin(), mx = t.rectMax();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vec2 c : {mn, mx, engine::Vec2{mn.x, mx.y}, engine::Vec2{mx.x, mn.y}}) {
            engine::Vec2 s = eng.canvasToScreen(m.apply(c));
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
            y1 = std::max(y1, s.y);
        }
        auto r = [](float v) { return std::round(v * 10) / 10; };
        return json::array({r(x0), r(y0), r(x1 - x0), r(y1 - y0)});
    }

    // Where a text's glyphs went when it was last drawn, in screen pixels, top-left origin.
    static json textRectOf(engine::Engine& eng, engine::Text& t) {
        engine::Affine m = t.transform().localToWorld();
        engine::Vec2 a = eng.canvasToScreen(m.apply(t.drawnMin()));
        engine::Vec2 b = eng.canvasToScreen(m.apply(t.drawnMax()));
        auto r = [](float v) { return std::round(v * 10) / 10; };
        return json::array({r(std::min(a.x, b.x)), r(std::min(a.y, b.y)), r(std::fabs(b.x - a.x)),
                            r(std::fabs(b.y - a.y))});
    }

    // Every text drawn in the last frame: where it is, the pixel size it was drawn at, the share
    // of its font size that best fit left it (1 when it did not shrink, its floor the least),
    // and whether it fitted its box.
    static json drawnTexts(engine::Engine& eng) {
        json list = json::array();
        for (engine::Text* t : eng.findObjectsOfType<engine::Text>()) {
            if (!t->enabled() || !t->gameObject().activeInHierarchy() || !t->hasDrawnRect())
                continue;
            const engine::GameObject* parent = t->gameObject().parent();
            std::string name =
                (parent ? parent->name() + "/" : std::string()) + t->gameObject().name();
            const float px = t->fontSize * eng.canvasScale() * t->fitScale();
            list.push_back({{"name", name},
                            {"text", t->text()},
                            {"px", std::round(px * 10) / 10},
                            {"fit", std::round(t->fitScale() * 100) / 100},
                            {"floor", t->bestFit ? t->minFitScale : 1.0f},
                            {"fitted", t->fitted()},
                            {"rect", textRectOf(eng, *t)}});
        }
        return list;
    }

    // How many objects are drawn before `o`: the depth-first walk of the loaded scenes' roots,
    // the order in which the engine draws (inactive objects count too).
    static int drawOrder(engine::Engine& eng, const engine::GameObject& o) {
        int n = 0;
        bool found = false;
        std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& g) {
            if (found) return;
            if (&g == &o) {
                found = true;
                return;
            }
            ++n;
            for (auto& ch : g.children()) walk(*ch);
        };
        for (engine::GameObject* root : eng.allRoots()) walk(*root);
        return found ? n : -1;
    }

    engine::GameObject* findActive(const std::string& name) {
        return engine->findObject(name, false);
    }

    void pointer(const std::string& kind, float x, float y) {
        if (kind == "press" || kind == "tap") engine->pushEvent(engine::PointerDown{x, y, 0});
        if (kind == "move") engine->pushEvent(engine::PointerMove{x, y, 0});
        if (kind == "tap") step(1);
        if (kind == "release" || kind == "tap") engine->pushEvent(engine::PointerUp{x, y, 0});
        step(1);
    }

    bool parseKey(const std::string& spec, engine::KeyDown& k) {
        std::string s = spec;
        k.mods = engine::ModNone;
        while (true) {
            auto plus = s.find('+');
            if (plus == std::string::npos || plus == 0 || plus + 1 >= s.size()) break;
            std::string mod = s.substr(0, plus);
            if (mod == "Ctrl")
                k.mods |= engine::ModCtrl;
            else if (mod == "Shift")
                k.mods |= engine::ModShift;
            else if (mod == "Alt")
                k.mods |= engine::ModAlt;
            else
                return false;
            s = s.substr(plus + 1);
        }
        // "Ctrl+" names no key; a lone "+" is the plus key itself.
        if (s.empty() || (s.size() > 1 && s.back() == '+' && s[s.size() - 2] != '+')) return false;
        k.name = s;
        return true;
    }

    void command(const std::string& line) {
        std::istringstream ls(line);
        std::string cmd;
        ls >> cmd;
        std::string rest;
        std::getline(ls, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        std::istringstream args(rest);

        auto needStart = [&]() {
            if (!started()) fail(cmd + ": the game has not been started (use start)");
            return started();
        };

        if (cmd == "size") {
            int w = 0, h = 0;
            if (started()) return fail("size: must come before start");
            if (!(args >> w >> h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("size: needs W H in pixels");
            width = w, height = h;
            print({{"size", {w, h}}});
        } else if (cmd == "start") {
            if (started()) return fail("start: already started");
            start();
            auto* sc = engine->activeScene();
            print({{"scene", sc ? sc->name() : ""}});
        } else if (cmd == "wait") {
            double s = -1;
            if (!needStart()) return;
            if (!(args >> s) || s < 0 || s > 3600) return fail("wait: needs SECONDS");
            int frames = int(std::ceil(s / engine::HeadlessPlatform::kStep - 1e-6));
            step(frames);
            print({{"time", engine->clock().time}, {"frame", engine->clock().frameCount}});
        } else if (cmd == "frames") {
            int n = -1;
            if (!needStart()) return;
            if (!(args >> n) || n < 0 || n > 1000000) return fail("frames: needs N");
            step(n);
            print({{"time", engine->clock().time}, {"frame", engine->clock().frameCount}});
        } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
            if (!needStart()) return;
            float x = 0, y = 0;
            std::istringstream a2(rest);
            if (a2 >> x >> y) {
                pointer(cmd, x, y);
                print({{cmd, {x, y}}});
                return;
            }
            if (cmd != "tap" || rest.empty())
                return fail(cmd + ": needs X Y" + (cmd == "tap" ? " or NAME" : ""));
            engine::GameObject* o = findActive(rest);
            if (!o) return fail("tap: no active object named " + rest);
            json r = rectOf(*engine, *o);
            float cx = r[0].get<float>() + r[2].get<float>() / 2,
                  cy = r[1].get<float>() + r[3].get<float>() / 2;
            pointer("tap", cx, cy);
            print({{"tap", rest}, {"at", {cx, cy}}});
        } else if (cmd == "type") {
            if (!needStart()) return;
            engine->pushEvent(engine::TextInput{rest});
            step(1);
            print({{"type", rest}});
        } else if (cmd == "key") {
            if (!needStart()) return;
            engine::KeyDown k;
            if (rest.empty() || !parseKey(rest, k))
                return fail("key: needs a key name such as Escape or Ctrl+Z");
            engine->pushEvent(k);
            step(1);
            print({{"key", rest}});
        } else if (cmd == "find") {
            if (!needStart()) return;
            if (rest.empty()) return fail("find: needs NAME");
            engine::GameObject* o = engine->findObject(rest, true);
            if (!o) return fail("find: no object named " + rest);
            json j{{"name", o->name()},
                   {"active", o->activeSelf()},
                   {"activeInHierarchy", o->activeInHierarchy()}};
            engine::Text* t = o->getComponent<engine::Text>();
            if (!t) t = o->getComponentInChildren<engine::Text>(true);
            if (t) j["text"] = t->text();
            if (t && t->hasDrawnRect()) j["textRect"] = textRectOf(*engine, *t);
            if (auto* b = o->getComponent<engine::Button>())
                j["interactable"] = b->isInteractable();
            j["rect"] = rectOf(*engine, *o);
            j["drawOrder"] = drawOrder(*engine, *o);
            print(j);
        } else if (cmd == "texts") {
            if (!needStart()) return;
            print({{"texts", drawnTexts(*engine)}});
        } else if (cmd == "pref-int" || cmd == "pref-string") {
            std::string key;
            if (!(args >> key)) return fail(cmd + ": needs KEY VALUE");
            std::string value;
            std::getline(args, value);
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            if (cmd == "pref-int") {
                try {
                    size_t used = 0;
                    int v = std::stoi(value, &used);
                    if (used != value.size()) throw std::invalid_argument("trailing");
                    services().prefs->setInt(key, v);
                } catch (...) {
                    return fail("pref-int: VALUE must be an integer");
                }
            } else {
                services().prefs->setString(key, value);
            }
            if (!services().prefs->flush()) return fail(cmd + ": the store could not be written");
            print({{cmd, key}});
        } else if (cmd == "prefs") {
            json p = json::object();
            for (auto& [k, v] : services().prefs->all()) {
                if (auto* i = std::get_if<int>(&v))
                    p[k] = *i;
                else
                    p[k] = std::get<std::string>(v);
            }
            print({{"prefs", p}});
        } else if (cmd == "sounds") {
            if (!needStart()) return;
            json list = json::array();
            if (auto* a = services().recordedSounds)
                for (auto& s : a->takePlayed())
                    list.push_back({{"name", s.name}, {"channel", s.channel}});
            print({{"sounds", list}});
        } else if (cmd == "events" && started()) {
            json list = json::array();
            for (const auto& e : services().analyticsRecord->take()) {
                json params = json::object();
                for (const auto& [key, value] : e.params)
                    std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
                list.push_back({{"name", e.name}, {"params", params}});
            }
            print({{"events", list}});
        } else if (cmd == "screenshot") {
            if (!needStart()) return;
            if (rest.empty()) return fail("screenshot: needs FILE");
            engine::Bitmap bmp = engine->capture();
            if (bmp.empty() || !engine::writePng(rest, bmp))
                return fail("screenshot: could not write " + rest);
            print({{"screenshot", rest}, {"width", bmp.width}, {"height", bmp.height}});
        } else if (cmd == "pixel") {
            if (!needStart()) return;
            int x = 0, y = 0;
            if (!(args >> x >> y)) return fail("pixel: needs X Y");
            engine::Bitmap bmp = engine->capture();
            if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height)
                return fail("pixel: X Y lies outside the screen");
            const engine::Rgba8 p = bmp.at(x, y);
            print({{"pixel", {x, y}}, {"rgba", {p.r, p.g, p.b, p.a}}});
        } else if (cmd == "quit") {
            bool ok = services().prefs->flush();
            print({{"quit", ok}});
            finish(ok);
        } else if (cmd == "crash") {
            print({{"crash", true}});
            out.flush();
            std::fflush(stdout);
            // Leave at once, as a crash would: nothing is flushed or destroyed.
            _exit(errors ? 1 : 0);
        } else {
            json j;
            std::string err;
            if (started() || cmd == "text" || cmd == "set-lang") {
                if (!started()) return fail(cmd + ": the game has not been started (use start)");
                RunnerDriver driver{[this](int n) { step(n); },
                                    [this](float x, float y) { pointer("tap", x, y); }};
                CommandResult r = runGameCommand(cmd, rest, j, err, driver);
                if (r == CommandResult::Done) return print(j);
                if (r == CommandResult::Failed) return fail(err);
            }
            fail("unknown command: " + cmd);
        }
    }

    [[noreturn]] void finish(bool flushed) {
        engine = nullptr;
        app.reset();
        std::exit(errors || !flushed ? 1 : 0);
    }
};

ScenarioRunner::ScenarioRunner(const Options& options, std::ostream& out)
    : impl_(std::make_unique<Impl>(options, out)) {}

ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::run(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        impl_->command(line.substr(first));
    }
    // The end of the script is a clean quit.
    bool ok = impl_->services().prefs->flush();
    impl_->engine = nullptr;
    impl_->app.reset();
    return impl_->errors || !ok ? 1 : 0;
}

}  // namespace app

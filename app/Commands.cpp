/*
 * Answers one command line with one JSON object, or says why it cannot. runCommand() tries its own
 * commands first, then those of assistive technology, then the game's, and gives NotMine when none
 * of them takes the name. Input goes through the CommandTarget, so the same code serves a runner
 * that steps frames and a page where they pass by themselves, while look-ups read the engine's
 * objects directly. The helpers turn canvas geometry into screen pixels and parse keys and
 * integers.
 */
#include "app/Commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <variant>

#include "app/GameCommands.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Words.h"
#include "game/online/OnlineService.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// An object's rect in screen pixels, top-left origin.
json rectOf(engine::Engine& eng, engine::GameObject& o) {
    // All four corners are mapped and the box around them is taken, so a turned or mirrored object
    // is covered too. The result is x, y, width, height to a tenth of a pixel: corners from (10,
    // 20) to (50, 40) give [10, 20, 40, 20].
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

// Peels modifiers off the front until what is left is the key: "Ctrl+Shift+Z" gives both modifiers
// and the name "Z", and "Ctrl++" gives Ctrl and "+". Modifier names must match exactly, so
// "ctrl+Z" is refused.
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

// A decimal int as strtol reads one (leading blanks and a sign allowed), with
// nothing after it; no exceptions, so the page can use it too.
bool parseInt(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
        // The bound lets 2147483648 through, because with a minus sign it is the least int; the
        // range check below refuses it without one. Stopping here also keeps a long row of digits
        // from overflowing v.
        if (v > 1LL + INT32_MAX) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = int(v);
    return true;
}

// Where a text's glyphs went when it was last drawn, in screen pixels, top-left origin.
json textRectOf(engine::Engine& eng, engine::Text& t) {
    // Only two opposite corners are mapped; min and fabs put them in order whichever of them lands
    // nearer the top left.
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
json drawnTexts(engine::Engine& eng) {
    json list = json::array();
    for (engine::Text* t : eng.findObjectsOfType<engine::Text>()) {
        if (!t->enabled() || !t->gameObject().activeInHierarchy() || !t->hasDrawnRect()) continue;
        const engine::GameObject* parent = t->gameObject().parent();
        std::string name = (parent ? parent->name() + "/" : std::string()) + t->gameObject().name();
        // A font size of 40 on a canvas scaled by 0.5, with a fit of 0.8, is drawn at 16 pixels.
        const float px = t->fontSize * eng.canvasScale() * t->fitScale();
        list.push_back({{"name", name},
                        {"text", t->text()},
                        {"px", std::round(px * 10) / 10},
                        {"fit", std::round(t->fitScale() * 100) / 100},
                        {"floor", t->bestFit ? t->minFitScale : 1.0f},
                        {"fitted", t->fitted()},
                        {"lines", t->lineCount()},
                        {"rect", textRectOf(eng, *t)}});
    }
    return list;
}

// How many objects are drawn before `o`: the depth-first walk of the loaded scenes' roots,
// the order in which the engine draws (inactive objects count too).
int drawOrder(engine::Engine& eng, const engine::GameObject& o) {
    // With a root A whose children are B and C, A gives 0, B 1 and C 2. Once the object is found
    // the flag makes the remaining calls return without counting; an object under none of the
    // roots gives -1.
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

}  // namespace

std::string replyLine(const json& reply) {
    // Indent -1 keeps the reply on one line. Invalid UTF-8 in a string becomes the replacement
    // character, where the default handler would throw.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

CommandReply runCommand(CommandTarget& target, const std::string& cmd, const std::string& rest,
                        json& out, std::string& error) {
    engine::Engine* engine = target.engine();
    auto needStart = [&]() {
        if (!engine) error = cmd + ": the game has not been started (use start)";
        return engine != nullptr;
    };
    auto failed = [&](const std::string& why) {
        error = why;
        return CommandReply::Failed;
    };
    engine::Words args(rest);

    if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
        if (!needStart()) return CommandReply::Failed;
        float x = 0, y = 0;
        if (args.read(x, y)) {
            target.pointer(cmd, x, y);
            out = {{cmd, {x, y}}};
            return CommandReply::Done;
        }
        // Only tap takes a name, and the whole rest of the line is the name, so it may contain
        // blanks.
        if (cmd != "tap" || rest.empty())
            return failed(cmd + ": needs X Y" + (cmd == "tap" ? " or NAME" : ""));
        engine::GameObject* o = engine->findObject(rest, false);
        if (!o) return failed("tap: no active object named " + rest);
        json r = rectOf(*engine, *o);
        // The middle of the object's screen box: [10, 20, 40, 20] is tapped at (30, 30).
        float cx = r[0].get<float>() + r[2].get<float>() / 2,
              cy = r[1].get<float>() + r[3].get<float>() / 2;
        target.pointer("tap", cx, cy);
        out = {{"tap", rest}, {"at", {cx, cy}}};
        return CommandReply::Done;
    }
    if (cmd == "type") {
        if (!needStart()) return CommandReply::Failed;
        target.input(engine::TextInput{rest});
        out = {{"type", rest}};
        return CommandReply::Done;
    }
    if (cmd == "key") {
        if (!needStart()) return CommandReply::Failed;
        engine::KeyDown k;
        if (rest.empty() || !parseKey(rest, k))
            return failed("key: needs a key name such as Escape or Ctrl+Z");
        target.input(k);
        out = {{"key", rest}};
        return CommandReply::Done;
    }
    if (cmd == "find") {
        if (!needStart()) return CommandReply::Failed;
        if (rest.empty()) return failed("find: needs NAME");
        engine::GameObject* o = engine->findObject(rest, true);
        if (!o) return failed("find: no object named " + rest);
        out = {{"name", o->name()},
               {"active", o->activeSelf()},
               {"activeInHierarchy", o->activeInHierarchy()}};
        engine::Text* t = o->getComponent<engine::Text>();
        // A text on the object itself wins over one further down, so a button can be reported with
        // its label.
        if (!t) t = o->getComponentInChildren<engine::Text>(true);
        if (t) out["text"] = t->text();
        // Where its glyphs go is known once the frame is laid out, drawn or not.
        if (t && !engine->drawsEveryFrame()) engine->layoutNow();
        if (t && t->hasDrawnRect()) out["textRect"] = textRectOf(*engine, *t);
        if (auto* b = o->getComponent<engine::Button>()) out["interactable"] = b->isInteractable();
        out["rect"] = rectOf(*engine, *o);
        out["drawOrder"] = drawOrder(*engine, *o);
        return CommandReply::Done;
    }
    if (cmd == "texts") {
        if (!needStart()) return CommandReply::Failed;
        // When frames are not drawn, the glyph positions have to be laid out now for the list to
        // match the current state.
        if (!engine->drawsEveryFrame()) engine->layoutNow();
        out = {{"texts", drawnTexts(*engine)}};
        return CommandReply::Done;
    }
    if (cmd == "pref-int" || cmd == "pref-string") {
        std::string key;
        if (!args.next(key)) return failed(cmd + ": needs KEY VALUE");
        std::string value = args.rest();
        // Only the one blank after the key is dropped; further ones belong to a string value. A
        // key alone stores an empty string, while pref-int refuses an empty value.
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (cmd == "pref-int") {
            int v = 0;
            if (!parseInt(value, v)) return failed("pref-int: VALUE must be an integer");
            target.prefs().setInt(key, v);
        } else {
            target.prefs().setString(key, value);
        }
        if (!target.prefs().flush()) return failed(cmd + ": the store could not be written");
        out = {{cmd, key}};
        return CommandReply::Done;
    }
    if (cmd == "prefs") {
        // Works without a started game. Strings pass through shownPref(), so the reply holds what
        // that gives for the key, which need not be the stored text.
        json p = json::object();
        for (auto& [k, v] : target.prefs().all()) {
            if (auto* i = std::get_if<int>(&v))
                p[k] = *i;
            else
                p[k] = Zarnel::OnlineService::shownPref(k, std::get<std::string>(v));
        }
        out = {{"prefs", p}};
        return CommandReply::Done;
    }
    if (cmd == "sounds") {
        if (!needStart()) return CommandReply::Failed;
        json list = json::array();
        for (auto& s : target.takeSounds())
            list.push_back({{"name", s.name}, {"channel", s.channel}});
        out = {{"sounds", list}};
        return CommandReply::Done;
    }
    if (CommandReply r = runAccessCommand(target, cmd, rest, out, error);
        r != CommandReply::NotMine)
        return r;
    // Before the start this test fails and the command ends as NotMine, not Failed.
    if (cmd == "events" && engine) {
        json list = json::array();
        for (const auto& e : target.takeEvents()) {
            json params = json::object();
            // The name is captured as k because not every C++ standard lets a lambda capture a
            // structured binding directly.
            for (const auto& [key, value] : e.params)
                std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
            list.push_back({{"name", e.name}, {"params", params}});
        }
        out = {{"events", list}};
        return CommandReply::Done;
    }
    // Without an engine, text and set-lang are let in just to fail with the start message; any
    // other name still unanswered gives NotMine.
    if (engine || cmd == "text" || cmd == "set-lang") {
        if (!needStart()) return CommandReply::Failed;
        // The driver holds the target by reference, so it must not be kept beyond this call.
        RunnerDriver driver{[&target](int n) { target.step(n); },
                            [&target](float x, float y) { target.pointer("tap", x, y); }};
        CommandResult r = runGameCommand(cmd, rest, out, error, driver);
        if (r == CommandResult::Done) return CommandReply::Done;
        if (r == CommandResult::Failed) return CommandReply::Failed;
    }
    return CommandReply::NotMine;
}

}  // namespace app

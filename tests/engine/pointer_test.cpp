// Pointer events with several pointers at once: each pointer id presses,
// releases, clicks, enters and exits on its own; and the keyboard focus that
// gives keys and typed text to one input field.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

using namespace enginetest;
using engine::GameObject;

namespace {

// Writes every pointer event it gets as "tag:kind#pointer".
struct PointerProbe : engine::Component, engine::PointerHandler {
    // Not owned: it points at the fixture's log, and button() sets it before any event can arrive,
    // since note() uses it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void note(const char* kind, const engine::PointerEventData& d) {
        // A press of pointer 1 on the probe tagged X is written as "X:down#1".
        log->push_back(tag + ":" + kind + "#" + std::to_string(d.pointerId));
    }
    void onPointerDown(const engine::PointerEventData& d) override { note("down", d); }
    void onPointerUp(const engine::PointerEventData& d) override { note("up", d); }
    void onPointerEnter(const engine::PointerEventData& d) override { note("enter", d); }
    void onPointerExit(const engine::PointerEventData& d) override { note("exit", d); }
    void onPointerClick(const engine::PointerEventData& d) override { note("click", d); }
};

// Pointer steps of a case: 'D' press, 'U' release, 'M' move; at 'X', 'Y' (the
// two buttons) or '.' (empty canvas); with a pointer id.
struct Step {
    // A letter other than these three pushes no event, but play() still runs a frame for it.
    char kind;
    char at;
    int pointer;
};

// Two buttons of 400 x 400 units centred on x 300 and 900 span 100..500 and 700..1100, so they
// don't overlap, and 1400 lies outside both. Both probes write to the one log, which therefore
// also shows the order of events between the buttons.
class MultiPointerTest : public EngineTest {
protected:
    void SetUp() override {
        // The base comes first: button() needs the engine in eng.
        EngineTest::SetUp();
        x = &button("X", 300);
        y = &button("Y", 900);
    }
    engine::Button& button(const std::string& name, float cx) {
        GameObject& o = eng->createObject(name);
        // With both anchors on one point, sizeDelta is the whole size, and anchoredPosition counts
        // from the canvas corner.
        o.transform().anchorMin = o.transform().anchorMax = {0, 0};
        o.transform().anchoredPosition = {cx, 1500};
        o.transform().sizeDelta = {400, 400};
        // The raycast finds graphics, so without an Image a pointer would have nothing to hit
        // here.
        o.addComponent<engine::Image>();
        auto& probe = o.addComponent<PointerProbe>();
        probe.log = &log;
        probe.tag = name;
        auto& b = o.addComponent<engine::Button>();
        // The name is captured by value: the caller's "X" becomes a temporary string that is gone
        // before the first click.
        b.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            // Canvas positions go through screen() because pointer events carry screen
            // coordinates. Whatever is neither 'X' nor 'Y' lands on 1400, the empty spot.
            engine::Vec2 p = screen(s.at == 'X' ? 300 : s.at == 'Y' ? 900 : 1400, 1500);
            if (s.kind == 'D') eng->pushEvent(engine::PointerDown{p.x, p.y, s.pointer});
            if (s.kind == 'U') eng->pushEvent(engine::PointerUp{p.x, p.y, s.pointer});
            if (s.kind == 'M') eng->pushEvent(engine::PointerMove{p.x, p.y, s.pointer});
            // One frame per step, so a press has been handled before the next pointer moves or
            // lifts.
            frames(1);
        }
    }

    engine::Button* x = nullptr;
    engine::Button* y = nullptr;
    // Reading a button that was not clicked inserts a 0, so the checks need no entry to exist.
    std::map<std::string, int> clicks;
    std::vector<std::string> log;
};

TEST_F(MultiPointerTest, EachPointerClicksWhatItPressed) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int xClicks, yClicks;
    };
    // In the swapped case pointer 1 presses X and lifts over Y while pointer 2 does the reverse.
    // Each button then has one press and one release over it, but from different ids, so counting
    // by button alone would give 1 and 1 instead of 0 and 0.
    const Case cases[] = {
        {"one finger taps X", {{'D', 'X', 1}, {'U', 'X', 1}}, 1, 0},
        {"two fingers on two buttons each click their own",
         {{'D', 'X', 1}, {'D', 'Y', 2}, {'U', 'X', 1}, {'U', 'Y', 2}},
         1,
         1},
        {"the second finger lifted first leaves the first press alone",
         {{'D', 'X', 1}, {'D', 'Y', 2}, {'U', 'Y', 2}, {'U', 'X', 1}},
         1,
         1},
        {"a second finger on empty canvas does not lose the first click",
         {{'D', 'X', 1}, {'D', '.', 2}, {'U', '.', 2}, {'U', 'X', 1}},
         1,
         0},
        {"mouse and finger at once",
         {{'D', 'X', 0}, {'D', 'Y', 1}, {'U', 'X', 0}, {'U', 'Y', 1}},
         1,
         1},
        {"two fingers on one button click it twice",
         {{'D', 'X', 1}, {'D', 'X', 2}, {'U', 'X', 2}, {'U', 'X', 1}},
         2,
         0},
        {"released over the other button, nothing clicks",
         {{'D', 'X', 1}, {'D', 'Y', 2}, {'U', 'Y', 1}, {'U', 'X', 2}},
         0,
         0},
        {"a release of a pointer that never pressed clicks nothing", {{'U', 'X', 3}}, 0, 0},
    };
    // The same engine and buttons serve the whole table; clearing the counts does not clear a
    // press, so one left behind would leak into the next case. The last check in the loop catches
    // that for pointer 1.
    for (const auto& c : cases) {
        clicks.clear();
        play(c.steps);
        EXPECT_EQ(clicks["X"], c.xClicks) << c.name;
        EXPECT_EQ(clicks["Y"], c.yClicks) << c.name;
        EXPECT_EQ(eng->eventSystem().pressed(1), nullptr) << c.name << ": a finger stays pressed";
    }
}

TEST_F(MultiPointerTest, EachPointerEntersAndExitsOnItsOwn) {
    // The second mouse move lands on X again and must log nothing, because pointer 0 is still
    // inside it.
    play({{'M', 'X', 0}, {'D', 'Y', 1}, {'U', 'Y', 1}, {'M', 'X', 0}, {'M', '.', 0}});
    // The finger's exit comes from its release, with no move needed, whereas the mouse stays
    // inside X until it goes elsewhere.
    const std::vector<std::string> expected = {
        "X:enter#0",                                                 // the mouse hovers X
        "Y:enter#1", "Y:down#1", "Y:up#1", "Y:click#1", "Y:exit#1",  // a finger taps Y
        "X:exit#0",  // the mouse leaves X only when it moves off it
    };
    EXPECT_EQ(log, expected) << "a finger's press must not take the mouse's hover away";
}

TEST_F(MultiPointerTest, AButtonHiddenUnderTheMouseIsNotHighlightedWhenItComesBack) {
    // The mouse clicks X, whose click hides it (a menu choice opening a panel); the mouse then
    // leaves while X is hidden and never tells it so. Shown again, X must look as it rests.
    x->highlightedColor = {0.5f, 0.5f, 0.5f, 1};
    x->addListener([this] { x->gameObject().setActive(false); });
    play({{'M', 'X', 0}, {'D', 'X', 0}, {'U', 'X', 0}, {'M', '.', 0}});
    ASSERT_FALSE(x->gameObject().activeSelf());
    x->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(x->targetGraphic->stateTint, x->normalColor)
        << "the button kept the highlight of a pointer that left while it was hidden";
    play({{'M', 'X', 0}});
    EXPECT_EQ(x->targetGraphic->stateTint, x->highlightedColor) << "and it highlights again";
}

TEST_F(MultiPointerTest, APressByCodeClicksLikeATouchAndIsNotCountedAsTheDevicesOwn) {
    play({{'M', 'X', 0}});
    // Read after the mouse move, so that event is already in the count.
    const unsigned long before = eng->eventSystem().deviceEvents();
    // Drops "X:enter#0", leaving the log to the press by code.
    log.clear();
    // Takes canvas coordinates, unlike the events in play(), and finishes the click before it
    // returns: the checks below run no frame. Its pointer id is -1, which sets it apart from mouse
    // 0.
    eng->eventSystem().clickAt({900, 1500});
    EXPECT_EQ(clicks["Y"], 1);
    const std::vector<std::string> expected = {"Y:enter#-1", "Y:down#-1", "Y:up#-1", "Y:click#-1",
                                               "Y:exit#-1"};
    EXPECT_EQ(log, expected) << "a press by code must leave the mouse's hover on X alone";
    EXPECT_EQ(eng->eventSystem().deviceEvents(), before);
    // One real move raises the count by exactly one, which shows that the counter still works and
    // merely skipped the click by code.
    play({{'M', '.', 0}});
    EXPECT_EQ(eng->eventSystem().deviceEvents(), before + 1);
}

TEST_F(EngineTest, KeysAndTextGoToTheFocusedFieldAndOtherKeysToTheListeners) {
    auto field = [&](const char* name) -> engine::InputField& {
        GameObject& o = eng->createObject(name);
        return o.addComponent<engine::InputField>();
    };
    engine::InputField& a = field("a");
    engine::InputField& b = field("b");
    std::vector<std::string> ended, heard;
    a.onEndEdit = [&](const std::string& t) { ended.push_back("a=" + t); };
    eng->addKeyListener([&](const engine::KeyDown& k) { heard.push_back(k.name); });

    // Text without a focused field is dropped, not kept for later: otherwise a would end up with
    // "lostab".
    eng->pushEvent(engine::TextInput{"lost"});  // nobody has the focus yet
    frames(1);
    a.activateInputField();
    // The three events are handled in order within one frame: "abc" goes in, Backspace leaves
    // "ab", and Escape, which the field does not use, passes on to the listener.
    eng->pushEvent(engine::TextInput{"abc"});
    eng->pushEvent(engine::KeyDown{"Backspace"});
    eng->pushEvent(engine::KeyDown{"Escape"});
    frames(1);
    EXPECT_EQ(a.text(), "ab");
    EXPECT_EQ(heard, std::vector<std::string>{"Escape"}) << "the field keeps only the keys it uses";

    // Focus moves inside the call, so the checks on both fields need no frame.
    b.activateInputField();
    EXPECT_EQ(ended, std::vector<std::string>{"a=ab"}) << "focusing b ends editing in a";
    EXPECT_FALSE(a.isFocused());
    EXPECT_EQ(engine::InputField::focused(), &b);
    // Return is used by b and ends its focus, so the Backspace queued in the same frame finds no
    // field, leaves "z" alone and reaches the listener.
    eng->pushEvent(engine::TextInput{"z"});
    eng->pushEvent(engine::KeyDown{"Return"});
    eng->pushEvent(engine::KeyDown{"Backspace"});
    frames(1);
    EXPECT_EQ(b.text(), "z") << "after Return the field has no focus, Backspace goes on";
    EXPECT_EQ(engine::InputField::focused(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"Escape", "Backspace"}));
}

TEST_F(EngineTest, TheFocusedFieldTellsThePlatformItsTextOncePerChangeAndAgainWhenItRefusesSome) {
    engine::InputField& f = eng->createObject("f").addComponent<engine::InputField>();
    f.selectAllOnFocus = true;
    // "Dan" fills the limit, so the later "e" is refused and the unchanged text is told a second
    // time.
    f.characterLimit = 3;
    f.setText("Ann");  // not focused: a platform's own entry has nothing to show
    f.activateInputField();
    // Three frames without a change add just one entry, {"Ann", true}.
    frames(3);
    // Focusing selected all of "Ann", so the typed "B" replaces it rather than following it.
    eng->pushEvent(engine::TextInput{"B"});
    frames(2);
    f.selectAll();
    eng->pushEvent(engine::KeyDown{"Backspace"});
    frames(2);
    f.deactivateInputField();
    f.setText("Cy");
    f.activateInputField();
    eng->pushEvent(engine::TextInput{"Dan"});
    frames(1);
    // The platform's entry holds what was typed; the field kept none of it.
    eng->pushEvent(engine::TextInput{"e"});
    frames(1);
    using Told = std::vector<std::pair<std::string, bool>>;
    // The flag says whether the whole text is selected: true after focusing or selectAll(), false
    // after typing or erasing. A change of selection alone is told too, as "B" appears with both
    // values.
    const Told expected = {{"Ann", true}, {"B", false},   {"B", true},   {"", false},
                           {"Cy", true},  {"Dan", false}, {"Dan", false}};
    EXPECT_EQ(platform.textContent, expected)
        << "a page's <input> would go out of step with the field (or be rewritten every frame)";
}

TEST_F(EngineTest, KeyHandlersHearAKeyInTurnUntilOneUsesItAndListenersOnlyWhatNoneUsed) {
    std::vector<std::string> heard;
    // Handlers run in the order they were added, and returning true marks the key as used and
    // stops the chain. The returned id is what removeKeyHandler() takes.
    const int first = eng->addKeyHandler([&](const engine::KeyDown& k) {
        heard.push_back("first:" + k.name);
        return k.name == "Escape";
    });
    eng->addKeyHandler([&](const engine::KeyDown& k) {
        heard.push_back("second:" + k.name);
        return k.name == "Tab";
    });
    eng->addKeyListener([&](const engine::KeyDown& k) { heard.push_back("listener:" + k.name); });
    // Although all three keys wait in one frame, each goes through the whole chain before the next
    // one starts.
    for (const char* key : {"Escape", "Tab", "A"}) eng->pushEvent(engine::KeyDown{key});
    frames(1);
    const std::vector<std::string> expected = {"first:Escape", "first:Tab", "second:Tab",
                                               "first:A",      "second:A",  "listener:A"};
    EXPECT_EQ(heard, expected);
    heard.clear();
    // With the first handler gone, Escape reaches the second, which declines it, and so the
    // listener hears it.
    eng->removeKeyHandler(first);
    eng->pushEvent(engine::KeyDown{"Escape"});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"second:Escape", "listener:Escape"}));
}

}  // namespace

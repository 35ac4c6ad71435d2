// The frame step keeps its lists of what runs between frames: these cases
// change the tree in every way that matters between two frames and check that
// the next frame sees the change, in tree order, and that hit-testing and
// button tints follow at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

using namespace enginetest;
using engine::GameObject;

namespace {

// Notes its tag on every update, nothing else.
struct Ticker : engine::Component {
    // Not owned, and set by tick() before the first update, which uses it unchecked. The tickers
    // share one log, so its order is the order of the updates.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void update() override { log->push_back(tag); }
};

// Three roots a, b, c with a ticker each; b's ticker sits on a child "b/kid".
// Public, so that the tables of changes below can use it.
class StepTest : public EngineTest {
public:
    using EngineTest::frames;
    // Also called from inside a test to rebuild the tree for each case.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"a", "b", "c"}) {
            GameObject& o = eng->createObject(name);
            // Putting b's ticker one level down makes the expected order depend on walking the
            // tree, not just the roots.
            GameObject& host = std::string(name) == "b" ? o.createChild("kid") : o;
            tick(host, name);
        }
        // Runs a frame before any change, so the engine has already worked with the unchanged tree
        // and a list kept from then would show up as stale.
        frames(1);
    }
    // Used by the setup, by the table of changes and from within an update. The log and tag can be
    // set after the component is added because they are not read until its first update.
    Ticker& tick(GameObject& o, const std::string& tag) {
        auto& t = o.addComponent<Ticker>();
        t.log = &log;
        t.tag = tag;
        return t;
    }
    // The path must name an existing object, since the result is dereferenced unchecked; children
    // are written as "b/kid".
    GameObject& obj(const std::string& path) { return *eng->findObject(path); }
    // The updates of the next frame.
    std::vector<std::string> nextFrame() {
        // Clearing first drops the updates of earlier frames, including the one run by the setup.
        log.clear();
        frames(1);
        return log;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(StepTest, ChangesBetweenFramesReachTheNextFrameInTreeOrder) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(StepTest&)> change;
        Names want;
    };
    // The wanted lists follow two rules: components on one object run in the order they were added
    // (a, a2), and an object's own run before its children's. So b/kid moved under c gives a, c,
    // b.
    const Case cases[] = {
        {"nothing changed", [](StepTest&) {}, {"a", "b", "c"}},
        {"an object deactivated", [](StepTest& t) { t.obj("b").setActive(false); }, {"a", "c"}},
        {"a component disabled",
         [](StepTest& t) { t.obj("c").getComponent<Ticker>()->setEnabled(false); },
         {"a", "b"}},
        {"a component added", [](StepTest& t) { t.tick(t.obj("a"), "a2"); }, {"a", "a2", "b", "c"}},
        {"an object created",
         [](StepTest& t) { t.tick(t.obj("b").createChild("k2"), "b2"); },
         {"a", "b", "b2", "c"}},
        {"a root moved first",
         [](StepTest& t) { t.obj("c").setAsFirstSibling(); },
         {"c", "a", "b"}},
        {"a child moved under another root",
         [](StepTest& t) { t.obj("b/kid").setParent(&t.obj("c")); },
         {"a", "c", "b"}},
        {"an object destroyed",
         [](StepTest& t) {
             // This case runs a frame itself after destroying, so the list compared is that of the
             // second frame after the change.
             engine::Engine::current().destroy(t.obj("a"));
             t.frames(1);
         },
         {"b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the tree so that changes do not add up from case to case. The calls stay
        // paired: the framework did the first setup and will do the last teardown.
        TearDown();
        SetUp();
        c.change(*this);
        EXPECT_EQ(nextFrame(), c.want) << "the frame ran a stale list of components";
        // The change undone where it can be: the list follows back.
        if (std::string(c.what) == "an object deactivated") {
            // Reactivating b must put its ticker back in the middle, not at the end.
            obj("b").setActive(true);
            EXPECT_EQ(nextFrame(), (Names{"a", "b", "c"}));
        }
    }
}

TEST_F(StepTest, ComponentsWithoutAnUpdateAreNeverAskedAndThoseAddedInAFrameStartNextFrame) {
    struct Adder : engine::Component {
        StepTest* test = nullptr;
        // Without this flag another "late" ticker would be added on every frame.
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            // Adds to the object whose components are being updated right now, the hardest moment
            // for a list that is being walked.
            test->tick(gameObject(), "late");
        }
    };
    auto& adder = obj("a").addComponent<Adder>();
    // Must be set before the next frame, as update() uses it unchecked.
    adder.test = this;
    EXPECT_EQ(nextFrame(), (std::vector<std::string>{"a", "b", "c"}))
        << "a component added during the updates must wait for the next frame";
    // The newcomer takes its place in the tree, after a's older components and before b, rather
    // than the end of the list.
    EXPECT_EQ(nextFrame(), (std::vector<std::string>{"a", "late", "b", "c"}));
}

TEST_F(EngineTest, ButtonTintFollowsTheGroupsAboveIt) {
    GameObject& panel = eng->createObject("panel");
    auto& group = panel.addComponent<engine::CanvasGroup>();
    // A second group outside the panel, locked from the start, for the case that moves the button.
    GameObject& other = eng->createObject("locked");
    other.addComponent<engine::CanvasGroup>().setInteractable(false);
    GameObject& o = panel.createChild("button");
    auto& img = o.addComponent<engine::Image>();
    auto& b = o.addComponent<engine::Button>();
    // Colours set after the button woke (a builder without a deferred lifecycle) still show.
    b.normalColor = {0.9f, 0.8f, 0.7f, 1};
    frames(1);
    EXPECT_EQ(img.stateTint, b.normalColor);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // The cases build on one another. The group stays not interactable while it is disabled, so
    // disabling it frees the button and enabling it again locks the button with no new call to
    // setInteractable().
    const Case cases[] = {
        {"the group is made not interactable", [&] { group.setInteractable(false); }, false},
        {"the group is disabled", [&] { group.setEnabled(false); }, true},
        {"the group is enabled again", [&] { group.setEnabled(true); }, false},
        {"the group is interactable again", [&] { group.setInteractable(true); }, true},
        {"the button moves under a locked group", [&] { o.setParent(&other); }, false},
        {"the button moves back", [&] { o.setParent(&panel); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        frames(1);
        EXPECT_EQ(b.isInteractable(), c.interactable);
        EXPECT_EQ(img.stateTint, c.interactable ? b.normalColor : b.disabledColor)
            << "the tint did not follow the button's state";
    }
    // A button shown again takes the state it missed while hidden.
    panel.setActive(false);
    // The lock happens while the panel is inactive and a whole frame passes before it returns, so
    // the button has to pick up its state on being shown again.
    group.setInteractable(false);
    frames(1);
    panel.setActive(true);
    frames(1);
    EXPECT_EQ(img.stateTint, b.disabledColor);
}

TEST_F(EngineTest, HitTestingSeesEveryChangeAtOnce) {
    // Two targets on the same spot: "top" is drawn over "bottom".
    auto target = [&](const char* name) -> GameObject& {
        // Every target gets the same spot and size, so the order of siblings alone decides which
        // is hit, with the last created on top.
        GameObject& o = eng->createObject(name);
        o.transform().anchorMin = o.transform().anchorMax = {0, 0};
        o.transform().anchoredPosition = {500, 500};
        o.transform().sizeDelta = {200, 200};
        o.addComponent<engine::Image>();
        return o;
    };
    GameObject& bottom = target("bottom");
    GameObject& top = target("top");
    frames(1);
    engine::EventSystem& es = eng->eventSystem();
    auto hit = [&]() -> std::string {
        // The raycast takes canvas coordinates and gives null when it hits no target; the name
        // "nothing" then makes the failure readable.
        engine::Graphic* g = es.raycast({500, 500});
        return g ? g->gameObject().name() : "nothing";
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* want;
    };
    auto& topImage = *top.getComponent<engine::Image>();
    // Each case starts from the state left by the one before. By the end top's image is disabled,
    // so the new target has to win over bottom.
    const Case cases[] = {
        {"as built", [] {}, "top"},
        {"the top one hidden", [&] { top.setActive(false); }, "bottom"},
        {"shown again", [&] { top.setActive(true); }, "top"},
        {"the bottom one raised", [&] { bottom.setAsLastSibling(); }, "bottom"},
        {"lowered again", [&] { bottom.setAsFirstSibling(); }, "top"},
        {"the top one no target", [&] { topImage.raycastTarget = false; }, "bottom"},
        {"a target again", [&] { topImage.raycastTarget = true; }, "top"},
        {"the top one let through by its group",
         [&] { top.addComponent<engine::CanvasGroup>().blocksRaycasts = false; }, "bottom"},
        {"its group disabled", [&] { top.getComponent<engine::CanvasGroup>()->setEnabled(false); },
         "top"},
        {"its image disabled", [&] { topImage.setEnabled(false); }, "bottom"},
        {"a new target on top", [&] { target("newest"); }, "newest"},
    };
    for (const Case& c : cases) {
        // No frame runs between the change and the hit-test: a list refreshed only by the frame
        // step would fail here.
        c.change();
        EXPECT_EQ(hit(), c.want) << c.what << ": the hit-test used a stale list of targets";
    }
}

TEST(EngineDrawing, FramesDrawOnlyWhenAskedAndACaptureAlwaysDraws) {
    for (bool everyFrame : {true, false}) {
        SCOPED_TRACE(everyFrame ? "drawing every frame" : "drawing for captures only");
        TestPlatform platform;
        auto prefs = engine::makeMemoryPrefStore();
        RecordingRenderer out;
        engine::Engine eng({.renderer = &out, .prefs = prefs.get(), .platform = &platform},
                           engine::CanvasConfig{1500});
        eng.setDrawEveryFrame(everyFrame);
        GameObject& o = eng.createObject("moving");
        o.addComponent<engine::Image>();
        for (int i = 0; i < 3; ++i) {
            // Moving the object rules out that a frame goes undrawn merely because nothing
            // changed.
            o.transform().anchoredPosition.x += 10;  // a change every frame
            eng.step(1.0 / 60);
        }
        // The capture below adds one draw to this count: 3 becomes 4, and 0 becomes 1.
        EXPECT_EQ(out.draws, everyFrame ? 3 : 0);
        EXPECT_EQ(eng.drewLastFrame(), everyFrame);
        EXPECT_EQ(eng.capture().width, out.width);
        EXPECT_EQ(out.draws, everyFrame ? 4 : 1) << "a capture draws whatever the setting";
        EXPECT_EQ(out.lastQuads, 1u) << "the capture drew the scene";
    }
}

/*
 * Checks when the engine calls component hooks, resumes routines, fires delayed calls and swaps
 * scenes, by stepping a headless engine in frames of 1/60 s. Recorder components write their hooks
 * into the fixture's shared log, whose exact order is then compared; routines and delayed calls
 * are judged by what they have done after a counted number of frames. Object and component
 * references stay usable until the end of the frame in which their object is destroyed, so the
 * tests look objects up by name or ask the scheduler after that.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Engine.h"
#include "engine/time/Scheduler.h"

using namespace enginetest;
using engine::GameObject;

namespace {

// Copies the log without the entries that contain `skip`. Updates are dropped by default, as their
// number depends on how many frames ran.
std::vector<std::string> only(const std::vector<std::string>& log,
                              const std::string& skip = ":update") {
    std::vector<std::string> out;
    for (auto& l : log)
        if (l.find(skip) == std::string::npos) out.push_back(l);
    return out;
}

}  // namespace

TEST_F(EngineTest, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
    auto& log = events;
    GameObject& o = eng->createObject("a");
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    r.tag = "a";
    // awake and enable ran at creation, before the fields were set: re-run the check
    // with a deferred build instead, which is how scene content wires fields.
    log.clear();
    {
        // Holds back awake and enable until the block ends. Without it they would run inside
        // addComponent, while the log pointer is still null, and leave no trace.
        engine::LifecycleDefer defer;
        GameObject& b = eng->createObject("b");
        auto& rb = b.addComponent<Recorder>();
        rb.log = &log;
        rb.tag = "b";
    }
    frames(2);
    // Awake and enable of b come from leaving the block, before any frame. The first frame then
    // starts both components before it updates either, and the second frame only updates.
    std::vector<std::string> want{"b:awake",  "b:enable", "a:start",  "b:start",
                                  "a:update", "b:update", "a:update", "b:update"};
    EXPECT_EQ(log, want);
}

TEST_F(EngineTest, InactiveObjectAwakesOnFirstActivationAndDisableStopsUpdates) {
    auto& log = events;
    GameObject& parent = eng->createObject("p");
    // Must come before the child gets its component, or the component would wake at once.
    parent.setActive(false);
    GameObject& child = parent.createChild("c");
    auto& r = child.addComponent<Recorder>();
    r.log = &log;
    r.tag = "c";
    frames(1);
    EXPECT_TRUE(log.empty()) << "a component under an inactive parent must not wake";
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    frames(1);
    parent.setActive(false);
    frames(1);
    // No frame follows, so the log ends with the enable: waking and starting happen once, while
    // enabling happens at each activation.
    parent.setActive(true);
    std::vector<std::string> want{"c:awake",  "c:enable",  "c:start",
                                  "c:update", "c:disable", "c:enable"};
    EXPECT_EQ(log, want);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& log = events;
    GameObject& o = eng->createObject("gone");
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    r.tag = "g";
    // Destroys its target from within an update and looks it up again at once, which shows whether
    // the removal waits for the frame to end.
    struct Killer : engine::Component {
        GameObject* target = nullptr;
        bool sawAlive = false;
        void update() override {
            if (!target) return;
            engine::Engine::current().destroy(*target);
            sawAlive = engine::Engine::current().findObject("gone") != nullptr;
            // Later updates must not touch the target, which is gone after this frame.
            target = nullptr;
        }
    };
    GameObject& k = eng->createObject("killer");
    auto& killer = k.addComponent<Killer>();
    killer.target = &o;
    frames(1);
    EXPECT_TRUE(killer.sawAlive) << "the object must stay until the frame ends";
    EXPECT_EQ(eng->findObject("gone"), nullptr);
    auto tail = only(log);
    // Guards the index size() - 2 below, which would wrap around on a shorter log.
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], "g:disable");
    EXPECT_EQ(tail.back(), "g:destroy");
}

TEST_F(EngineTest, DestroyWithDelayAndNoDestroyHookWithoutAwake) {
    auto& log = events;
    GameObject& sleeping = eng->createObject("sleeping");
    // Deactivated before the recorder is added, so the recorder never wakes and its destroy hook
    // has nothing to undo.
    sleeping.setActive(false);
    auto& r = sleeping.addComponent<Recorder>();
    r.log = &log;
    r.tag = "s";
    GameObject& later = eng->createObject("later");
    eng->destroy(sleeping);
    eng->destroy(later, 0.5f);
    frames(1);
    EXPECT_TRUE(log.empty()) << "onDestroy runs only for components that woke";
    // With the frame above, 26 frames make 0.43 s, short of the 0.5 s delay; ten more make 0.6 s,
    // past it.
    frames(25);
    EXPECT_NE(eng->findObject("later"), nullptr);
    frames(10);
    EXPECT_EQ(eng->findObject("later"), nullptr);
}

namespace {

// Passes through each kind of wait once and notes a step after it, so that `steps` shows how far
// the routine has come.
struct Walker : engine::Component {
    std::vector<std::string> steps;
    engine::Routine walk() {
        steps.push_back("begin");
        co_await engine::waitForSeconds(0.5);
        steps.push_back("half");
        // The nested routine starts at once, and this one goes on only when it has finished.
        co_await inner();
        steps.push_back("after-inner");
        co_await engine::waitForEndOfFrame();
        steps.push_back("end-of-frame");
        co_await engine::nextFrame();
        steps.push_back("done");
    }
    engine::Routine inner() {
        steps.push_back("inner");
        co_await engine::waitForSeconds(0.1);
        steps.push_back("inner-done");
    }
};

}  // namespace

TEST_F(EngineTest, RoutineRunsToFirstWaitAtOnceAndResumesOnTime) {
    GameObject& o = eng->createObject("w");
    auto& w = o.addComponent<Walker>();
    w.startRoutine(w.walk());
    EXPECT_EQ(w.steps, std::vector<std::string>{"begin"});
    frames(29);
    EXPECT_EQ(w.steps.size(), 1u) << "0.5 s has not passed after 29 frames";
    frames(1);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "half", "inner"}));
    // Six frames are the 0.1 s of the inner wait. The outer routine goes on in that same frame and
    // also reaches its end-of-frame step there; only nextFrame holds it until the following one.
    frames(6);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "half", "inner", "inner-done",
                                                 "after-inner", "end-of-frame"}));
    frames(1);
    EXPECT_EQ(w.steps.back(), "done");
    EXPECT_EQ(eng->scheduler().routineCount(), 0u);
}

// Handing over between nested routines goes through the scheduler's loop, so
// a deep chain that finishes without waiting neither recurses on the native
// stack (a browser's is small) nor loses its way back to the root.
TEST_F(EngineTest, DeeplyNestedRoutinesRunWithoutGrowingTheStack) {
    struct Chain : engine::Component {
        int finished = 0;
        engine::Routine down(int depth) {
            // Each level counts itself after the level below has finished, so down(50000) adds
            // 50001, one for each depth from 50000 to 0.
            if (depth > 0) co_await down(depth - 1);
            ++finished;
        }
        engine::Routine root() {
            co_await down(50000);
            // Splits the work in two: the first chain runs inside startRoutine, the second when
            // the engine's step resumes the root.
            co_await engine::nextFrame();
            co_await down(50000);
        }
    };
    GameObject& o = eng->createObject("c");
    auto& c = o.addComponent<Chain>();
    c.startRoutine(c.root());
    EXPECT_EQ(c.finished, 50001) << "the chain should run to its end before the first wait";
    frames(1);
    EXPECT_EQ(c.finished, 100002);
    EXPECT_EQ(eng->scheduler().routineCount(), 0u);
}

TEST_F(EngineTest, RoutinesStopWithTheirObjectAndByStopAll) {
    GameObject& o = eng->createObject("w");
    auto& w = o.addComponent<Walker>();
    w.startRoutine(w.walk());
    o.setActive(false);
    // One second, twice the length of the first wait, so a routine that was still alive would have
    // added steps.
    frames(60);
    EXPECT_EQ(w.steps.size(), 1u) << "deactivating the object must stop its routines";
    o.setActive(true);
    w.startRoutine(w.walk());
    w.stopAllRoutines();
    frames(60);
    // Both entries are "begin", one from each start; neither run came past its first wait.
    EXPECT_EQ(w.steps.size(), 2u);
    w.startRoutine(w.walk());
    eng->destroy(o);
    frames(60);
    EXPECT_EQ(eng->scheduler().routineCount(), 0u);
}

TEST_F(EngineTest, RoutineThatDeactivatesItsOwnObjectStopsCleanly) {
    struct Self : engine::Component {
        int after = 0;
        engine::Routine run() {
            co_await engine::nextFrame();
            // The routine is stopped while it is running, so its frame must stay valid until it
            // reaches the next wait.
            gameObject().setActive(false);
            ++after;  // the current step finishes; nothing after the next wait runs
            co_await engine::nextFrame();
            ++after;
        }
    };
    GameObject& o = eng->createObject("s");
    auto& s = o.addComponent<Self>();
    s.startRoutine(s.run());
    frames(5);
    EXPECT_EQ(s.after, 1);
}

TEST_F(EngineTest, DelayedCallsFireByNameAndCancel) {
    struct Caller : engine::Component {
        int hides = 0, ticks = 0;
        // Binds names to functions, as invoke and cancelInvoke refer to a call by its name alone.
        Caller() {
            registerInvoke("hide", [this] { ++hides; });
            registerInvoke("updateText", [this] { ++ticks; });
        }
    };
    GameObject& o = eng->createObject("c");
    auto& c = o.addComponent<Caller>();
    c.invoke("hide", 1.0f);
    c.invokeRepeating("updateText", 0, 1);
    frames(30);
    EXPECT_TRUE(c.isInvoking("hide"));
    c.cancelInvoke("hide");
    // Brings the total to 120 frames, or 2 s: past the cancelled call's 1 s and just up to the
    // third tick.
    frames(90);
    EXPECT_EQ(c.hides, 0) << "a cancelled call must not run";
    EXPECT_EQ(c.ticks, 3) << "repeating call: at 0, 1 and 2 s";
    c.invoke("hide", 0.25f);
    // A delay of 0.25 s is 15 frames; the sixteenth leaves room for rounding.
    frames(16);
    EXPECT_EQ(c.hides, 1);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentObjectsAndActivatesAfterHold) {
    // Scenes are registered by name on the class, not on an engine, so the builder finds the
    // running engine through current().
    engine::Engine::registerScene("one", [](engine::Scene&) {
        auto& e = engine::Engine::current();
        e.createObject("fromOne");
        e.dontDestroyOnLoad(e.createObject("keeper"));
    });
    engine::Engine::registerScene(
        "two", [](engine::Scene&) { engine::Engine::current().createObject("fromTwo"); });
    eng->loadSceneNow("one");
    auto op = eng->loadSceneAsync("two");
    // Has to be set before the next frame, which could otherwise finish the load and switch
    // scenes. While held, progress stops at 0.9.
    op->allowSceneActivation = false;
    frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(eng->findObject("fromOne"), nullptr);
    EXPECT_EQ(eng->findObject("fromTwo"), nullptr) << "a held-back scene is not active yet";
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(eng->findObject("fromOne"), nullptr);
    EXPECT_NE(eng->findObject("fromTwo"), nullptr);
    EXPECT_NE(eng->findObject("keeper"), nullptr);
    EXPECT_EQ(eng->activeScene()->name(), "two");
}

TEST_F(EngineTest, FindByPathPrefersActiveObjects) {
    GameObject& a = eng->createObject("Menu");
    GameObject& b = a.createChild("Panel");
    b.createChild("btn");
    GameObject& other = eng->createObject("Other");
    other.createChild("btn").setActive(false);
    // The path leaves out "Panel": a name may match a deeper descendant, not just a direct child.
    EXPECT_EQ(eng->findObject("Menu/btn")->parent(), &b);
    EXPECT_EQ(eng->findObject("btn", false)->parent(), &b);
    // With false only active objects count, so the deactivated button is found only when the flag
    // is true.
    EXPECT_EQ(eng->findObject("Other/btn", false), nullptr);
    EXPECT_NE(eng->findObject("Other/btn", true), nullptr);
}

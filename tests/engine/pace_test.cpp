// What a frame tells a frame driver that may call frames less often than the
// display refreshes (the page): whether it moved something the player follows,
// or only ambient clips, and how long until the next timed step is due.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/time/Routine.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Graphic.h"

using namespace enginetest;
using engine::GameObject;

namespace {

struct Waiter : engine::Component {
    engine::Routine wait(double seconds) { co_await engine::waitForSeconds(seconds); }
    engine::Routine everyFrame() {
        for (int i = 0; i < 1000; ++i) co_await engine::nextFrame();
    }
};

engine::AnimClip wobble(bool ambient) {
    engine::AnimClip c;
    c.name = "wobble";
    c.loop = true;
    c.ambient = ambient;
    c.tracks.push_back({"", engine::AnimProp::Rotation, {{0, 0}, {0.2f, 9}, {0.4f, 0}}});
    return c;
}

}  // namespace

TEST_F(EngineTest, AFrameTellsWhetherItMovedAndWhenTheNextTimedStepIsDue) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(GameObject&)> make;
        bool moved;
        double next;  // seconds after the frame that follows make()
    };
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&) {}, false, inf},
        {"an ambient clip",
         [](GameObject& o) {
             auto& a = o.addComponent<engine::Animation>();
             a.addClip(wobble(true));
             a.play("wobble");
         },
         false, inf},
        {"a clip the player follows",
         [](GameObject& o) {
             auto& a = o.addComponent<engine::Animation>();
             a.addClip(wobble(false));
             a.play("wobble");
         },
         true, inf},
        {"a value tween",
         [](GameObject& o) {
             engine::tweenValue(&o.addComponent<engine::Image>(), 0, 1, 2, [](float) {}, {});
         },
         true, 0},
        {"a routine waiting half a second",
         [](GameObject& o) {
             auto& w = o.addComponent<Waiter>();
             w.startRoutine(w.wait(0.5));
         },
         false, 0.5 - 1.0 / 60},
        {"a routine stepping every frame",
         [](GameObject& o) {
             auto& w = o.addComponent<Waiter>();
             w.startRoutine(w.everyFrame());
         },
         true, 0},
        {"a delayed call",
         [](GameObject& o) {
             auto& w = o.addComponent<Waiter>();
             w.registerInvoke("later", [] {});
             w.invoke("later", 0.25f);
         },
         false, 0.25 - 1.0 / 60},
        {"a press",
         [this](GameObject&) {
             eng->pushEvent(engine::PointerDown{1, 1, 0});
         },
         true, inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = eng->createObject(c.what);
        frames(1);
        c.make(o);
        frames(1);
        EXPECT_EQ(eng->movedLastFrame(), c.moved);
        if (std::isinf(c.next))
            EXPECT_TRUE(std::isinf(eng->secondsToNextStep())) << eng->secondsToNextStep();
        else
            EXPECT_NEAR(eng->secondsToNextStep(), c.next, 1e-6);
        eng->destroy(o);
        frames(1);
    }
}

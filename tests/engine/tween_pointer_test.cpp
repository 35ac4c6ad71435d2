/*
 * Steps an engine frame by frame to check tweens, clips, pointer and text input, and sets window
 * sizes to check the canvas shape. The animation tests start something, advance it with frames(n)
 * at 60 frames a second and compare the value with the one due at that time. The input tests queue
 * events with pushEvent, run a frame so that they are delivered, and then read the result. Pointer
 * callbacks are recorded in one shared log as "name:event", so a test can check their order and
 * has to clear the log before its next gesture. The canvas tests run no frames, since they expect
 * a new size to count at once.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

using namespace enginetest;
using engine::GameObject;

TEST_F(EngineTest, TweenReversedMidwayReturnsFromWhereItWas) {
    GameObject& o = eng->createObject("panel");
    auto& img = o.addComponent<engine::Image>();
    auto& tw = o.addComponent<engine::TweenAlpha>();
    tw.from = 0;
    tw.to = 1;
    tw.duration = 1;
    // Switched off so that nothing moves until playForward().
    tw.setEnabled(false);
    int finished = 0;
    tw.addOnFinished([&] { ++finished; });
    // Applies the start value at once: the alpha is checked before any frame has run.
    tw.resetToBeginning();
    EXPECT_FLOAT_EQ(img.color.a, 0);
    tw.playForward();
    // One frame to start and 30 / 60 s of a 1 s tween make a factor of 0.5.
    frames(31);  // first frame only starts the tween
    EXPECT_NEAR(tw.factor(), 0.5f, 0.02f);
    tw.playReverse();
    // 15 frames back take 0.25 off the 0.5 reached. The tolerance of 0.02 is a little more than
    // one frame's step of 1 / 60.
    frames(15);
    EXPECT_NEAR(img.color.a, 0.25f, 0.02f) << "reverse must continue from the current factor";
    // 35 frames back in all, where 30 are enough, so the value must stop at 0 and not run past it.
    frames(20);
    EXPECT_FLOAT_EQ(img.color.a, 0);
    // Counts the arrival only: neither the reset nor the turn midway is a finish.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw.enabled()) << "a finished tween switches itself off";
}

TEST_F(EngineTest, ValueTweenLastStepPassesExactlyTheEndValue) {
    GameObject& o = eng->createObject("counter");
    auto& owner = o.addComponent<engine::Image>();
    for (engine::Ease ease : {engine::Ease::Linear, engine::Ease::OutQuad, engine::Ease::OutExpo}) {
        std::vector<float> seen;
        bool ended = false;
        // The callbacks refer to locals of this loop pass, so the tween has to end within it: 0.7
        // s is 42 frames, and 60 are run.
        engine::tweenValue(
            &owner, 3, 1234.5f, 0.7f, [&](float v) { seen.push_back(v); }, [&] { ended = true; },
            {ease});
        frames(60);
        ASSERT_TRUE(ended);
        // Compared exactly on purpose. The bare OutExpo curve, 1 - 2^(-10t), reaches only about
        // 0.999 at t = 1, which would leave this value about 1.2 short.
        EXPECT_EQ(seen.back(), 1234.5f);
        EXPECT_EQ(seen.front(), 3.0f);
        // Holds because none of these three curves overshoots; an easing that swings past its end
        // would fail here.
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    }
    bool called = false;
    // Has no update callback, only an end one. The owner goes before the first frame, and 70
    // frames outlast the 1 s the tween would have taken.
    engine::tweenValue(&owner, 0, 1, 1, {}, [&] { called = true; });
    eng->destroy(o);
    frames(70);
    EXPECT_FALSE(called) << "a tween dies with its owner and calls nothing";
}

TEST_F(EngineTest, ValueTweensChainedFromEndCallbacksLastExactlyTheSumOfTheirDurations) {
    GameObject& o = eng->createObject("legs");
    auto& owner = o.addComponent<engine::Image>();
    // Eight legs of 0.125 s, each started by the end of the one before: one second in all.
    int legsDone = 0;
    // Declared outside the loop because the last end callback reads frame while frames(1) is
    // running.
    int endFrame = -1, frame = 0;
    float last = -1;
    // Refers to itself by reference to start the next leg, so it must outlive the whole chain. The
    // eighth call starts nothing and notes the frame.
    std::function<void()> nextLeg = [&] {
        if (++legsDone == 8) {
            endFrame = frame;
            return;
        }
        // Each leg runs from the number of legs done to the next, so last reads as legs completed,
        // from 0 to 8.
        const float from = float(legsDone);
        engine::tweenValue(
            &owner, from, from + 1, 0.125f, [&](float v) { last = v; }, nextLeg);
    };
    engine::tweenValue(
        &owner, 0, 1, 0.125f, [&](float v) { last = v; }, nextLeg);
    // Frame f shows the chain f/60 s after its start (frame 0 shows its start).
    for (frame = 0; frame < 120 && endFrame < 0; ++frame) {
        frames(1);
        // 30 / 60 s divided by 0.125 s is 4 legs.
        if (frame == 30) {
            EXPECT_NEAR(last, 4.0f, 0.1f) << "half a second in, half the legs should be run";
        }
    }
    // A leg lasts 7.5 frames. Rounding each up to 8 would end the chain at frame 64, so the time
    // left over from one leg has to count towards the next.
    EXPECT_NEAR(endFrame, 60, 1) << "each leg should start when the previous one ends, not a "
                                    "frame or two later";
}

TEST_F(EngineTest, ClipPlaysAndStopsAtItsEnd) {
    GameObject& o = eng->createObject("gem");
    auto& anim = o.addComponent<engine::Animation>();
    // The keys are pairs of time and value: scale 0 at the start, 1.2 at 0.3 s, 1 at 0.5 s.
    anim.addClip(
        {"appear", 0, false, {{"", engine::AnimProp::Scale, {{0, 0}, {0.3f, 1.2f}, {0.5f, 1}}}}});
    EXPECT_FALSE(anim.play("missing"));
    ASSERT_TRUE(anim.play("appear"));
    // play() applies the first key itself, before any frame.
    EXPECT_FLOAT_EQ(o.transform().animScale.x, 0);
    // 18 frames are 0.3 s, the time of the peak.
    frames(18);
    EXPECT_NEAR(o.transform().animScale.x, 1.2f, 0.02f);
    EXPECT_TRUE(anim.isPlaying("appear"));
    // 38 frames in all pass the end at 0.5 s; the clip stops and leaves its last value in place.
    frames(20);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(o.transform().animScale.x, 1);
}

namespace {

struct Probe : engine::Component, engine::PointerHandler {
    // Not owned and without a default: it has to be set before the first pointer event arrives, as
    // box() does.
    std::vector<std::string>* log;
    std::string tag;
    void onPointerDown(const engine::PointerEventData&) override { log->push_back(tag + ":down"); }
    void onPointerUp(const engine::PointerEventData&) override { log->push_back(tag + ":up"); }
    void onPointerEnter(const engine::PointerEventData&) override {
        log->push_back(tag + ":enter");
    }
    void onPointerExit(const engine::PointerEventData&) override { log->push_back(tag + ":exit"); }
    void onPointerClick(const engine::PointerEventData&) override {
        log->push_back(tag + ":click");
    }
};

// Makes a square centred on (x, y), measured from the canvas corner, so screen(x, y) gives the
// point to press. The log must outlive the object.
GameObject& box(engine::Engine& eng, const std::string& name, float x, float y, float size,
                std::vector<std::string>* log) {
    GameObject& o = eng.createObject(name);
    o.transform().anchorMin = o.transform().anchorMax = {0, 0};
    o.transform().anchoredPosition = {x, y};
    o.transform().sizeDelta = {size, size};
    o.addComponent<engine::Image>();
    auto& p = o.addComponent<Probe>();
    p.log = log;
    p.tag = name;
    return o;
}

}  // namespace

TEST_F(EngineTest, PressDraggedOutAndReleasedGivesNoClick) {
    auto& log = events;
    box(*eng, "a", 200, 200, 100, &log);
    box(*eng, "b", 400, 200, 100, &log);
    auto pa = screen(200, 200), pb = screen(400, 200);
    // All three events are queued before one frame, which has to handle them in order and not just
    // the last position.
    eng->pushEvent(engine::PointerDown{pa.x, pa.y});
    eng->pushEvent(engine::PointerMove{pb.x, pb.y});
    eng->pushEvent(engine::PointerUp{pb.x, pb.y});
    frames(1);
    std::vector<std::string> want{"a:enter", "a:down", "a:exit", "b:enter", "a:up"};
    EXPECT_EQ(log, want) << "the release goes to the pressed object; no click elsewhere";
    log.clear();
    // No enter is expected this time: the pointer has been over "b" since the drag.
    eng->pushEvent(engine::PointerDown{pb.x, pb.y});
    eng->pushEvent(engine::PointerUp{pb.x, pb.y});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:up", "b:click"}));
}

TEST_F(EngineTest, TopmostSiblingTakesThePressAndOrderCanChange) {
    auto& log = events;
    // Both squares are centred on the same point, so the press hits both and only the sibling
    // order decides. The one created later starts on top.
    GameObject& under = box(*eng, "under", 300, 300, 200, &log);
    box(*eng, "over", 300, 300, 100, &log);
    auto p = screen(300, 300);
    eng->pushEvent(engine::PointerDown{p.x, p.y});
    eng->pushEvent(engine::PointerUp{p.x, p.y});
    frames(1);
    EXPECT_EQ(log.back(), "over:click");
    under.setAsLastSibling();
    log.clear();
    eng->pushEvent(engine::PointerDown{p.x, p.y});
    eng->pushEvent(engine::PointerUp{p.x, p.y});
    frames(1);
    EXPECT_EQ(log.back(), "under:click");
    // A disabled handler receives nothing; the press does not fall through to what lies below.
    under.getComponent<Probe>()->setEnabled(false);
    log.clear();
    eng->pushEvent(engine::PointerDown{p.x, p.y});
    frames(1);
    // rfind with position 0 tests whether the entry starts with "under". The empty check comes
    // first because back() needs at least one entry.
    EXPECT_TRUE(log.empty() || log.back().rfind("under", 0) != 0);
}

TEST_F(EngineTest, ButtonClicksOnlyWhileInteractableAndTintsWhenDisabled) {
    GameObject& o = eng->createObject("btnUndo");
    o.transform().anchorMin = o.transform().anchorMax = {0, 0};
    o.transform().anchoredPosition = {500, 500};
    auto& img = o.addComponent<engine::Image>();
    auto& b = o.addComponent<engine::Button>();
    int clicks = 0;
    b.addListener([&] { ++clicks; });
    auto p = screen(500, 500);
    // Press and release fall in separate frames, so the button is also seen held down.
    auto tap = [&] {
        eng->pushEvent(engine::PointerDown{p.x, p.y});
        frames(1);
        eng->pushEvent(engine::PointerUp{p.x, p.y});
        frames(1);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    b.setInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img.stateTint, b.disabledColor);
}

TEST_F(EngineTest, InputFieldTypesAndDeletesWholeCharacters) {
    GameObject& o = eng->createObject("name");
    o.addComponent<engine::Image>();
    auto& f = o.addComponent<engine::InputField>();
    // Counts characters, not bytes: "Việt" uses 4 of the 5, so only the first letter of "Nam"
    // still fits.
    f.characterLimit = 5;
    f.activateInputField();
    eng->pushEvent(engine::TextInput{"Việt"});
    eng->pushEvent(engine::TextInput{"Nam"});
    frames(1);
    EXPECT_EQ(f.text(), "ViệtN");
    // Removes "N" and then "t". The "ệ" now at the end takes several bytes and must stay whole.
    eng->pushEvent(engine::KeyDown{"Backspace"});
    eng->pushEvent(engine::KeyDown{"Backspace"});
    frames(1);
    EXPECT_EQ(f.text(), "Việ");
}

// A locked canvas tells when its output took another shape (not for a pixel's rounding), and
// takes the new shape when asked, staying locked to it.
TEST_F(EngineTest, ALockedCanvasTakesANewShapeOnlyWhenAsked) {
    eng->setScreenSize(390, 844);
    eng->lockAspect();
    const float upright = eng->canvasHeight();
    // One pixel in 390 changes the ratio by about 0.26 percent, which must pass as rounding.
    eng->setScreenSize(391, 844);
    EXPECT_FALSE(eng->screenShapeChanged()) << "a pixel's rounding counted as a new shape";
    eng->setScreenSize(844, 390);
    EXPECT_TRUE(eng->screenShapeChanged());
    EXPECT_NEAR(eng->canvasHeight(), upright, upright * 0.005f)
        << "the shape changed before it was taken";
    // Locks the canvas to 844 x 390, so the viewport fills the width again.
    eng->takeScreenShape();
    EXPECT_FALSE(eng->screenShapeChanged());
    EXPECT_NEAR(eng->canvasHeight(), eng->canvasWidth() * 390 / 844, 2);
    EXPECT_NEAR(eng->viewport().w, 844, 0.5f) << "the new shape is still letterboxed";
    const float sideways = eng->canvasHeight();
    // Back to the first size: the canvas must hold the sideways shape, which shows that taking a
    // shape does not unlock it.
    eng->setScreenSize(390, 844);
    EXPECT_NEAR(eng->canvasHeight(), sideways, sideways * 0.005f)
        << "the canvas no longer keeps its shape";
    EXPECT_TRUE(eng->screenShapeChanged());
}

TEST_F(EngineTest, LockedAspectLetterboxesLaterSizesInsteadOfReshapingTheCanvas) {
    eng->setScreenSize(540, 960);
    const float height = eng->canvasHeight();
    eng->lockAspect();
    // The locked shape is 9:16. A window of 800 x 600 is too wide and gets a viewport about 337.5
    // wide, 300 x 900 is too tall and gets one about 533 high, and 1080 x 1920 matches. Rounding
    // 337.5 to a whole pixel shifts the ratio by about 0.15 percent, within the 0.5 allowed.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{300, 900}, std::pair{1080, 1920}}) {
        eng->setScreenSize(w, h);
        EXPECT_NEAR(eng->canvasHeight(), height, height * 0.005f)
            << w << "x" << h << " (whole-pixel bars only)";
        engine::RectF vp = eng->viewport();
        EXPECT_LE(vp.w, float(w));
        EXPECT_LE(vp.h, float(h));
        // The canvas centre is the window centre whatever the bars.
        engine::Vec2 c = eng->screenToCanvas({w / 2.0f, h / 2.0f});
        EXPECT_NEAR(c.x, eng->canvasWidth() / 2, 2);
        EXPECT_NEAR(c.y, height / 2, 2);
    }
}

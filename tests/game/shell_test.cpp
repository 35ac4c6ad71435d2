/*
 * Checks the start-up flow and the small widgets of the shell. The start-up tests fill the
 * preferences, load the first scene and read back what the scene left in the store, the clock and
 * the singletons. The widget tests build objects under one canvas root, step frames so that
 * components can start and react, and then compare colours, sizes, texts and notices. Two suites
 * are table-driven: one body runs once for each row, and the row holds both the set-up and the
 * expected result.
 */
#include <gtest/gtest.h>

#include "content/scenes/ShellWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/tween/Tweener.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ResourceManager.h"
#include "game/shell/BrimletIntro.h"
#include "game/shell/ButtonAndChild.h"
#include "game/shell/FlatformDisableControl.h"
#include "game/shell/HUDFPS.h"
#include "game/shell/UI_BtnBattery.h"
#include "game/shell/UI_FadeOut.h"
#include "tests/game/ShellFixture.h"

namespace Zarnel::testing {
namespace {

using engine::Color;
using engine::Vec2;
using scenes::addBatteryButton;
using scenes::addHitZone;

// One row of starting conditions for the store, with the expected outcome in keysKept. The last
// two fields have defaults, so a row names them only where it differs from an undamaged store that
// holds a game.
struct WipeCase {
    const char* label;
    bool installedBefore;  // "isNewVersion" already stored
    bool keysKept;
    bool flagIsText = false;  // "isNewVersion" stored as text: damaged, never a first start
    bool holdsGame = true;    // a best score is stored: a game was played, never a first start
};

class IntroWipeTest : public ShellTest, public ::testing::WithParamInterface<WipeCase> {};

TEST_P(IntroWipeTest, TheStoreIsEmptiedOnlyOnTheFirstStart) {
    const WipeCase& c = GetParam();
    if (c.installedBefore) prefs->setInt(BrimletIntro::KEY_NEW_VERSION, 1);
    if (c.flagIsText) prefs->setString(BrimletIntro::KEY_NEW_VERSION, "1");
    if (c.holdsGame) prefs->setInt("best_1", 640);
    prefs->setString("Lang", "French");
    prefs->flush();
    eng->loadSceneNow(kFirstScene);
    // Where no score was stored, this key is absent whether or not a wipe took place, so it is
    // Lang on the next line that proves the wipe in the "first" row.
    EXPECT_EQ(prefs->hasKey("best_1"), c.keysKept && c.holdsGame);
    EXPECT_EQ(prefs->hasKey("Lang"), c.keysKept);
    // Expected in all four rows, so the next start finds the flag set whichever way this one was
    // judged.
    EXPECT_EQ(prefs->getInt(BrimletIntro::KEY_NEW_VERSION, 0), 1);
    EXPECT_EQ(eng->clock().targetFrameRate, 60);
}

// Only "first" has neither a flag nor a score, and only there must Lang disappear. The label
// becomes part of the test's name, so it must be unique and made of characters that GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(Starts, IntroWipeTest,
                         ::testing::Values(WipeCase{"first", false, false, false, false},
                                           WipeCase{"noFlagButAGame", false, true},
                                           WipeCase{"second", true, true},
                                           WipeCase{"damagedFlag", false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShellTest, ThePlaySceneActivatesOnlyAfterTheCoversFullFadeAndTheSoundManagerLivesOn) {
    // With the flag stored, this load does not count as a first start.
    prefs->setInt(BrimletIntro::KEY_NEW_VERSION, 1);
    eng->loadSceneNow(kFirstScene);
    frames(1);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    UI_FadeOut* cover = UI_FadeOut::Instance();
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->TwA, nullptr);
    // FadeOut is called in the frame in which the load reached 0.9; the switch comes at a frame's
    // end.
    double coverCalled = -1, switched = -1;
    float coverAtSwitch = 0;
    // At most 600 frames, so a load that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 60 * 10 && switched < 0; ++i) {
        frames(1);
        if (coverCalled < 0 && cover->TwA->enabled()) coverCalled = eng->clock().time;
        if (eng->activeScene() && eng->activeScene()->name() == kPlayScene) {
            switched = eng->clock().time;
            coverAtSwitch = cover->TwA->factor();
        } else if (coverCalled >= 0) {
            // Between the start of the fade and the switch, the old scene must stay active on
            // every frame.
            EXPECT_EQ(eng->activeScene()->name(), kFirstScene);
        }
    }
    ASSERT_GE(coverCalled, 0) << "the cover never faded up";
    ASSERT_GE(switched, 0) << "the play scene never became active";
    // The small addend absorbs rounding in the subtraction of two clock times. Together with the
    // next check it puts the switch between one full fade and 0.1 seconds more.
    EXPECT_GE(switched - coverCalled + 1e-6, cover->TwA->duration)
        << "the switch came before the full fade";
    EXPECT_LT(switched - coverCalled, cover->TwA->duration + 0.1);
    EXPECT_GT(coverAtSwitch, 0.9f) << "the screen is covered when the scenes change";
    EXPECT_EQ(SoundManager::Instance(), sound)
        << "the intro's sound manager survives; the play scene's copy goes";
    // Must be an ASSERT: the next line reads through cover, which would dangle if the switch had
    // destroyed the object.
    ASSERT_EQ(UI_FadeOut::Instance(), cover) << "the cover survives the switch";
    seconds(cover->TwA->duration + 0.1);
    EXPECT_EQ(UI_FadeOut::Instance(), nullptr)
        << "the play scene lowers the cover, which then removes itself";
}

class WidgetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        eng->createObject("ResourceManager").addComponent<ResourceManager>();
        root = &canvas();
    }
    engine::GameObject* root = nullptr;
};

TEST_F(WidgetTest, BatterySaverSwitchesBetweenSixtyAndThirtyWithItsBanner) {
    auto& first = addBatteryButton(*root);
    frames(1);
    EXPECT_EQ(eng->clock().targetFrameRate, 60);
    EXPECT_TRUE(notices.empty()) << "restoring the state shows no banner";
    auto* btn = first.getComponent<engine::Button>();
    btn->click();
    EXPECT_EQ(eng->clock().targetFrameRate, 30);
    // The default of 0 differs from the expected 1, so a key that was never written fails here;
    // the check for 0 further down uses a default of 1 for the same reason.
    EXPECT_EQ(prefs->getInt("isBatterySave", 0), 1);
    // The frame rate and the stored value change within the click, but the icon's colour is
    // tweened and needs time to arrive.
    seconds(0.4);
    auto* icon = first.getComponent<UI_BtnBattery>()->img;
    // The target is read from the tween itself, so the test holds whatever colour the button is
    // built with.
    const Color want = first.getComponent<UI_BtnBattery>()->twColor->to;
    EXPECT_NEAR(icon->color.g, want.g, 1e-4) << "the tween marks saving";
    EXPECT_NEAR(icon->color.r, want.r, 1e-4);
    btn->click();
    EXPECT_EQ(eng->clock().targetFrameRate, 60);
    EXPECT_EQ(prefs->getInt("isBatterySave", 1), 0);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "Battery saver on (30 FPS)");
    EXPECT_EQ(notices[1].text, "Battery saver off (60 FPS)");
    EXPECT_FALSE(notices[0].warning);

    // The next start restores saving without a banner.
    btn->click();
    eng->destroy(first);
    frames(1);
    // Set back by hand, so that the 30 below can only come from the new button reading the stored
    // value. The notice count of 3 is the three clicks; the restore adds none.
    eng->clock().targetFrameRate = 60;
    addBatteryButton(*root);
    frames(1);
    EXPECT_EQ(eng->clock().targetFrameRate, 30);
    EXPECT_EQ(notices.size(), 3u);
}

TEST_F(WidgetTest, APressJustOutsideASmallButtonButInsideItsHitZonePressesIt) {
    int clicks = 0;
    auto& o = ui::node(*root, "Small", {0.5f, 0.5f}, {0, 0}, {80, 80});
    auto& b = ui::button(o, nullptr, [&] { ++clicks; });
    addHitZone(b, 200, 200);
    frames(1);
    const Vec2 centre = o.transform().position();
    tapAt({centre.x + 70, centre.y});  // 30 units outside the button, 30 inside the zone
    EXPECT_EQ(clicks, 1) << "the hit zone passes press, release and click on to the button";
    // The button reaches 40 units from its centre and the zone 100, so 90 is outside the one and
    // inside the other on the vertical axis too.
    tapAt({centre.x, centre.y - 90});
    EXPECT_EQ(clicks, 2);
    tapAt({centre.x + 120, centre.y});  // outside the zone
    EXPECT_EQ(clicks, 2);
    auto* zone = o.find("Button Hit Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform().size(), (Vec2{200, 200}));
}

TEST_F(WidgetTest, AHitZoneIsNeverSmallerThanItsButton) {
    auto& o = ui::node(*root, "Small", {0.5f, 0.5f}, {0, 0}, {80, 120});
    // Each axis takes the larger value by itself: width max(80, 40) = 80, height max(120, 300) =
    // 300.
    addHitZone(ui::button(o, nullptr, {}), 40, 300);
    frames(1);
    EXPECT_EQ(o.find("Button Hit Zone")->transform().size(), (Vec2{80, 300}));
}

TEST_F(WidgetTest, ChildGraphicsDimWithTheirButtonAndComeBackExactly) {
    auto& o = ui::node(*root, "Btn", {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& b = ui::button(o, nullptr, {});
    b.disabledColor = Color{0.5f, 0.5f, 0.5f, 0.5f};
    auto& ownImage = *o.getComponent<engine::Image>();
    const Color own = ownImage.color;
    auto& child = ui::image(ui::node(o, "Icon", {0.5f, 0.5f}, {0, 0}, {50, 50}), nullptr,
                            Color{0.2f, 0.4f, 0.8f, 1});
    auto& label = ui::text(ui::node(o, "Label", {0.5f, 0.5f}, {0, 0}, {200, 50}), "Go", 30,
                           Color{1, 0.9f, 0.6f, 1});
    o.addComponent<ButtonAndChild>();
    frames(1);
    b.setInteractable(false);
    frames(1);
    // Each channel, alpha included, is the child's colour times disabledColor: 0.2 * 0.5 = 0.1,
    // 0.4 * 0.5 = 0.2, 0.8 * 0.5 = 0.4 and 1 * 0.5 = 0.5. Halving is exact in binary floating
    // point, so no tolerance is needed.
    EXPECT_EQ(child.color, (Color{0.1f, 0.2f, 0.4f, 0.5f}));
    EXPECT_EQ(label.color, (Color{0.5f, 0.45f, 0.3f, 0.5f}));
    EXPECT_EQ(ownImage.color, own) << "the button's own graphic is left to the button";
    b.setInteractable(true);
    frames(1);
    // The original colours must return unchanged, with no drift from the dimming.
    EXPECT_EQ(child.color, (Color{0.2f, 0.4f, 0.8f, 1}));
    EXPECT_EQ(label.color, (Color{1, 0.9f, 0.6f, 1}));
}

struct FlagCase {
    const char* label;
    bool android, ios, webGL;
    bool hiddenHere;  // on this build, which honours android_disable
};

class FlatformTest : public WidgetTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlatformTest, OnlyThisBuildsFlagHidesTheObject) {
    const FlagCase& c = GetParam();
    // The hiddenHere column is only right for Android, so the test stops here if current() reports
    // another platform.
    ASSERT_EQ(FlatformDisableControl::current(), FlatformDisableControl::Flatform::Android);
    engine::GameObject* o = nullptr;
    {
        // The flags are filled in while defer is alive and the check comes after its scope has
        // closed, so the component is judged by the row's flags and not by its defaults.
        engine::LifecycleDefer defer;
        o = &root->createChild("Ad");
        auto& f = o->addComponent<FlatformDisableControl>();
        f.android_disable = c.android;
        f.ios_disable = c.ios;
        f.webGL_disable = c.webGL;
    }
    EXPECT_EQ(o->activeSelf(), !c.hiddenHere);
}

INSTANTIATE_TEST_SUITE_P(Flags, FlatformTest,
                         ::testing::Values(FlagCase{"android", true, false, false, true},
                                           FlagCase{"ios", false, true, false, false},
                                           FlagCase{"webGL", false, false, true, false},
                                           FlagCase{"none", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WidgetTest, TheFpsReadoutCountsTheLastSecondAndShowsOnlyWhenAskedFor) {
    // A static member outlives the test, so it is cleared here and again at the end to keep tests
    // independent of their order.
    HUDFPS::showReadout = false;
    auto& o = root->createChild("HUDFPS");
    auto& t =
        ui::text(ui::node(o, "guiTxt", {0, 1}, {100, -30}, {200, 50}), "", 30, Color::white());
    o.addComponent<HUDFPS>().guiTxt = &t;
    frames(1);
    EXPECT_EQ(t.text(), "0 FPS") << "the first readout is made at once";
    EXPECT_FALSE(t.enabled());
    // Slightly more than a second, so that one full counting period has passed. The text is
    // updated although the readout is still hidden.
    seconds(1.02);
    EXPECT_EQ(t.text(), "60 FPS");
    // The key press is queued and takes effect in the next frame; a second press hides the readout
    // again.
    eng->pushEvent(engine::KeyDown{"F3"});
    frames(1);
    EXPECT_TRUE(t.enabled()) << "F3 shows the readout";
    eng->pushEvent(engine::KeyDown{"F3"});
    frames(1);
    EXPECT_FALSE(t.enabled());
    HUDFPS::showReadout = false;
}

}  // namespace
}  // namespace Zarnel::testing

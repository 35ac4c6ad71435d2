// The intro scene: the night sky with the game's name over a line of five
// gems, fading in once the engine's own splash has gone; then the play scene
// loads in the background behind the screen cover. The sound manager, the
// cover and the frames-per-second readout live on into the play scene.
#include "content/art/Art.h"
#include "content/scenes/GemPictures.h"
#include "content/scenes/SceneContent.h"
#include "content/scenes/Theme.h"
#include "content/scenes/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/ValueTween.h"
#include "game/audio/SoundManager.h"
#include "game/shell/BrimletIntro.h"
#include "game/shell/DontDestroyOnload.h"
#include "game/shell/HUDFPS.h"
#include "game/shell/SplashControl.h"
#include "game/shell/UI_FadeOut.h"

namespace Zarnel::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui::kCentre;

// Timings of the intro, in seconds.
constexpr float kSplashDelay = 0.1f;
constexpr float kSplashFade = 0.4f;
constexpr float kSplashHold = 0.8f;
constexpr float kCoverFade = 0.35f;

// The splash, centred a little above the middle of the canvas (kRaise of its height): a row of
// gems over the name, underlined.
constexpr float kRaise = 0.06f;
constexpr int kGems = 5;
constexpr int kGemColours[kGems] = {1, 3, 5, 2, 4};
constexpr float kGem = 190, kGemStep = 205, kGemsY = 150;
constexpr float kTitleY = -110;
constexpr Vec2 kTitleSize{1400, 200};
constexpr float kTitleFont = 156;
constexpr float kRuleY = -235;
constexpr Vec2 kRuleSize{460, 10};
constexpr ui::ThemeColour kCoverColour{{0.02f, 0.03f, 0.09f, 1}, {0.88f, 0.92f, 0.98f, 1}};
// The frames-per-second readout in the bottom left corner, clear of every control.
constexpr Vec2 kFpsPos{150, 40};
constexpr Vec2 kFpsSize{260, 56};
constexpr float kFpsFont = 34;

// The splash picture: five gems in a row and the game's name, underlined in gold.
SplashControl& buildSplash(GameObject& canvas) {
    GameObject& splash = ui::fill(canvas, "Splash");
    splash.addComponent<engine::CanvasGroup>();
    const float h = engine::Engine::current().canvasHeight();

    const float middle = h * kRaise;
    for (int i = 0; i < kGems; ++i) {
        gemPicture(splash, "Gem" + std::to_string(i), kCentre,
                   {float(i - kGems / 2) * kGemStep, middle + kGemsY}, kGem, kGemColours[i]);
    }

    auto& t = ui::label(splash, "Title", kCentre, {0, middle + kTitleY}, kTitleSize, "Zarnel Gems",
                        kTitleFont, ui::colors::text, true);
    t.shadow = true;
    t.wrap = false;
    GameObject& rule = ui::node(splash, "Rule", kCentre, {0, middle + kRuleY}, kRuleSize);
    auto& titleRule = ui::image(rule, ui::sprite2("splashRule", kRuleSize, [](int w, int hh) {
                                    return art::roundedRect(w, hh, hh / 2.0f, ui::colors::gold,
                                                            ui::colors::clear, 0);
                                }));

    auto& tw = ui::fadeIn(splash, kSplashFade);
    tw.delay = kSplashDelay;
    tw.sample(0);
    auto& control = splash.addComponent<SplashControl>();
    control.img = &titleRule;
    control.tw = &tw;
    return control;
}

// The full-screen cover, its own root so that it can outlive the scene. It draws over
// everything but lets presses through, so the board is usable while it lowers.
void buildCover() {
    GameObject& cover = engine::Engine::current().createObject("UI_FadeOut");
    cover.transform().stretch();
    ui::image(cover, nullptr, kCoverColour, false);
    auto& tw = ui::fadeIn(cover, kCoverFade, engine::Ease::Linear);
    tw.sample(0);
    cover.addComponent<UI_FadeOut>().TwA = &tw;
}

// The frames-per-second readout in the bottom left corner, kept across scenes; it is for the
// screen only, so no screenshot shows it.
void buildFpsReadout() {
    GameObject& root = engine::Engine::current().createObject("HUDFPS");
    root.transform().stretch();
    root.setScreenOnly(true);
    auto& t = ui::label(root, "guiTxt", ui::kBottomLeft, kFpsPos, kFpsSize, "", kFpsFont,
                        ui::colors::textDim, true, engine::TextAnchor::MiddleLeft);
    t.shadow = true;
    t.wrap = false;
    root.addComponent<HUDFPS>().guiTxt = &t;
    root.addComponent<DontDestroyOnload>();
}

}  // namespace

engine::GameObject& addBackground(engine::GameObject& root) {
    engine::GameObject& bg = ui::fill(root, "Background");
    float h = engine::Engine::current().canvasHeight();
    ui::image(bg, ui::sprite2("background", {engine::Engine::current().canvasWidth(), h},
                              [](int w, int hh) { return art::background(w, hh); }));
    bg.setAsFirstSibling();
    return bg;
}

void buildIntroScene(engine::Scene&) {
    auto& eng = engine::Engine::current();
    engine::LifecycleDefer defer;
    // First of all: on the first start it empties the store before anyone reads it.
    auto& intro = eng.createObject("BrimletIntro").addComponent<BrimletIntro>();
    applyLook();
    eng.createObject("SoundManager").addComponent<SoundManager>();

    GameObject& canvas = eng.createObject("Canvas");
    canvas.transform().stretch();
    addBackground(canvas);
    SplashControl& splash = buildSplash(canvas);

    // The splash stays a moment after its fade, then the play scene loads behind the cover.
    engine::Ref<BrimletIntro> self(&intro);
    splash.tw->addOnFinished([self] {
        if (!self) return;
        engine::tweenValue(self.get(), 0, 1, kSplashHold, {}, [self] {
            if (self) self->ChangeScene();
        });
    });

    buildCover();
    buildFpsReadout();
}

}  // namespace Zarnel::scenes

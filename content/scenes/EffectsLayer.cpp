/*
 * Builds the two layers of line-clearing effects and wires their components together by pointer,
 * leaving playback to BgEffect and UI_UndoBonus. The background layer gets a fixed set of burst
 * views, each with its own Animation holding a moving and a still clip. The bonus layer gets one
 * ready star plus a function that makes more of them on demand.
 */
#include "content/scenes/EffectsLayer.h"

#include "content/art/Art.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "game/board_view/BgEffect.h"
#include "game/board_view/UI_UndoBonus.h"
#include "game/board_view/UI_UndoBonusUnit.h"

namespace Zarnel::scenes {

namespace {

constexpr int kBurstViews = 4;
constexpr float kBurstSize = 760;
constexpr float kBurstTime = 0.6f;
constexpr float kStarSize = 120;
constexpr float kStarFade = 0.25f;
constexpr float kStarGrow = 0.35f;
constexpr float kStarFirstScale = 0.3f;
// The star rises this far clear of the cleared line before it flies.
constexpr float kStarRise = 140;

// The burst grows from nothing, fading as it spreads.
engine::AnimClip burstClip() {
    engine::AnimClip clip;
    clip.name = "burst";
    clip.length = kBurstTime;
    clip.tracks.push_back(
        {"", engine::AnimProp::Width, {{0, 0}, {kBurstTime, kBurstSize}}, engine::Ease::OutQuad});
    clip.tracks.push_back(
        {"", engine::AnimProp::Height, {{0, 0}, {kBurstTime, kBurstSize}}, engine::Ease::OutQuad});
    // Three keys hold the burst bright early on and then let it go: alpha slips from 0.85 to 0.7
    // by 0.25 s, then falls to 0 at 0.6 s, passing 0.35 at 0.425 s.
    clip.tracks.push_back({"",
                           engine::AnimProp::Alpha,
                           {{0, 0.85f}, {0.25f, 0.7f}, {kBurstTime, 0}},
                           engine::Ease::Linear});
    return clip;
}

// With less motion: the burst at its full size, glowing up softly and fading.
engine::AnimClip stillBurstClip() {
    engine::AnimClip clip;
    clip.name = "burstStill";
    clip.length = kBurstTime;
    // The size keys are needed even without growth, because the view itself is created 0 by 0.
    clip.tracks.push_back({"", engine::AnimProp::Width, {{0, kBurstSize}}, engine::Ease::Linear});
    clip.tracks.push_back({"", engine::AnimProp::Height, {{0, kBurstSize}}, engine::Ease::Linear});
    clip.tracks.push_back({"",
                           engine::AnimProp::Alpha,
                           {{0, 0}, {0.15f, 0.5f}, {kBurstTime, 0}},
                           engine::Ease::Linear});
    return clip;
}

// Serves both as the template and as the source of every clone, so a change here reaches all
// stars. The unit's two tween pointers refer to components on this same star.
engine::GameObject& makeStar(engine::GameObject& parent) {
    engine::GameObject& o =
        ui::node(parent, "pfBonus", ui::kCentre, {0, 0}, {kStarSize, kStarSize});
    ui::image(o, ui::artSprite("iconStar", kStarSize, art::iconStar));
    auto& unit = o.addComponent<UI_UndoBonusUnit>();
    unit.twa = &ui::fadeIn(o, kStarFade, engine::Ease::Linear);
    auto& grow = ui::tween<engine::TweenScale>(o, kStarGrow);
    grow.from = {kStarFirstScale, kStarFirstScale};
    grow.to = {1, 1};
    unit.tws = &grow;
    unit.gap = kStarRise;
    return o;
}

}  // namespace

void buildBgEffectLayer(engine::GameObject& canvas) {
    engine::LifecycleDefer defer;
    engine::GameObject& layer = ui::fill(canvas, "BgEffect");
    auto& effect = layer.addComponent<BgEffect>();
    // One white picture, tinted per burst.
    auto white = ui::sprite("burstWhite", kBurstSize,
                            [](int p) { return art::burst(p, engine::Color::white()); });
    // Each view starts with no size, so nothing shows until a clip drives its width and height.
    for (int i = 0; i < kBurstViews; ++i) {
        engine::GameObject& o =
            ui::node(layer, "Burst" + std::to_string(i), ui::kCentre, {0, 0}, {0, 0});
        auto& unit = o.addComponent<BgEffectUnit>();
        unit.rect = &o.transform();
        unit.img = &ui::image(o, white);
        auto& anim = o.addComponent<engine::Animation>();
        anim.addClip(burstClip());
        anim.addClip(stillBurstClip());
        unit.anim = &anim;
        // Must match the name given in stillBurstClip.
        unit.stillClip = "burstStill";
        effect.listAnimBg.push_back(&unit);
    }
}

void buildUndoBonusLayer(engine::GameObject& canvas, engine::RectTransform* undoTarget) {
    engine::LifecycleDefer defer;
    engine::GameObject& layer = ui::fill(canvas, "UI_UndoBonus");
    auto& bonus = layer.addComponent<UI_UndoBonus>();
    bonus.targetFlyTo = undoTarget;
    bonus.pfBonus = &makeStar(layer);
    // Clones are built afresh instead of copied, so each one's twa and tws point to its own tweens
    // and not to the template's.
    bonus.clonePfBonus = [](engine::GameObject& parent) -> engine::GameObject& {
        return makeStar(parent);
    };
}

}  // namespace Zarnel::scenes

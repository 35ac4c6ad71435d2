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
constexpr float kStarSize = 120;

// The burst grows from nothing, fading as it spreads.
engine::AnimClip burstClip() {
    engine::AnimClip clip;
    clip.name = "burst";
    clip.length = 0.6f;
    clip.tracks.push_back(
        {"", engine::AnimProp::Width, {{0, 0}, {0.6f, kBurstSize}}, engine::Ease::OutQuad});
    clip.tracks.push_back(
        {"", engine::AnimProp::Height, {{0, 0}, {0.6f, kBurstSize}}, engine::Ease::OutQuad});
    clip.tracks.push_back({"",
                           engine::AnimProp::Alpha,
                           {{0, 0.85f}, {0.25f, 0.7f}, {0.6f, 0}},
                           engine::Ease::Linear});
    return clip;
}

engine::GameObject& makeStar(engine::GameObject& parent) {
    engine::GameObject& o =
        ui::node(parent, "pfBonus", {0.5f, 0.5f}, {0, 0}, {kStarSize, kStarSize});
    ui::image(o, ui::sprite("iconStar", kStarSize, [](int p) { return art::iconStar(p); }));
    auto& unit = o.addComponent<UI_UndoBonusUnit>();
    auto& fade = o.addComponent<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.25f;
    fade.setEnabled(false);
    auto& grow = o.addComponent<engine::TweenScale>();
    grow.from = {0.3f, 0.3f};
    grow.to = {1, 1};
    grow.duration = 0.35f;
    grow.ease = engine::Ease::OutQuad;
    grow.setEnabled(false);
    unit.twa = &fade;
    unit.tws = &grow;
    // Rises well clear of the cleared line before it flies.
    unit.gap = 140;
    return o;
}

}  // namespace

void buildBgEffectLayer(engine::GameObject& canvas) {
    engine::LifecycleDefer defer;
    engine::GameObject& layer = ui::fill(canvas, "BgEffect");
    auto& effect = layer.addComponent<BgEffect>();
    auto white = ui::sprite("burstWhite", kBurstSize,
                            [](int p) { return art::burst(p, engine::Color::white()); });
    for (int i = 0; i < kBurstViews; ++i) {
        engine::GameObject& o =
            ui::node(layer, "Burst" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& unit = o.addComponent<BgEffectUnit>();
        unit.rect = &o.transform();
        unit.img = &ui::image(o, white);
        auto& anim = o.addComponent<engine::Animation>();
        anim.addClip(burstClip());
        unit.anim = &anim;
        effect.listAnimBg.push_back(&unit);
    }
}

void buildUndoBonusLayer(engine::GameObject& canvas, engine::RectTransform* undoTarget) {
    engine::LifecycleDefer defer;
    engine::GameObject& layer = ui::fill(canvas, "UI_UndoBonus");
    auto& bonus = layer.addComponent<UI_UndoBonus>();
    bonus.targetFlyTo = undoTarget;
    bonus.pfBonus = &makeStar(layer);
    bonus.clonePfBonus = [](engine::GameObject& parent) -> engine::GameObject& {
        return makeStar(parent);
    };
}

}  // namespace Zarnel::scenes

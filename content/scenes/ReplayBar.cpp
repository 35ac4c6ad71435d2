// The replay bar: the progress on top, then pause, step, faster and leave in one row, all
// within the space the undo button has otherwise.
#include "content/scenes/ReplayBar.h"

#include <algorithm>
#include <functional>

#include "content/scenes/UiKit.h"
#include "game/core/ReplayControl.h"

namespace Zarnel::scenes {

namespace {
constexpr float kWidth = 1400;
constexpr float kButtonWidth = 320;
constexpr float kButtonGap = 40;
constexpr float kButtonMax = 140, kButtonMin = 100;
constexpr float kFont = 50;
constexpr float kProgressFont = 46;

// A pill whose caption the control sets (empty `id`) or the text table gives.
engine::Text& pill(engine::GameObject& row, const std::string& name, const std::string& id, float x,
                   engine::Vec2 size, bool primary, std::function<void()> onClick) {
    if (!id.empty())
        return ui::captionOf(ui::textButton(row, name, id, ui::kCentre, {x, 0}, size, primary,
                                            std::move(onClick), kFont));
    engine::GameObject& o = ui::node(row, name, ui::kCentre, {x, 0}, size);
    ui::button(o, ui::pillFaces(size, primary), std::move(onClick));
    engine::Text& t = ui::label(o, "Label", ui::kCentre, {0, 0}, size - engine::Vec2{40, 20}, "",
                                kFont, ui::colors::text, true);
    t.wrap = false;
    return ui::fitBox(t);
}
}  // namespace

engine::GameObject& buildReplayBar(engine::GameObject& canvas, float free, float width) {
    const float button = std::clamp(free * 0.3f, kButtonMin, kButtonMax);
    const float height = button * 2.2f;
    width = std::min(width, kWidth);
    engine::GameObject& bar =
        ui::node(canvas, "ReplayBar", ui::kBottom, {0, free / 2}, {width, height});
    ui::label(bar, "txtProgress", ui::kTop, {0, -button * 0.45f}, {width, button * 0.8f}, "",
              kProgressFont, ui::colors::text, true);
    bar.setActive(false);
    return bar;
}

void wireReplayBar(engine::GameObject& bar, ReplayControl& control, engine::GameObject& undo) {
    const float height = bar.transform().sizeDelta.y;
    const float width = bar.transform().sizeDelta.x;
    const float button = height / 2.2f;
    engine::GameObject& row =
        ui::node(bar, "Buttons", ui::kBottom, {0, button * 0.6f}, {width, button});
    // Four buttons across the bar's width, as wide as they were designed where there is room.
    const float buttonWidth = std::min(kButtonWidth, (width - 3 * kButtonGap) / 4);
    const engine::Vec2 size{buttonWidth, button};
    const float step = buttonWidth + kButtonGap;
    ReplayControl* c = &control;
    // The four captions share one size, so that no button stands out.
    auto& captions = ui::sizeGroup(row);
    control.txtPause =
        &pill(row, "btnReplayPause", "", -1.5f * step, size, true, [c] { c->OnClick_Pause(); });
    captions.add(*control.txtPause);
    captions.add(pill(row, "btnReplayStep", "Replay_Step", -0.5f * step, size, false,
                      [c] { c->OnClick_Step(); }));
    control.txtSpeed =
        &pill(row, "btnReplayFaster", "", 0.5f * step, size, false, [c] { c->OnClick_Faster(); });
    captions.add(*control.txtSpeed);
    captions.add(pill(row, "btnReplayExit", "Replay_Exit", 1.5f * step, size, false,
                      [c] { c->OnClick_Exit(); }));
    control.txtProgress = bar.find("txtProgress")->getComponent<engine::Text>();
    control.bar = &bar;
    control.undoButton = &undo;
}

}  // namespace Zarnel::scenes

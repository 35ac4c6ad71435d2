// The replay bar: the progress on top, then pause, step, faster and leave, in one row or, where
// four across would be too narrow for their captions, in two rows of two; all within the space
// the undo button has otherwise, and on a phone each a finger's height and its captions an eye's
// size.
#include "content/scenes/ReplayBar.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "content/scenes/Layout.h"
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
constexpr float kLeastText = 15;  // points
constexpr float kCaptionEms = 5;  // four buttons narrower than this many of the least type take
                                  // two rows
constexpr float kRowGap = 0.15f;  // of a button's height, between two rows
constexpr float kProgressRoom = 1.4f;  // the progress line's height for its type size

float captionFont() {
    return std::max(kFont, layout::points(kLeastText));
}

// A pill whose caption the control sets (empty `id`) or the text table gives.
engine::Text& pill(engine::GameObject& row, const std::string& name, const std::string& id, float x,
                   engine::Vec2 size, bool primary, std::function<void()> onClick) {
    if (!id.empty())
        return ui::captionOf(ui::textButton(row, name, id, ui::kCentre, {x, 0}, size, primary,
                                            std::move(onClick), captionFont()));
    engine::GameObject& o = ui::node(row, name, ui::kCentre, {x, 0}, size);
    ui::button(o, ui::pillFaces(size, primary), std::move(onClick));
    engine::Text& t = ui::label(o, "Label", ui::kCentre, {0, 0}, size - engine::Vec2{40, 20}, "",
                                captionFont(), ui::colors::text, true);
    t.wrap = false;
    return ui::fitBox(t);
}
}  // namespace

engine::GameObject& buildReplayBar(engine::GameObject& canvas, float free, float width) {
    const float button = std::max(std::clamp(free * 0.3f, kButtonMin, kButtonMax),
                                  layout::points(layout::kLeastButtonPoints));
    width = std::min(width, kWidth);
    const bool twoRows = (width - 3 * kButtonGap) / 4 < layout::points(kLeastText) * kCaptionEms;
    const float progressFont = std::max(kProgressFont, layout::points(kLeastText));
    const float progress = std::max(button * 0.5f, progressFont * kProgressRoom);
    const float rows = twoRows ? 2 * button + kRowGap * button : button;
    const float height = progress + rows + 0.1f * button;
    engine::GameObject& bar =
        ui::node(canvas, "ReplayBar", ui::kBottom, {0, free / 2}, {width, height});
    ui::label(bar, "txtProgress", ui::kTop, {0, -progress / 2}, {width, progress}, "", progressFont,
              ui::colors::text, true);
    // The rows the buttons go into (wireReplayBar), the first one on top.
    const float first = progress + button / 2;
    ui::node(bar, "Buttons", ui::kTop, {0, -first}, {width, button});
    if (twoRows)
        ui::node(bar, "Buttons2", ui::kTop, {0, -first - button * (1 + kRowGap)}, {width, button});
    bar.setActive(false);
    return bar;
}

void wireReplayBar(engine::GameObject& bar, ReplayControl& control, engine::GameObject& undo) {
    std::vector<engine::GameObject*> rows = {bar.find("Buttons")};
    if (engine::GameObject* second = bar.find("Buttons2")) rows.push_back(second);
    const float width = bar.transform().sizeDelta.x;
    const float button = rows[0]->transform().sizeDelta.y;
    const int perRow = 4 / int(rows.size());
    // As wide as they were designed where there is room, or as the row allows.
    const float buttonWidth = std::min(kButtonWidth * float(rows.size()),
                                       (width - float(perRow - 1) * kButtonGap) / float(perRow));
    const engine::Vec2 size{buttonWidth, button};
    const float step = buttonWidth + kButtonGap;
    auto place = [&](int i) {
        return std::pair{rows[size_t(i / perRow)],
                         (float(i % perRow) - float(perRow - 1) / 2) * step};
    };
    ReplayControl* c = &control;
    // The four captions share one size, so that no button stands out.
    auto& captions = ui::sizeGroup(bar);
    auto add = [&](int i, const char* name, const char* id, bool primary,
                   std::function<void()> onClick) -> engine::Text& {
        auto [row, x] = place(i);
        engine::Text& t = pill(*row, name, id, x, size, primary, std::move(onClick));
        captions.add(t);
        return t;
    };
    control.txtPause = &add(0, "btnReplayPause", "", true, [c] { c->OnClick_Pause(); });
    add(1, "btnReplayStep", "Replay_Step", false, [c] { c->OnClick_Step(); });
    control.txtSpeed = &add(2, "btnReplayFaster", "", false, [c] { c->OnClick_Faster(); });
    add(3, "btnReplayExit", "Replay_Exit", false, [c] { c->OnClick_Exit(); });
    control.txtProgress = bar.find("txtProgress")->getComponent<engine::Text>();
    control.bar = &bar;
    control.undoButton = &undo;
}

}  // namespace Zarnel::scenes

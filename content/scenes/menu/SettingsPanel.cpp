// The settings panel: a row per setting (a label on the left, its options on
// the right), the seven gem colours with their symbols under the symbols row,
// the way to the statistics, and Back to the main menu.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/GemPictures.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "content/scenes/menu/SettingsLayout.h"
#include "game/menus/MenuControl.h"
#include "game/menus/UI_Settings.h"

namespace Zarnel::scenes::menu {

using namespace settings;
using engine::GameObject;

namespace {

struct Row {
    const char* setting;
    const char* label;
    std::vector<std::pair<const char*, const char*>> options;  // value, text id
};

}  // namespace

UI_Settings& buildSettingsPanel(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_Settings");
    L.menu.Menu_Settings = &panel;
    auto& view = panel.addComponent<UI_Settings>();

    const float room = L.height - 2 * kScreenMargin;
    const float fixed = kHead + kPreview + kStatsRow + kFoot;
    // The labels of the rows of three options (speed and theme) have lines of their own.
    const float lines = kRows + kStackedRows * kStackedLabel;
    // On a phone an option is a finger's height and a label an eye's size (points), where the
    // screen has the room.
    const float fingerPitch = layout::points(layout::kLeastButtonPoints) / kOptionHeight;
    const float pitch =
        std::clamp((room - fixed) / lines, kMinPitch, std::max(kMaxPitch, fingerPitch));
    const Vec2 cardSize{kCardWidth, fixed + pitch * lines};
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, cardSize, layout::kMenuCard);
    cardTitle(c, "Settings_Title", kTitleWidth, layout::kTitleSize);

    const float least = layout::points(kLeastText);
    const float labelFont = std::max(std::min(pitch * kLabelFont, kMaxFont), least);
    const float optionFont = std::max(std::min(pitch * kOptionFont, kMaxFont), least);
    // Where the screen is too short for a finger's pitch, the options take more of their row
    // (up to kMostOptionHeight of it) so that each stays a finger's height.
    const float optionH = std::clamp(layout::points(layout::kLeastButtonPoints),
                                     pitch * kOptionHeight, pitch * kMostOptionHeight);
    const Vec2 optionArea{kOptionsWidth, optionH};
    const float optionsLeft = kCardWidth - kInset - kOptionsWidth;
    auto label = [&](const char* id, float y, float width) {
        caption(c, std::string("Label_") + id, id, ui::kTopLeft, {kInset + width / 2, y},
                {width, pitch * kOptionHeight}, labelFont, ui::colors::text, true,
                engine::TextAnchor::MiddleLeft);
    };

    const Row rows[] = {
        {"sound", "Settings_Sound", {{"off", "Option_Off"}, {"on", "Option_On"}}},
        {"language", "Settings_Language", {}},
        {"theme",
         "Settings_Theme",
         {{"auto", "Theme_Auto"}, {"day", "Theme_Day"}, {"night", "Theme_Night"}}},
        {"colourBlind", "Settings_Symbols", {{"off", "Option_Off"}, {"on", "Option_On"}}},
        {"reachable", "Settings_Reachable", {{"off", "Option_Off"}, {"on", "Option_On"}}},
        {"moveSpeed",
         "Settings_Speed",
         {{"normal", "Speed_Normal"}, {"fast", "Speed_Fast"}, {"instant", "Speed_Instant"}}},
        {"reduceMotion", "Settings_Motion", {{"off", "Option_Off"}, {"on", "Option_On"}}},
        {"vibration", "Settings_Vibration", {{"off", "Option_Off"}, {"on", "Option_On"}}},
    };
    float top = -kHead;  // the next row's top edge, from the card's top
    for (const Row& row : rows) {
        const bool stacked = row.options.size() > 2;
        const float width = stacked ? kCardWidth - 2 * kInset : kOptionsWidth;
        const float left = kCardWidth - kInset - width;
        if (stacked) {
            label(row.label, top - pitch * kStackedLabel / 2, width);
            top -= pitch * kStackedLabel;
        }
        const float y = top - pitch / 2;
        if (!stacked) label(row.label, y, left - kInset - kOptionGap);
        if (row.options.empty()) {
            // The language, in its own name; a press opens the picker.
            ui::textButton(
                c, "Language", "lang_name", ui::kTopLeft, {optionsLeft + kOptionsWidth / 2, y},
                optionArea, false, [&view] { view.OnClick_Language(); }, optionFont);
        } else {
            const float n = float(row.options.size());
            const Vec2 size{(width - kOptionGap * (n - 1)) / n, optionArea.y};
            // The options of a row share one text size, so a long word does not stand out small.
            auto& sameSize = ui::sizeGroup(c);
            float x = left + size.x / 2;
            for (const auto& [value, id] : row.options) {
                const std::string setting = row.setting, v = value;
                engine::Button& b = ui::textButton(
                    c, std::string("Opt_") + row.setting + "_" + value, id, ui::kTopLeft, {x, y},
                    size, false, [&view, setting, v] { view.choose(setting, v); }, optionFont);
                sameSize.add(ui::captionOf(b));
                view.options.push_back({setting, v, &b,
                                        b.gameObject().getComponent<engine::Image>(),
                                        ui::pillFace(size, true), ui::pillFace(size, false)});
                x += size.x + kOptionGap;
            }
        }
        top -= pitch;
        if (std::string(row.setting) == "colourBlind") {
            // The colours of play with their symbols, which show while the symbols are on.
            for (int i = 0; i < 7; ++i)
                gemPicture(c, "Preview" + std::to_string(i + 1), ui::kTop,
                           {(float(i) - 3) * kPreviewStep, top - kPreview / 2}, kPreviewGem, i + 1);
            top -= kPreview;
        }
    }
    const Vec2 stats{kStatsButton.x,
                     std::max(kStatsButton.y, layout::points(layout::kLeastButtonPoints))};
    ui::textButton(
        c, "Statistics", "Settings_Statistics", ui::kTop, {0, top - kStatsRow / 2}, stats, true,
        [&view] { view.OnClick_Statistics(); }, std::max(kStatsFont, least));
    backButton(c, "Settings_btn_Back", [m] { m->OnClick_Back(); });
    return view;
}

}  // namespace Zarnel::scenes::menu

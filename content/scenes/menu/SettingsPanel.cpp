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
    const bool wide = layout::fitScreen().beside;

    // The labels of the rows of three options (speed and theme) have lines of their own.
    const float lines = wide ? kWidePerColumn : kRows + kStackedRows * kStackedLabel;
    const float room = L.height - 2 * (wide ? ui::kCardRoom : kScreenMargin);
    const float fixed =
        wide ? kWideHead + std::max(kStackedRows * kWideLabelLine, kWidePreview) + kWideFoot
             : kHead + kPreview + kStatsRow + kFoot;
    // On a phone an option is a finger's height and a label an eye's size (points), where the
    // screen has the room.
    const float fingerPitch = layout::points(layout::kLeastButtonPoints) / kOptionHeight;
    // Beside the board the rows take what the short screen has, however little: the options
    // keep a finger's height by taking more of their row.
    const float pitch =
        std::clamp((room - fixed) / lines, wide ? 0 : kMinPitch, std::max(kMaxPitch, fingerPitch));
    const float cardWidth = wide ? kWideWidth : kCardWidth;
    const Vec2 cardSize{cardWidth, fixed + pitch * lines};
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, cardSize, layout::kMenuCard);
    cardTitle(c, "Settings_Title", kTitleWidth, wide ? kWideTitleFont : layout::kTitleSize);

    const float least = layout::points(kLeastText);
    const float labelFont = std::max(std::min(pitch * kLabelFont, kMaxFont), least);
    // Beside the board a row of three options shares a half card's width: their names keep one
    // line at 90 % of their size ("Tự động", "Thường") where a tall pitch would make them large.
    const float optionFont =
        std::max(std::min(pitch * kOptionFont, wide ? kWideOptionMaxFont : kMaxFont), least);
    // Where the screen is too short for a finger's pitch, the options take more of their row
    // (up to kMostOptionHeight of it) so that each stays a finger's height.
    const float optionH = std::clamp(layout::points(layout::kLeastButtonPoints),
                                     pitch * kOptionHeight, pitch * kMostOptionHeight);
    const float optionsWidth = wide ? kWideOptionsWidth : kOptionsWidth;
    const Vec2 optionArea{optionsWidth, optionH};
    auto label = [&](const char* id, float x, float y, float width) {
        caption(c, std::string("Label_") + id, id, ui::kTopLeft, {x + width / 2, y},
                {width, pitch * kOptionHeight}, labelFont, ui::colors::text, true,
                engine::TextAnchor::MiddleLeft);
    };

    const Row sound{"sound", "Settings_Sound", {{"off", "Option_Off"}, {"on", "Option_On"}}};
    const Row language{"language", "Settings_Language", {}};
    const Row theme{"theme",
                    "Settings_Theme",
                    {{"auto", "Theme_Auto"}, {"day", "Theme_Day"}, {"night", "Theme_Night"}}};
    const Row symbols{
        "colourBlind", "Settings_Symbols", {{"off", "Option_Off"}, {"on", "Option_On"}}};
    const Row reachable{
        "reachable", "Settings_Reachable", {{"off", "Option_Off"}, {"on", "Option_On"}}};
    const Row speed{
        "moveSpeed",
        "Settings_Speed",
        {{"normal", "Speed_Normal"}, {"fast", "Speed_Fast"}, {"instant", "Speed_Instant"}}};
    const Row motion{
        "reduceMotion", "Settings_Motion", {{"off", "Option_Off"}, {"on", "Option_On"}}};
    const Row vibration{
        "vibration", "Settings_Vibration", {{"off", "Option_Off"}, {"on", "Option_On"}}};
    // Beside the board the two rows of three options stand in the right column, so that their
    // labels' lines there take the room the symbols' gems take on the left.
    const std::vector<const Row*> rows =
        wide ? std::vector<const Row*>{&sound, &language, &symbols, &reachable,
                                       &theme, &speed,    &motion,  &vibration}
             : std::vector<const Row*>{&sound,     &language, &theme,  &symbols,
                                       &reachable, &speed,    &motion, &vibration};
    // The column's sides, from the card's left edge.
    float left = kInset, right = kCardWidth - kInset;
    float top = -(wide ? kWideHead : kHead);  // the next row's top edge, from the card's top
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = *rows[i];
        if (wide && i % kWidePerColumn == 0) {
            const float middle = cardWidth / 2 + (i == 0 ? -kWideColumnX : kWideColumnX);
            left = middle - kWideColumn / 2;
            right = middle + kWideColumn / 2;
            top = -kWideHead;
        }
        const bool stacked = row.options.size() > 2;
        const float width = stacked ? right - left : optionsWidth;
        const float optionsLeft = right - width;
        if (stacked) {
            const float line = wide ? kWideLabelLine : pitch * kStackedLabel;
            label(row.label, left, top - line / 2, width);
            top -= line;
        }
        const float y = top - pitch / 2;
        if (!stacked) label(row.label, left, y, optionsLeft - left - kOptionGap);
        if (row.options.empty()) {
            // The language, in its own name; a press opens the picker.
            ui::textButton(
                c, "Language", "lang_name", ui::kTopLeft, {optionsLeft + optionsWidth / 2, y},
                optionArea, false, [&view] { view.OnClick_Language(); }, optionFont);
        } else {
            const float n = float(row.options.size());
            const Vec2 size{(width - kOptionGap * (n - 1)) / n, optionArea.y};
            // The options of a row share one text size, so a long word does not stand out small.
            auto& sameSize = ui::sizeGroup(c);
            float x = optionsLeft + size.x / 2;
            for (const auto& [value, id] : row.options) {
                const std::string setting = row.setting, v = value;
                engine::Button& b = ui::textButton(
                    c, std::string("Opt_") + row.setting + "_" + value, id, ui::kTopLeft, {x, y},
                    size, false, [&view, setting, v] { view.choose(setting, v); }, optionFont);
                // One line: an option's name shrinks with its row rather than wrap alone.
                engine::Text& name = ui::captionOf(b);
                name.maxWrapLines = 1;
                sameSize.add(name);
                view.options.push_back({setting, v, &b,
                                        b.gameObject().getComponent<engine::Image>(),
                                        ui::pillFace(size, true), ui::pillFace(size, false)});
                x += size.x + kOptionGap;
            }
        }
        top -= pitch;
        if (std::string(row.setting) == "colourBlind") {
            // The colours of play with their symbols, which show while the symbols are on.
            const float preview = wide ? kWidePreview : kPreview;
            const float step = wide ? kWidePreviewStep : kPreviewStep;
            const float middle = (left + right) / 2 - cardWidth / 2;
            for (int g = 0; g < 7; ++g)
                gemPicture(c, "Preview" + std::to_string(g + 1), ui::kTop,
                           {middle + (float(g) - 3) * step, top - preview / 2},
                           wide ? kWidePreviewGem : kPreviewGem, g + 1);
            top -= preview;
        }
    }
    const Vec2 stats{wide ? kWideStatsWidth : kStatsButton.x,
                     std::max(kStatsButton.y, layout::points(layout::kLeastButtonPoints))};
    engine::Button& statistics = ui::textButton(
        c, "Statistics", "Settings_Statistics", ui::kTop, {0, top - kStatsRow / 2}, stats, true,
        [&view] { view.OnClick_Statistics(); }, std::max(kStatsFont, least));
    engine::Button& back = backButton(c, "Settings_btn_Back", [m] { m->OnClick_Back(); });
    if (wide) {
        // Back on the title's left, the statistics on its right; the title between them.
        backBesideTitle(c, back, cardWidth, stats.x + kBackBesideMargin);
        auto& t = statistics.transform();
        t.anchorMin = t.anchorMax = ui::kTopRight;
        t.anchoredPosition = {-kBackBesideMargin - stats.x / 2, layout::kTitleY};
    }
    return view;
}

}  // namespace Zarnel::scenes::menu

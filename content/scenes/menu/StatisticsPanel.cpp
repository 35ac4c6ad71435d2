// The statistics screen: a tab per mode, the counts in two columns, the chart
// of the last final scores (one bar each, drawn as plain quads), and at the
// foot Back to the settings and the reset of the shown mode.
#include <algorithm>
#include <string>

#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "content/scenes/menu/SettingsLayout.h"
#include "game/menus/MenuControl.h"
#include "game/menus/UI_Statistics.h"
#include "game/persistence/GameStatistics.h"

namespace Zarnel::scenes::menu {

using namespace stats;
using engine::GameObject;

UI_Statistics& buildStatisticsPanel(Layer& L) {
    GameObject& panel = ui::fill(L.root, "Menu_Statistics");
    L.menu.Menu_Statistics = &panel;
    auto& view = panel.addComponent<UI_Statistics>();
    view.panel = &panel;

    // On a phone the tabs are a finger's height, the texts an eye's size (points), and the
    // counts stand in one column, so that their labels have the card's width.
    const float least = layout::points(kLeastText);
    const Vec2 tabSize{kTab.x, std::max(kTab.y, layout::points(layout::kLeastButtonPoints))};
    const Vec2 tabStep{kTabStep.x, kTabStep.y - kTab.y + tabSize.y};
    const float tabs = kTabs - kTabStep.y + tabStep.y;
    const bool oneColumn = least > kMaxFont * kOneColumnBelow;
    const int rows = oneColumn ? UI_Statistics::VALUES : kRows;
    const float labelWidth = oneColumn ? kCardWidth - 2 * kColumnX[0] - kValueWidth : kLabelWidth;
    const float room = L.height - 2 * kScreenMargin;
    const float fixed = kHead + tabs + kChartCaption + kChart + kFoot;
    const int lines = oneColumn ? rows + 1 : rows;  // one column: the watch button's row too
    const float pitch = std::clamp((room - fixed) / float(lines), kMinPitch,
                                   std::max(kMaxPitch, least / kLabelFont));
    const Vec2 cardSize{kCardWidth, fixed + pitch * float(lines)};
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, cardSize, layout::kMenuCard);
    cardTitle(c, "Stats_Title", kTitleWidth, layout::kTitleSize);

    // The mode tabs.
    float top = -kHead;
    view.tabChosen = ui::pillFace(tabSize, true);
    view.tabOther = ui::pillFace(tabSize, false);
    // The tab names share one size and one line, so that no mode stands out.
    auto& names = ui::sizeGroup(c);
    for (int mode = 0; mode < GameStatistics::MODES; ++mode) {
        engine::Button& tab = ui::textButton(
            c, "Tab_" + std::to_string(mode), "Level_" + std::to_string(mode), ui::kTop,
            {(float(mode % 2) - 0.5f) * tabStep.x,
             top - tabs / 2 + (0.5f - float(mode / 2)) * tabStep.y},
            tabSize, false, [&view, mode] { view.OnClick_Mode(mode); }, std::max(kTabFont, least));
        engine::Text& name = ui::captionOf(tab);
        name.maxWrapLines = 1;
        names.add(name);
        view.tabs[size_t(mode)] = &tab;
        view.tabFaces[size_t(mode)] = tab.gameObject().getComponent<engine::Image>();
    }
    top -= tabs;

    // The counts: the first six on the left, the rest on the right.
    const char* ids[UI_Statistics::VALUES] = {
        "Stats_Started", "Stats_Finished", "Stats_Total", "Stats_Average",
        "Stats_Best",    "Stats_Lines",    "Stats_Gems",  "Stats_Longest",
        "Stats_Moves",   "Stats_Undos",    "Stats_Time",
    };
    const float font = std::max(std::min(pitch * kLabelFont, kMaxFont), least);
    for (int i = 0; i < UI_Statistics::VALUES; ++i) {
        const float x = kColumnX[i / rows];
        const float y = top - pitch * float(i % rows) - pitch / 2;
        caption(c, std::string("Label_") + ids[i], ids[i], ui::kTopLeft, {x + labelWidth / 2, y},
                {labelWidth, pitch}, font, ui::colors::textDim, false,
                engine::TextAnchor::MiddleLeft);
        engine::Text& value = field(c, std::string("Value_") + ids[i], "0", ui::kTopLeft,
                                    {x + labelWidth + kValueWidth / 2, y}, {kValueWidth, pitch},
                                    font, ui::colors::gold, true);
        value.alignment = engine::TextAnchor::MiddleRight;
        view.values[size_t(i)] = &value;
    }
    // In the cell the counts leave free (in one column, a row of its own under them): watch the
    // mode's best game again.
    const float watchWidth = labelWidth + kValueWidth;
    const int watchRow = oneColumn ? rows : kRows - 1;
    view.btnWatchBest = &ui::textButton(
        c, "btnWatchBest", "Stats_WatchBest", ui::kTopLeft,
        {kColumnX[oneColumn ? 0 : 1] + watchWidth / 2, top - pitch * float(watchRow) - pitch / 2},
        {watchWidth, pitch * 0.92f}, false, [&view] { view.OnClick_WatchBest(); }, font);
    top -= pitch * float(lines);

    // The chart of the last scores, its caption above it with the highest score on the right.
    const float captionY = top - kChartCaption / 2;
    const float side = (kCardWidth - kChartWidth) / 2;
    const float captionW = kChartWidth * kChartCaptionShare, topW = kChartWidth - captionW;
    caption(c, "Label_Chart", "Stats_Chart", ui::kTopLeft, {side + captionW / 2, captionY},
            {captionW, kChartCaption}, std::max(kChartFont, least), ui::colors::textDim, false,
            engine::TextAnchor::MiddleLeft);
    engine::Text& chartTop =
        field(c, "ChartTop", "", ui::kTopLeft, {side + captionW + topW / 2, captionY},
              {topW, kChartCaption}, std::max(kChartFont, least), ui::colors::gold, true);
    chartTop.alignment = engine::TextAnchor::MiddleRight;
    view.chartTop = &chartTop;
    top -= kChartCaption;
    const Vec2 box{kChartWidth, kChart};
    GameObject& chart = ui::node(c, "Chart", ui::kTop, {0, top - kChart / 2}, box);
    ui::image(chart, ui::roundedSprite("statsChart", box, 24, kChartFill, kChartBorder));
    const float inner = kChartWidth - 2 * kChartPad;
    const float step = inner / float(ModeStatistics::LAST_SCORES);
    view.chartHeight = kChart - 2 * kChartPad;
    for (size_t i = 0; i < ModeStatistics::LAST_SCORES; ++i) {
        GameObject& bar =
            ui::node(chart, "Bar" + std::to_string(i), {0, 0},
                     {kChartPad + step * (float(i) + 0.5f), kChartPad}, {step * (1 - kBarGap), 0});
        bar.transform().pivot = {0.5f, 0};
        ui::image(bar, nullptr, kBar);
        bar.setActive(false);
        view.bars.push_back(&bar.transform());
    }
    GameObject& none = ui::fill(chart, "NoGames");
    caption(none, "Text", "Stats_NoGames", ui::kCentre, {0, 0}, box - Vec2{80, 40},
            std::max(kChartFont, least), ui::colors::textDim);
    view.noGames = &none;

    engine::Button& back = backButton(c, "Statistics_btn_Back", [&view] { view.OnClick_Back(); });
    back.transform().anchoredPosition.x = -kFootX;
    ui::textButton(
        c, "Reset", "Stats_Reset", ui::kBottom, {kFootX, layout::kBackY},
        {kReset.x, std::max(kReset.y, layout::points(layout::kLeastButtonPoints))}, false,
        [&view] { view.OnClick_Reset(); }, std::max(kResetFont, least));
    return view;
}

}  // namespace Zarnel::scenes::menu

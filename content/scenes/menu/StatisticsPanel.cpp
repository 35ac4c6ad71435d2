// The statistics screen: a tab per mode, the counts in two columns, the chart
// of the last final scores (one bar each, drawn as plain quads), and at the
// foot Back to the settings and the reset of the shown mode.
#include <algorithm>
#include <string>
#include <utility>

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
    const float finger = layout::points(layout::kLeastButtonPoints);
    // Beside the board (a short, wide screen) the card is wider and lays out its halves apart.
    const bool wide = layout::fitScreen().beside;
    const float cardWidth = wide ? kWideWidth : kCardWidth;
    const float tabWidth = wide ? (kWideColumn - kWideTabGap) / 2 : kTab.x;
    const Vec2 tabSize{tabWidth, std::max(kTab.y, finger)};
    const Vec2 tabStep{wide ? tabWidth + kWideTabGap : kTabStep.x, kTabStep.y - kTab.y + tabSize.y};
    const float tabs = kTabs - kTabStep.y + tabStep.y;
    const bool oneColumn = !wide && least > kMaxFont * kOneColumnBelow;
    const int rows = oneColumn ? UI_Statistics::VALUES : wide ? kWideRows : kRows;
    const float cellWidth = (kWideColumn - kWideCellGap) / 2;
    const float valueWidth = wide ? kWideValueWidth : kValueWidth;
    const float labelWidth = wide        ? cellWidth - kWideValueWidth
                             : oneColumn ? kCardWidth - 2 * kColumnX[0] - kValueWidth
                                         : kLabelWidth;
    const float room = L.height - 2 * (wide ? ui::kCardRoom : kScreenMargin);
    const float fixed =
        wide ? kWideHead + kWideFoot : kHead + tabs + kChartCaption + kChart + kFoot;
    const int lines = oneColumn ? rows + 1 : rows;  // one column: the watch button's row too
    // Beside the board the counts' last row, with the watch button, is a finger's height and the
    // rows above share what is left.
    const float lastRow = finger / 0.92f;
    const float widePitch =
        std::min(std::min((room - fixed) / float(rows), (room - fixed - lastRow) / float(rows - 1)),
                 kMaxPitch);
    const float pitch = wide ? widePitch
                             : std::clamp((room - fixed) / float(lines), kMinPitch,
                                          std::max(kMaxPitch, least / kLabelFont));
    const float lastPitch = wide ? std::max(pitch, lastRow) : pitch;
    const float counts = pitch * float(lines - 1) + lastPitch;
    const float chartH =
        wide ? std::max(counts - tabs - kWideChartCaption, kWideLeastChart) : kChart;
    const float body = wide ? std::max(counts, tabs + kWideChartCaption + chartH) : 0;
    const Vec2 cardSize{cardWidth, wide ? fixed + body : fixed + pitch * float(lines)};
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, cardSize, layout::kMenuCard);
    cardTitle(c, "Stats_Title", kTitleWidth, wide ? kWideTitleFont : layout::kTitleSize);

    // The mode tabs.
    const float bodyTop = wide ? -kWideHead : -kHead;
    float top = bodyTop;
    const float tabsX = wide ? -kWideColumnX : 0;
    view.tabChosen = ui::pillFace(tabSize, true);
    view.tabOther = ui::pillFace(tabSize, false);
    // The tab names share one size and one line, so that no mode stands out.
    auto& names = ui::sizeGroup(c);
    for (int mode = 0; mode < GameStatistics::MODES; ++mode) {
        engine::Button& tab = ui::textButton(
            c, "Tab_" + std::to_string(mode), "Level_" + std::to_string(mode), ui::kTop,
            {tabsX + (float(mode % 2) - 0.5f) * tabStep.x,
             top - tabs / 2 + (0.5f - float(mode / 2)) * tabStep.y},
            tabSize, false, [&view, mode] { view.OnClick_Mode(mode); }, std::max(kTabFont, least));
        engine::Text& name = ui::captionOf(tab);
        name.maxWrapLines = 1;
        names.add(name);
        view.tabs[size_t(mode)] = &tab;
        view.tabFaces[size_t(mode)] = tab.gameObject().getComponent<engine::Image>();
    }
    if (!wide) top -= tabs;

    // The counts: the first six on the left, the rest on the right.
    const char* ids[UI_Statistics::VALUES] = {
        "Stats_Started", "Stats_Finished", "Stats_Total", "Stats_Average",
        "Stats_Best",    "Stats_Lines",    "Stats_Gems",  "Stats_Longest",
        "Stats_Moves",   "Stats_Undos",    "Stats_Time",
    };
    const float font =
        std::max(std::min(pitch * kLabelFont, wide ? kWideMaxFont : kMaxFont), least);
    const float labelFont =
        wide ? std::max(std::min(pitch * kLabelFont, kWideLabelMaxFont), least) : font;
    // Beside the board the counts stand in the right half, in two columns of cells.
    const float countsLeft = cardWidth / 2 + kWideColumnX - kWideColumn / 2;
    auto columnLeft = [&](int column) {
        return wide ? countsLeft + float(column) * (cellWidth + kWideCellGap) : kColumnX[column];
    };
    // The centre and height of a row of counts.
    auto rowAt = [&](int row) {
        const float h = row == rows - 1 ? lastPitch : pitch;
        return std::pair{top - pitch * float(row) - h / 2, h};
    };
    // The counts' names share one size, so that a long one ("Средний счёт") does not stand out
    // smaller than its neighbours.
    auto& countNames = ui::sizeGroup(c);
    for (int i = 0; i < UI_Statistics::VALUES; ++i) {
        const float x = columnLeft(i / rows);
        const auto [y, h] = rowAt(i % rows);
        engine::Text& name = caption(c, std::string("Label_") + ids[i], ids[i], ui::kTopLeft,
                                     {x + labelWidth / 2, y}, {labelWidth, h}, labelFont,
                                     ui::colors::textDim, false, engine::TextAnchor::MiddleLeft);
        if (wide) name.maxWrapLines = 2;  // "Самая длинная линия" in a narrow cell
        countNames.add(name);
        engine::Text& value = field(c, std::string("Value_") + ids[i], "0", ui::kTopLeft,
                                    {x + labelWidth + valueWidth / 2, y}, {valueWidth, h}, font,
                                    ui::colors::gold, true);
        value.alignment = engine::TextAnchor::MiddleRight;
        view.values[size_t(i)] = &value;
    }
    // In the cell the counts leave free (in one column, a row of its own under them): watch the
    // mode's best game again.
    const float watchWidth = labelWidth + valueWidth;
    const int watchRow = oneColumn ? rows : rows - 1;
    const float watchY =
        oneColumn ? top - pitch * float(watchRow) - pitch / 2 : rowAt(watchRow).first;
    view.btnWatchBest = &ui::textButton(
        c, "btnWatchBest", "Stats_WatchBest", ui::kTopLeft,
        {columnLeft(oneColumn ? 0 : 1) + watchWidth / 2, watchY}, {watchWidth, lastPitch * 0.92f},
        false, [&view] { view.OnClick_WatchBest(); }, font);
    // Beside the board the chart stands under the tabs, in the left half.
    top = wide ? bodyTop - tabs : top - pitch * float(lines);

    // The chart of the last scores, its caption above it with the highest score on the right.
    const float chartW = wide ? kWideColumn : kChartWidth;
    const float chartCaption = wide ? kWideChartCaption : kChartCaption;
    const float captionY = top - chartCaption / 2;
    const float side =
        wide ? cardWidth / 2 - kWideColumnX - kWideColumn / 2 : (kCardWidth - kChartWidth) / 2;
    const float captionW = chartW * kChartCaptionShare, topW = chartW - captionW;
    caption(c, "Label_Chart", "Stats_Chart", ui::kTopLeft, {side + captionW / 2, captionY},
            {captionW, chartCaption}, std::max(kChartFont, least), ui::colors::textDim, false,
            engine::TextAnchor::MiddleLeft);
    engine::Text& chartTop =
        field(c, "ChartTop", "", ui::kTopLeft, {side + captionW + topW / 2, captionY},
              {topW, chartCaption}, std::max(kChartFont, least), ui::colors::gold, true);
    chartTop.alignment = engine::TextAnchor::MiddleRight;
    view.chartTop = &chartTop;
    top -= chartCaption;
    const Vec2 box{chartW, chartH};
    GameObject& chart = ui::node(c, "Chart", ui::kTop, {tabsX, top - chartH / 2}, box);
    ui::image(chart, ui::roundedSprite("statsChart", box, 24, kChartFill, kChartBorder));
    const float inner = chartW - 2 * kChartPad;
    const float step = inner / float(ModeStatistics::LAST_SCORES);
    view.chartHeight = chartH - 2 * kChartPad;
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
    const Vec2 reset{wide ? kWideResetWidth : kReset.x, std::max(kReset.y, finger)};
    engine::Button& resetButton = ui::textButton(
        c, "Reset", "Stats_Reset", ui::kBottom, {kFootX, layout::kBackY}, reset, false,
        [&view] { view.OnClick_Reset(); }, std::max(kResetFont, least));
    if (wide) {
        // Back on the title's left, Reset on its right; the title between them.
        backBesideTitle(c, back, cardWidth, reset.x + kBackBesideMargin);
        auto& t = resetButton.transform();
        t.anchorMin = t.anchorMax = ui::kTopRight;
        t.anchoredPosition = {-kBackBesideMargin - reset.x / 2, layout::kTitleY};
    }
    return view;
}

}  // namespace Zarnel::scenes::menu

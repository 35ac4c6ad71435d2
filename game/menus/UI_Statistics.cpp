/*
 * Fills the statistics screen from the stored record for the mode in mode_. Show and the tabs set
 * mode_ and call refresh, which rewrites the counts, tab faces, chart and watch button together. A
 * confirmed reset changes the stored record first and then refreshes in the same way. The screen
 * and the settings panel take turns: opening one hides the other.
 */
#include "game/menus/UI_Statistics.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ModeNames.h"
#include "game/localisation/NumberFormat.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/MenuControl.h"
#include "game/menus/PopupControl.h"
#include "game/persistence/GameStatistics.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

namespace {

// Grouped as the language groups numbers ("14,160", "14 160").
std::string number(int n) {
    return groupedNumber(n);
}

// Keeps the last two digits: 7 gives "07". formatTime passes 0 to 59, so nothing is cut off there.
std::string twoDigits(int n) {
    const char digits[] = {char('0' + n / 10 % 10), char('0' + n % 10), '\0'};
    return digits;
}

}  // namespace

std::string UI_Statistics::formatTime(int seconds) {
    seconds = std::max(seconds, 0);
    // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, shown as "1:02:05"; 65 seconds give
    // "1:05". Negative input was raised to 0 and shows "0:00".
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return std::to_string(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
    return std::to_string(m) + ":" + twoDigits(s);
}

void UI_Statistics::Show(int mode) {
    // Any mode out of range, not just -1, falls back to the running game's mode, or to 0 without a
    // game.
    if (mode < 0 || mode >= GameStatistics::MODES)
        mode = GameSession::current() ? GameSession::current()->sessionMode() : 0;
    // mode_ indexes the record's modes in refresh, so it must stay within 0 to MODES - 1; the
    // session's own mode is clamped for that reason too.
    mode_ = std::clamp(mode, 0, GameStatistics::MODES - 1);
    if (settingsPanel) settingsPanel->setActive(false);
    if (panel) panel->setActive(true);
    refresh();
}

void UI_Statistics::OnClick_Mode(int mode) {
    SoundManager::Play_btn_click();
    mode_ = std::clamp(mode, 0, GameStatistics::MODES - 1);
    refresh();
}

void UI_Statistics::OnClick_Reset() {
    SoundManager::Play_btn_click();
    PopupControl* popup = PopupControl::instance;
    if (!popup) return;
    // The answer comes later, when another tab may be shown: the copy makes sure that the mode
    // named in the question is the one emptied.
    const int mode = mode_;
    // The screen may be gone by the time of the answer, so the callback asks the Ref for it; the
    // reset itself does not need the screen.
    engine::Ref<UI_Statistics> self(this);
    popup->PopupYESNO(
        [self, mode](bool yes) {
            if (!yes) return;
            GameStatistics::reset(engine::prefs(), mode);
            if (UI_Statistics* screen = self.get()) screen->refresh();
        },
        ResourceManager::getText("Stats_Reset"),
        ResourceManager::getTextWithPara("Stats_ResetConfirm", modeDisplayName(mode)), "", "");
}

void UI_Statistics::OnClick_Back() {
    SoundManager::Play_btn_click();
    if (panel) panel->setActive(false);
    if (settingsPanel) settingsPanel->setActive(true);
}

void UI_Statistics::refresh() {
    const ModeStatistics m = GameStatistics::load(engine::prefs()).modes[size_t(mode_)];
    // The order must match that of the values labels, since the loop below pairs them by index.
    const std::string shown[VALUES] = {
        number(m.gamesStarted),   number(m.gamesFinished),     number(m.totalScore),
        number(m.averageScore()), number(m.bestScore),         number(m.linesCleared),
        number(m.gemsCleared),    number(m.longestLine),       number(m.moves),
        number(m.undos),          formatTime(m.secondsPlayed),
    };
    for (int i = 0; i < VALUES; ++i)
        if (values[size_t(i)]) values[size_t(i)]->setText(shown[i]);
    for (int i = 0; i < 4; ++i)
        if (tabFaces[size_t(i)]) tabFaces[size_t(i)]->sprite = i == mode_ ? tabChosen : tabOther;

    // The chart: the last scores from the left, scaled to the highest.
    const int top =
        m.lastScores.empty() ? 0 : *std::max_element(m.lastScores.begin(), m.lastScores.end());
    for (size_t i = 0; i < bars.size(); ++i) {
        engine::RectTransform* bar = bars[i];
        if (!bar) continue;
        const bool has = i < m.lastScores.size();
        bar->gameObject().setActive(has);
        if (!has) continue;
        // When all scores are 0, top is 0 and must not divide. With a top of 2000 and a
        // chartHeight of 100, a score of 500 gives 25; a score of 10 would give 0.5 and is raised
        // to 2.
        const float share = top > 0 ? float(m.lastScores[i]) / float(top) : 0.0f;
        // Even a score of 0 shows as a sliver, so every finished game has its bar.
        bar->sizeDelta.y = std::max(chartHeight * share, chartHeight * 0.02f);
    }
    if (chartTop) chartTop->setText(m.lastScores.empty() ? "" : number(top));
    if (noGames) noGames->setActive(m.lastScores.empty());
    const GameSession* play = GameSession::current();
    if (btnWatchBest) btnWatchBest->setInteractable(play && play->canWatch(mode_));
}

void UI_Statistics::OnClick_WatchBest() {
    const GameSession* play = GameSession::current();
    // The button's state dates from the last refresh, so the condition is tested again before the
    // panels close.
    if (!play || !play->canWatch(mode_)) return;
    if (panel) panel->setActive(false);
    if (settingsPanel) settingsPanel->setActive(false);
    if (MenuControl* menu = MenuControl::instance) menu->watchBestGame(mode_);
}

}  // namespace Zarnel

#pragma once
// The statistics screen: the counts of one game mode at a time (a tab per
// mode), a small chart of its last final scores, and a reset of that mode's
// counts behind the yes/no dialog. It reads the stored record each time it
// shows a mode, so it shows what the play scene counted up to that moment.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Zarnel {

class UI_Statistics : public engine::Component {
public:
    const char* typeName() const override { return "UI_Statistics"; }

    // The shown counts, in this order: games started, games finished, total
    // score, average score, best score, lines, gems, longest line, moves,
    // undos, time played.
    static constexpr int VALUES = 11;
    std::array<engine::Text*, VALUES> values{};
    // The mode tabs and their faces (chosen, not chosen).
    std::array<engine::Button*, 4> tabs{};
    std::array<engine::Image*, 4> tabFaces{};
    engine::SpritePtr tabChosen, tabOther;
    // The chart: one bar per kept score, oldest on the left, as tall as the
    // score against the highest one; the box they stand in is chartHeight tall.
    std::vector<engine::RectTransform*> bars;
    float chartHeight = 0;
    engine::Text* chartTop = nullptr;       // the highest score of the chart
    engine::GameObject* noGames = nullptr;  // shown while the mode has no finished game
    // Watches the shown mode's best finished game; usable once there is one.
    engine::Button* btnWatchBest = nullptr;
    // The screen's own object and the settings panel it returns to.
    engine::GameObject* panel = nullptr;
    engine::GameObject* settingsPanel = nullptr;

    // Opens the screen on a mode; -1 is the mode of the running game.
    void Show(int mode);
    void OnClick_Mode(int mode);
    // Asks, then empties the shown mode's counts.
    void OnClick_Reset();
    void OnClick_Back();
    void OnClick_WatchBest();
    int shownMode() const { return mode_; }
    // The counts as shown, for the scenario runner and tests.
    void refresh();
    // Seconds as "m:ss" or "h:mm:ss".
    static std::string formatTime(int seconds);

private:
    int mode_ = 0;
};

}  // namespace Zarnel

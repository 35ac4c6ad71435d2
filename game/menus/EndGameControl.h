#pragma once
// The game-over screen: the mode that was played, the final score counted up
// from zero (1.5 s plus a millisecond per point, easing out), the losing
// sound, and two ways on: a new game or a saved one. It keeps no state; the
// score and mode are read from the play scene when it is shown.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineService.h"

namespace Zarnel {

class EndGameControl : public engine::Component {
public:
    const char* typeName() const override { return "EndGameControl"; }

    engine::Text* txtTitle = nullptr;
    engine::Text* txtDes = nullptr;
    engine::Text* txtModeGame = nullptr;
    engine::Text* txtScores = nullptr;
    engine::Text* txtYes = nullptr;
    engine::Button* btnYes = nullptr;
    // The game's verified rank at the leaderboard service ("#1,234 of 56,789"), once it is
    // told; empty until then, and without a service.
    engine::Text* txtRank = nullptr;
    engine::Button* btnWatchReplay = nullptr;

    // The count-up's length for a final score, in seconds.
    static float countUpDuration(int score) { return 1.5f + static_cast<float>(score) * 0.001f; }

    void Show();
    // Shows one value of the count-up (the fraction of the tween's value is dropped).
    void onUpdateScrore(int newValue);
    void onClick_NewGame();
    void onClick_LoadGame();
    // Shows the rank when the service has told it.
    void update() override;
    // The rank as the player reads it; "" for none.
    static std::string rankText(const std::optional<ServiceRank>& rank);
    // Watches the game that has just ended as a replay.
    void onClick_WatchReplay();
};

}  // namespace Zarnel

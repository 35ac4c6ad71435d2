#pragma once
// The game-over screen: the mode that was played, the final score counted up
// from zero (1.5 s plus a millisecond per point, easing out, never longer than
// 2 s), "New best!" when the score beat the mode's best (with a pop, or only a
// fade under less motion), the losing sound, and the ways on: the same mode
// again at once, the mode chooser, a saved game (offered only while a slot
// holds one) and sharing the final board. It keeps no state; the score and
// mode are read from the play scene when it is shown.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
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
    // "New best!", its pop (scale) and its fade; the load control; how many save slots there are.
    engine::GameObject* newBest = nullptr;
    engine::TweenScale* newBestPop = nullptr;
    engine::TweenAlpha* newBestFade = nullptr;
    engine::GameObject* btnLoad = nullptr;
    // The chooser's control beside it, which takes the middle while there is nothing to load.
    engine::GameObject* btnNewGame = nullptr;
    int slotCount = 0;
    engine::Button* btnWatchReplay = nullptr;

    static constexpr float kLongestCountUp = 2.0f;
    // The count-up's length for a final score, in seconds.
    static float countUpDuration(int score) {
        const float d = 1.5f + static_cast<float>(score) * 0.001f;
        return d < kLongestCountUp ? d : kLongestCountUp;
    }

    void Show();
    // Shows one value of the count-up (the fraction of the tween's value is dropped).
    void onUpdateScrore(int newValue);
    // Play again: a new game in the mode just played, at once.
    void onClick_PlayAgain();
    // The mode chooser, with its way back here.
    void onClick_NewGame();
    void onClick_LoadGame();
    // Shows the rank when the service has told it, and the mode's name in the current language.
    void update() override;
    // The rank as the player reads it; "" for none.
    static std::string rankText(const std::optional<ServiceRank>& rank);
    // Whether a save slot holds a game that can be loaded.
    bool hasSavedGame() const;
    // Watches the game that has just ended as a replay.
    void onClick_WatchReplay();

private:
    void showModeName();
    float newGameX_ = 0, yesX_ = 0;  // where New game and Play again stand beside Load
    bool newGameXKnown_ = false;
};

}  // namespace Zarnel

#pragma once
// What the player sees beyond the stored game, carried over a rebuild of the play scene while
// the game runs (a new theme, a new shape of the screen): the picked gem, the panels shown over
// the board and the keyboard's focus among their buttons, the statistics screen's mode, the
// leaderboard's tab, the language picker, the name panel and what was typed there. The stored
// game itself comes back as at every start.
#include <array>
#include <optional>
#include <string>

namespace Zarnel::scenes {

struct ScreenState {
    int picked = -1;
    int tutorialStep = 0;  // PlayScene::tutorialStep
    int bestAtStart = 0;
    // The game-over card is shown; the main menu stands in for it.
    bool endGame = false, leftEndGame = false;
    // MenuControl's panels and their Back variants, in the order of menuPanels().
    std::array<bool, 11> shown{};
    int statisticsMode = -1;  // -1: the statistics screen is not shown
    bool leaderboard = false;
    int leaderboardTab = 0;
    bool languages = false, languagesClosable = false;
    bool namePanel = false;
    std::string typedName;
    // The focused button: its object's name and which of the open panel's buttons of that name
    // it is ("" for none). Not by its place: a panel laid out sideways orders them otherwise.
    std::string focus;
    int focusOfName = 0;
};

// Whether the screen may be built anew now without losing what it shows: no gem on its way, no
// question waiting for its answer, no panel fading in or out, and no replay (its moves are
// under way in routines of the scene).
bool screenAtRest();
ScreenState captureScreen();
// Puts the screen back as it was (on the scene just built, as its components start); the effects
// stay quiet from the capture to the end of the restore (a game-over card shown again, a panel
// shown, a gem picked).
void restoreScreen(const ScreenState& state);
// The keyboard's focus, a frame later: once every panel's own start has run.
void restoreFocus(const ScreenState& state);

}  // namespace Zarnel::scenes

#pragma once
// The look the screens are drawn in: high contrast and the day or night theme, from the
// player's choices and the system's wishes (game/shell/Contrast.h, GameSettings::dayTheme).
// The art code reads it while a scene is built, so every scene's builder applies it first.
#include "engine/scene/Component.h"

namespace Zarnel::scenes {

// Sets the art code's look and tells the platform which theme is drawn (a page follows it with
// its own colours).
void applyLook();

// Follows a change of theme (the player's choice on the settings panel, or the system's colour
// scheme under "auto") and of the screen's shape (a phone turned, a window resized) while the
// game runs: once the screen is at rest (no gem on its way, no question open, no replay:
// screenAtRest), the play scene is built anew, in the theme and laid out for the shape; the
// stored game resumes and the screen comes back as it was (ScreenState), the guided game's step
// and a game-over card included.
class ThemeFollower : public engine::Component {
public:
    const char* typeName() const override { return "ThemeFollower"; }
    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;

private:
    int listener_ = 0;
    bool changed_ = false;
};

}  // namespace Zarnel::scenes

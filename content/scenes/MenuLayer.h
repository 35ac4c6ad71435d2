#pragma once
// The menu layer over the board: the dark backdrop with the main menu, the
// new-game, save, load and more-info panels, the game-over screen, the
// dialog, the notification banner and the language picker, with their
// controllers wired. Call it after the play screen's own objects so that it
// is drawn above them.
#include "engine/scene/GameObject.h"

namespace Zarnel::scenes {

void buildMenuLayer(engine::GameObject& canvas);

}  // namespace Zarnel::scenes

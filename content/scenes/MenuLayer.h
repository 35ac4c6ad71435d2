#pragma once
// The menu layer over the board: the dark backdrop with the main menu, the
// new-game, save, load and more-info panels, the game-over screen and the
// language picker, with their controllers wired. Call it after the play
// screen's own objects so that it is drawn above them.
// The message layer (the dialog and the notification banner) is built last
// of all, so that a question or a notice is never hidden by a panel.
#include "engine/scene/GameObject.h"

namespace Zarnel {
class MenuControl;
}

namespace Zarnel::scenes {

MenuControl& buildMenuLayer(engine::GameObject& canvas);
void buildMessageLayer(engine::GameObject& canvas, MenuControl& menu);

}  // namespace Zarnel::scenes

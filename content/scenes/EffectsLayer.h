#pragma once
// The two effects of line clearing. The bursts lie on the background, behind
// the board: build them right after the background. The undo bonus stars fly
// above the board to the undo button: build them after the play screen's
// buttons and before the menu layer. `undoTarget` is where the stars fly to
// (the undo button); it may be set later on UI_UndoBonus::targetFlyTo.
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zarnel::scenes {

void buildBgEffectLayer(engine::GameObject& canvas);
void buildUndoBonusLayer(engine::GameObject& canvas, engine::RectTransform* undoTarget);

}  // namespace Zarnel::scenes

#pragma once
// Gem pictures outside the board (the mode chooser, the language picker, the
// splash, the settings' preview) and the colour symbol every gem picture
// carries: the symbol shows while the colour-blind symbols are on.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/util/Math.h"
#include "game/board_view/GemSymbolView.h"

namespace Zarnel::scenes {

// A symbol layer under `parent` (a gem picture or a gem's body, `size` across). Type 0 gives it
// the symbols of every colour, for a gem whose type is set later; any other type fixes it.
GemSymbolView& addGemSymbol(engine::GameObject& parent, float size, int type);

// A full-colour gem picture with its symbol.
engine::GameObject& gemPicture(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 pos, float size, int colour);

}  // namespace Zarnel::scenes

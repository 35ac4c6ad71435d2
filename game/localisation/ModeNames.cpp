/*
 * Maps a mode number to a text id and looks that up, skipping the lookup for an empty id.
 */
#include "game/localisation/ModeNames.h"

#include "game/localisation/ResourceManager.h"
#include "game/rules/Board.h"

namespace Zarnel {

std::string modeDisplayName(int mode) {
    const std::string id = nameTextIdOfMode(mode);
    return id.empty() ? std::string() : ResourceManager::getText(id);
}

}  // namespace Zarnel

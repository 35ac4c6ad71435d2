/*
 * Answers whether to draw in high contrast, and says no while there is no engine to ask.
 */
#include "game/shell/Contrast.h"

#include "engine/scene/Engine.h"

namespace Zarnel {

bool moreContrast() {
    if (!engine::Engine::exists()) return false;
    auto& prefs = engine::prefs();
    if (prefs.hasKey(KEY_MORE_CONTRAST)) return prefs.getInt(KEY_MORE_CONTRAST, 0) == 1;
    return engine::platform().prefersMoreContrast();
}

}  // namespace Zarnel

/*
 * Hands the object to the running engine once, when the component starts.
 */
#include "game/shell/DontDestroyOnload.h"

#include "engine/scene/Engine.h"

namespace Zarnel {

void DontDestroyOnload::start() {
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

}  // namespace Zarnel

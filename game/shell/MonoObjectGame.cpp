/*
 * The delayed call registered as "Destroy" ends here and removes the whole object.
 */
#include "game/shell/MonoObjectGame.h"

#include "engine/scene/Engine.h"

namespace Zarnel {

void MonoObjectGame::Destroy() {
    engine::Engine::current().destroy(gameObject());
}

}  // namespace Zarnel

/*
 * Gives the engine one builder function for each of two scene names, the first scene and the play
 * scene.
 */
#include "content/scenes/Scenes.h"
#include "content/scenes/SceneContent.h"
#include "engine/scene/Engine.h"
#include "game/shell/SceneNames.h"

namespace Zarnel {

void registerScenes() {
    engine::Engine::registerScene(kFirstScene, scenes::buildIntroScene);
    engine::Engine::registerScene(kPlayScene, scenes::buildPlayScene);
}

}  // namespace Zarnel

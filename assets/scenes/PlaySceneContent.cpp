#include "assets/scenes/SceneContent.h"
#include "assets/scenes/UiKit.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"

namespace Zarnel::scenes {

void buildPlayScene(engine::Scene&) {
    auto& eng = engine::Engine::current();
    engine::GameObject& canvas = eng.createObject("Canvas");
    canvas.transform().stretch();
    addBackground(canvas);
    // A copy of the persistent sound manager: it removes itself when the intro's one lives.
    eng.createObject("SoundManager").addComponent<SoundManager>();
}

}  // namespace Zarnel::scenes

/*
 * Builds the intro scene, a canvas with a background, a sound manager and a component that asks
 * for the play scene as soon as it starts, and provides the background that the play scene uses
 * too.
 */
#include "assets/art/Art.h"
#include "assets/scenes/SceneContent.h"
#include "assets/scenes/UiKit.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"

namespace Zarnel::scenes {

namespace {

// Hands over to the play scene on the first frame.
class IntroBoot : public engine::Component {
public:
    const char* typeName() const override { return "IntroBoot"; }
    void start() override { engine::Engine::current().loadScene("PlayScene"); }
};

}  // namespace

engine::GameObject& addBackground(engine::GameObject& root) {
    engine::GameObject& bg = ui::fill(root, "Background");
    float h = engine::Engine::current().canvasHeight();
    // The width is fixed, but the height is the canvas's at the time of this call.
    ui::image(bg, ui::sprite2("background", {engine::kCanvasWidth, h}, [](int w, int hh) { return art::background(w, hh); }));
    // Puts the background ahead of children that root already has, so callers may add it at any
    // point.
    bg.setAsFirstSibling();
    return bg;
}

void buildIntroScene(engine::Scene&) {
    auto& eng = engine::Engine::current();
    engine::GameObject& canvas = eng.createObject("Canvas");
    canvas.transform().stretch();
    addBackground(canvas);
    engine::GameObject& sound = eng.createObject("SoundManager");
    sound.addComponent<SoundManager>();
    eng.createObject("IntroBoot").addComponent<IntroBoot>();
}

}  // namespace Zarnel::scenes

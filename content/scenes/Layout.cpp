#include "content/scenes/Layout.h"

#include "game/core/PlayScene.h"

namespace Zarnel::layout {

ScreenFit fitScreen() {
    const auto& eng = engine::Engine::current();
    const double aspect = double(eng.screenWidth()) / double(eng.screenHeight());
    ScreenFit fit;
    PlayScene::fitToAspect(aspect, fit.gapx, fit.gapy, fit.heightScrore, fit.offY, fit.compact);
    return fit;
}

}  // namespace Zarnel::layout

#include "engine/platform/Capture.h"

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

PngEncoder g_encoder = nullptr;

Routine captureAtEndOfFrame(std::string path) {
    co_await waitForEndOfFrame();
    Bitmap shot = Engine::current().capture();
    if (!encodePng(path, shot)) log::error("The screen could not be captured to " + path);
}

}  // namespace

void setPngEncoder(PngEncoder encoder) {
    g_encoder = encoder;
}

bool encodePng(const std::string& path, const Bitmap& bmp) {
    if (!g_encoder || bmp.empty()) return false;
    return g_encoder(path, bmp);
}

void captureScreenshot(Component& owner, const std::string& fileName) {
    owner.startRoutine(
        captureAtEndOfFrame(Engine::current().platform().dataFolder() + "/" + fileName));
}

}  // namespace engine

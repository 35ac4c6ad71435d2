/*
 * Defers a screenshot to the end of the frame through a routine, then passes the pixels to the
 * engine's image encoder.
 */
#include "engine/platform/Capture.h"

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The path is taken by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the wait.
Routine captureAtEndOfFrame(std::string path) {
    co_await waitForEndOfFrame();
    Bitmap shot = Engine::current().capture();
    if (!encodePng(path, shot)) log::error("The screen could not be captured to " + path);
}

}  // namespace

bool encodePng(const std::string& path, const Bitmap& bmp) {
    if (bmp.empty() || !Engine::exists()) return false;
    ImageEncoder* encoder = Engine::current().images();
    return encoder && encoder->writePng(path, bmp);
}

void captureScreenshot(Component& owner, const std::string& fileName) {
    owner.startRoutine(
        captureAtEndOfFrame(Engine::current().platform().dataFolder() + "/" + fileName));
}

}  // namespace engine

/*
 * Takes pictures of the screen, waits until the PNG file exists and then tells the player where it
 * went. Both ways of capturing meet in delayedShare, which polls for the file and calls
 * NativeShare_Image once it is there. The waiting runs in routines started on this object, so a
 * call returns before the file is ready.
 */
#include "game/online/NativeShareControl.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/Capture.h"
#include "engine/scene/Engine.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/MyUtils.h"
#include "game/shell/ShowNotice.h"

namespace Zarnel {

namespace fs = std::filesystem;

namespace {

std::string dataPath(const std::string& name) {
    return engine::platform().dataFolder() + "/" + name;
}

bool fileExists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

void NativeShareControl::onSingletonAwake() {
    keyListener_ = engine::Engine::current().addKeyListener([this](const engine::KeyDown& key) {
        if (key.name == "F12") Screenshot();
    });
}

void NativeShareControl::onDestroy() {
    // The listener holds a plain pointer to this object, so it must be gone before the object is.
    if (keyListener_) engine::Engine::current().removeKeyListener(keyListener_);
    keyListener_ = 0;
}

float NativeShareControl::width() const {
    return static_cast<float>(engine::Engine::current().screenWidth());
}
float NativeShareControl::height() const {
    return static_cast<float>(engine::Engine::current().screenHeight());
}

void NativeShareControl::ShareScreenshotWithText(const std::string& text) {
    std::string path = dataPath(ScreenshotName);
    std::error_code ec;
    // The name is fixed, so a picture left from an earlier share has to go first; otherwise the
    // wait would find it at once and share the old one.
    if (fileExists(path)) fs::remove(path, ec);
    engine::captureScreenshot(*this, ScreenshotName);
    startRoutine(delayedShare(path, text));
}

// Both strings are taken by value, because the routine goes on after the caller's own strings are
// gone.
engine::Routine NativeShareControl::delayedShare(std::string path, std::string text) {
    // A capture that never reaches the disk (a full disk, a folder it may not
    // write) ends the wait instead of polling for the rest of the scene.
    for (float waited = 0; !fileExists(path); waited += kPollSeconds) {
        if (waited >= kFileDeadlineSeconds) {
            engine::log::error("The screenshot " + path + " did not appear; it is not shared");
            co_return;
        }
        co_await engine::waitForSeconds(kPollSeconds);
    }
    NativeShare_Image(path, text);
}

void NativeShareControl::Screenshot() {
    startRoutine(GetScreenshot());
}

engine::Routine NativeShareControl::GetScreenshot() {
    // The read-back waits for the end of the frame, so that the picture holds the finished
    // drawing.
    co_await engine::waitForEndOfFrame();
    const int w = static_cast<int>(width()), h = static_cast<int>(height());
    engine::Bitmap image(w, h);
    engine::Bitmap screen = engine::Engine::current().capture();
    // Only the area common to both bitmaps is copied, which keeps the loops inside each of them
    // when the captured size differs from the reported screen size.
    const int cw = std::min(w, screen.width), ch = std::min(h, screen.height);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) image.at(x, y) = screen.at(x, y);
    Save_Screenshot(image);
}

void NativeShareControl::Save_Screenshot(const engine::Bitmap& image) {
    std::string path =
        dataPath(engine::format(engine::localNow(), "dd-MM-yyyy_HH-mm-ss") + "_" + ScreenshotName);
    if (!engine::encodePng(path, image))
        engine::log::error("The screenshot could not be written to " + path);
    startRoutine(DelayedShare_Image(path));
}

engine::Routine NativeShareControl::DelayedShare_Image(std::string path) {
    return delayedShare(std::move(path), "");
}

// The desktop has no share sheet: the player is told where the file went.
void NativeShareControl::NativeShare_Image(const std::string& path, const std::string& text) {
    if (!text.empty()) engine::log::info("Share: " + text + " (" + path + ")");
    // Where the browser takes the file, its path in the page's own file system means nothing.
    const engine::ImageEncoder* images = engine::Engine::current().images();
    if (images && images->handsFilesToPlayer())
        showNotice(ResourceManager::getText("Screenshot_Downloaded"), false);
    else
        showNotice(ResourceManager::getTextWithPara("Screenshot_Saved", path), false);
}

void NativeShareControl::Clear_SavedScreenShots() {
    std::error_code ec;
    // The files are gathered first and deleted afterwards, so the folder does not change under the
    // iterator.
    std::vector<fs::path> doomed;
    for (auto it = fs::directory_iterator(engine::platform().dataFolder(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".png")
            doomed.push_back(it->path());
    for (auto& p : doomed) fs::remove(p, ec);
}

void NativeShareControl::OnClick_ShareScore(int score) {
    // Without a live instance the click does nothing.
    if (auto* self = Instance())
        self->ShareScreenshotWithText(
            ResourceManager::getTextWithPara("Share_Text", MyUtils::formatNumber(score)));
}

}  // namespace Zarnel

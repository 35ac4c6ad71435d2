#pragma once
// Captures the screen into PNG files in the data folder and hands them on
// once they are on disk. Two paths: the engine's capture to the fixed name
// ScreenshotName (shared with a text), and a read-back of the drawn frame
// written under a time-stamped name ("dd-MM-yyyy_HH-mm-ss_" + ScreenshotName; no ":", which
// other systems refuse in file names).
// On the desktop the hand-off is a banner naming the saved file. F12 takes
// a time-stamped capture at any time while the control exists.
// A single instance of the play scene; its waiting routines end with it.
#include <string>

#include "engine/gfx/Bitmap.h"
#include "engine/time/Routine.h"
#include "game/shell/Singleton.h"

namespace Zarnel {

class NativeShareControl : public SingletonMono<NativeShareControl> {
public:
    const char* typeName() const override { return "NativeShareControl"; }

    std::string ScreenshotName = "screenshot.png";
    // How often and how long a capture is waited for on disk.
    static constexpr float kPollSeconds = 0.05f;
    static constexpr float kFileDeadlineSeconds = 5.0f;

    void ShareScreenshotWithText(const std::string& text);
    void Screenshot();
    // Deletes every ".png" file directly in the data folder (subfolders are left alone).
    void Clear_SavedScreenShots();

    // The camera button of the game-over screen: shares a capture with the score's share text.
    static void OnClick_ShareScore(int score);

    void onDestroy() override;

protected:
    void onSingletonAwake() override;

private:
    float width() const;
    float height() const;
    void Save_Screenshot(const engine::Bitmap& image);
    engine::Routine delayedShare(std::string path, std::string text);
    engine::Routine GetScreenshot();
    engine::Routine DelayedShare_Image(std::string path);
    void NativeShare_Image(const std::string& path, const std::string& text = "");

    int keyListener_ = 0;
};

}  // namespace Zarnel

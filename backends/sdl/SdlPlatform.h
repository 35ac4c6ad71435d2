#pragma once
// The desktop platform: a monotonic clock, the data folder in the user's
// home, links handed to the desktop's opener, and text input on the window.
#include <chrono>
#include <string>

#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"

namespace engine::sdl {

class SdlWindow;

// $XDG_DATA_HOME/zarnel-gems, or ~/.local/share/zarnel-gems when it is unset
// or not absolute. Not created.
std::string defaultDataFolder();

// Only http:// and https:// links without spaces or control characters.
bool isOpenableLink(const std::string& url);

class SdlPlatform : public Platform {
public:
    // dataFolder is the --data-dir value, or empty for defaultDataFolder();
    // it is created with its parents (an error is logged if that fails).
    // window may be null (no text input then) and may be set later.
    explicit SdlPlatform(const std::string& dataFolder, SdlWindow* window = nullptr);

    double realTime() const override;
    std::string dataFolder() const override { return data_; }
    // Starts xdg-open with the link as its one argument, never through a
    // shell, and does not wait for it.
    bool openLink(const std::string& url) override;
    void setTextInput(bool active) override;
    void requestQuit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    // From LC_ALL, LC_MESSAGES or LANG.
    std::string localeRegion() const override { return environmentRegion(); }

    void setWindow(SdlWindow* window) { window_ = window; }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string data_;
    SdlWindow* window_ = nullptr;
    bool quit_ = false;
};

}  // namespace engine::sdl

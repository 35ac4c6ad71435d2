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

// Whether a desktop asks for a light style, as far as it tells without asking a running program:
// the GTK_THEME variable ("Adwaita:dark" or a name with "dark" in it is dark, any other name
// light), else the GTK settings file's gtk-application-prefer-dark-theme or gtk-theme-name.
// Nothing said: dark, the game's own night.
bool desktopPrefersLight(const char* gtkTheme, const std::string& gtkSettings);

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
    // From desktopPrefersLight with the environment and the user's GTK 3 settings; or as the
    // command line set it, which then holds for the whole run.
    bool prefersLightScheme() const override { return light_; }
    void setLightScheme(bool light) {
        light_ = light;
        fixedScheme_ = true;
    }
    // Reads the GTK settings again (the window regained the focus, or a few seconds passed);
    // returns whether the desktop's wish changed. A small file read, never every frame.
    bool rereadScheme();

    void setWindow(SdlWindow* window) { window_ = window; }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string data_;
    SdlWindow* window_ = nullptr;
    bool quit_ = false;
    bool light_ = false;
    bool fixedScheme_ = false;
};

}  // namespace engine::sdl

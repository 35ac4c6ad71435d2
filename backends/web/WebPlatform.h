#pragma once
// The page as the engine's platform: the browser's monotonic clock, a data
// folder in the module's in-memory file system (screenshots go there before
// they are offered), links opened in a new tab, text input through a real
// <input> element so that a phone's keyboard opens, and the browser's
// prefers-reduced-motion.
#include <string>

#include "engine/platform/Platform.h"

namespace engine::web {

// Only http:// and https:// links without spaces or control characters.
bool isOpenableLink(const std::string& url);

class WebPlatform : public Platform {
public:
    // The data folder is created in the in-memory file system.
    explicit WebPlatform(std::string dataFolder);

    double realTime() const override;
    std::string dataFolder() const override { return data_; }
    // window.open; the page runs the frame of a tap inside the tap's event, so the
    // browser sees the player's gesture and lets the tab open.
    bool openLink(const std::string& url) override;
    void setTextInput(bool active) override;
    void setTextInputContent(const std::string& text, bool allSelected) override;
    // matchMedia('(prefers-reduced-motion: reduce)'), as it is now.
    bool prefersReducedMotion() const override;
    // window.devicePixelRatio.
    double pixelsPerPoint() const override;
    // prefers-contrast: more or forced-colors: active, as it is now (WebAccessibility asks).
    bool prefersMoreContrast() const override;
    // navigator.vibrate, where the browser has it.
    bool canVibrate() const override;
    void vibrate(int milliseconds) override;
    // Whether the system's wish changed since the last ask (the page's media
    // query told so).
    static bool takeMotionChange();
    // prefers-color-scheme: light, as it is now (the page's theme.js asks; dark where the page
    // has no theme.js).
    bool prefersLightScheme() const override;
    // The page takes the theme's own colours (theme.js).
    void showTheme(bool day) override;
    // Whether the colour scheme changed since the last ask.
    static bool takeSchemeChange();
    // The region of navigator.language, read in the page (backends/web/net.js).
    std::string localeRegion() const override;
    // A page cannot close itself: a quit flushes and the game goes on.
    void requestQuit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void clearQuit() { quit_ = false; }

private:
    double start_;
    std::string data_;
    bool quit_ = false;
};

}  // namespace engine::web

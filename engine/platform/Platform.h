#pragma once
// What the engine needs from the machine it runs on, besides drawing, sound
// and resources: clocks, the data folder, links, text-input state. One is
// chosen at start-up by the app and passed in.
#include <cstdint>
#include <string>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;
    // Seconds since the process started, from a monotonic real clock.
    virtual double realTime() const = 0;
    // Where the store, the log and captures go; exists once returned.
    virtual std::string dataFolder() const = 0;
    // Opens an external link in the user's browser, never through a shell.
    // Returns false when it could not be handed over.
    virtual bool openLink(const std::string& url) = 0;
    // Shows or hides the on-screen keyboard / starts or stops text input.
    virtual void setTextInput(bool active) = 0;
    // While text input is on: what the focused field holds and whether all of it is selected,
    // told after every change. A platform whose own text entry the player edits (a page's
    // <input>, which a phone keyboard works on) keeps it the same; others need not listen.
    virtual void setTextInputContent(const std::string& /*text*/, bool /*allSelected*/) {}
    // Asks the frame driver to stop after this frame.
    virtual void requestQuit() = 0;
    virtual bool quitRequested() const = 0;
    // The system's wish for less motion on screen (a browser's prefers-reduced-motion); false
    // where the system has none.
    virtual bool prefersReducedMotion() const { return false; }
    // The country of the system's locale as an ISO 3166 alpha-2 code ("VN"); "" when unknown.
    virtual std::string localeRegion() const { return ""; }
    // Output pixels per point, the unit a finger and an eye are measured in (a page's CSS pixel,
    // about 1/160 inch on a phone): the browser's devicePixelRatio; 1 where the system tells
    // none, so that a desktop window is measured in its own pixels.
    virtual double pixelsPerPoint() const { return 1; }
    // The system's wish for more contrast (a browser's prefers-contrast: more, or its forced
    // colours); false where the system has none.
    virtual bool prefersMoreContrast() const { return false; }
    // The system's colour scheme: true where it asks for light (a browser's
    // prefers-color-scheme: light, a desktop's light style); false where it asks for dark or
    // tells nothing.
    virtual bool prefersLightScheme() const { return false; }
    // Which of its themes the game draws now, for what the system draws around it (a page's
    // own colours); told whenever the screens are built.
    virtual void showTheme(bool /*day*/) {}
    // A short buzz of the device (a phone's navigator.vibrate), where it has one.
    virtual bool canVibrate() const { return false; }
    virtual void vibrate(int /*milliseconds*/) {}
};

}  // namespace engine

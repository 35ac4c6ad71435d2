#pragma once
// The desktop window and its input half: opens SDL's video and events, and
// turns SDL events into the engine's InputEvents. Every position is in
// output (drawable) pixels, which differ from window coordinates on high-DPI
// screens. Mouse and touch both become pointers: the mouse is pointer 0,
// each finger gets its own id from 1 while it is down; the mouse events SDL
// synthesises from touches are dropped so a tap is not seen twice.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/WindowPlacement.h"
#include "engine/platform/Events.h"

struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

struct WindowOptions {
    int width = 540;  // the portrait size wanted when nothing else says
    int height = 960;
    bool sizeRequested = false;            // width x height was asked for: it beats `remembered`
    std::optional<WindowRect> remembered;  // where the window was when the game last closed
    std::string title = "Zarnel Gems";
    bool resizable = true;
    bool highDpi = true;
};

class SdlWindow {
public:
    // Initialises SDL video and events and opens the window wholly on a display (see
    // placeWindow). Throws std::runtime_error when there is no display to open it on; SDL's
    // off-screen drivers count as a display only when SDL_VIDEODRIVER names them.
    explicit SdlWindow(const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }

    // Appends the pending events, translated; returns whether any were read.
    bool pollEvents(std::vector<InputEvent>& out);
    // Sleeps until an event is pending or maxSeconds have passed, without
    // taking it from the queue. Returns true when an event is pending.
    bool waitEvents(double maxSeconds);

    // The window was uncovered or restored and needs its last frame again.
    bool takeExposed();
    // The window got the keyboard focus back since the last call (the player may have changed
    // the desktop's settings meanwhile).
    bool takeFocusGained();

    void setTextInput(bool active);
    bool textInputActive() const { return textInput_; }

    // Output (drawable) pixels and window coordinates.
    void outputSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;
    // Where the window is now, in window coordinates, for the next run to open there.
    WindowRect geometry() const;

    // Translates one SDL event; public so tests can feed synthetic events.
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    int fingerPointer(int64_t fingerId, bool create);

    SDL_Window* window_ = nullptr;
    bool textInput_ = false;
    bool exposed_ = false;
    bool focusGained_ = false;
    std::unordered_map<int64_t, int> fingers_;
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace engine::sdl

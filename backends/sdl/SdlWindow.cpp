/*
 * Runs one SDL window from creation to teardown and feeds its event queue to the engine. The
 * constructor starts the subsystems, gets a position from placeWindow and records the first output
 * size. After that, pollEvents drains the queue through translate, which appends input to the
 * caller's vector but keeps exposure and focus as flags. Those flags stay set until takeExposed or
 * takeFocusGained collects them, so the two calls belong after polling. Finger ids and the last
 * reported size also persist from one event to the next.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

// SDL falls back to drivers that draw nowhere when no display is reachable; such a window is
// only wanted when SDL_VIDEODRIVER asks for it (tests, measurements).
bool drawsNowhere(const char* driver) {
    const std::string d = driver ? driver : "";
    if (d != "offscreen" && d != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With the variable unset nobody asked for such a driver, so it is refused; "dummy" passes
    // only when the variable says exactly "dummy".
    return !asked || d != asked;
}

std::vector<WindowRect> usableDisplays() {
    std::vector<WindowRect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // The full bounds are tried only when the usable ones cannot be read; a display failing
        // both is left out, so the result can be empty.
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
        // The destructor does not run when a constructor throws, so each failure after
        // SDL_InitSubSystem has to undo it here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(
            "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
            "leads to one); start the game in a desktop session, or run it without a window "
            "with --headless --script FILE");
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    PlacementRequest request;
    request.remembered = options.remembered;
    request.defaultW = std::max(1, options.width);
    request.defaultH = std::max(1, options.height);
    // Otherwise the requested size stays 0, which lets placeWindow go on to the remembered rect
    // and then to the default.
    if (options.sizeRequested) {
        request.requestedW = request.defaultW;
        request.requestedH = request.defaultH;
    }
    const std::vector<WindowRect> displays = usableDisplays();
    const WindowRect at = placeWindow(displays, request);
    // With no display known, placeWindow can only answer 0, 0; its size is kept, but SDL is left
    // to centre the window.
    const int x = displays.empty() ? int(SDL_WINDOWPOS_CENTERED) : at.x;
    const int y = displays.empty() ? int(SDL_WINDOWPOS_CENTERED) : at.y;
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, at.w, at.h, flags);
    if (!window_) {
        // Copied before the subsystems shut down, since later SDL calls may overwrite the error
        // text.
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + err);
    }
    // SDL starts with text input on; the game turns it on only for typing.
    SDL_StopTextInput();
    // The starting size is the baseline for translate: a first size event that repeats it yields
    // no ScreenResized.
    outputSize(lastW_, lastH_);
    const WindowRect g = geometry();
    std::string where = "";
    if (!displays.empty())
        where = " at " + std::to_string(g.x) + "," + std::to_string(g.y) + " on a usable " +
                std::to_string(displays.front().w) + "x" + std::to_string(displays.front().h);
    log::info(std::string("window: ") + SDL_GetCurrentVideoDriver() + " " + std::to_string(lastW_) +
              "x" + std::to_string(lastH_) + where);
}

WindowRect SdlWindow::geometry() const {
    WindowRect r;
    if (!window_) return r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    return r;
}

SdlWindow::~SdlWindow() {
    // The window has to go before the video subsystem that owns it is shut down.
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::outputSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

void SdlWindow::windowSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

bool SdlWindow::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        // Counts events that translate to nothing too, so the result can be true with `out`
        // unchanged.
        any = true;
        translate(e, out);
    }
    return any;
}

bool SdlWindow::waitEvents(double maxSeconds) {
    // Rounded up so that a short wait still sleeps: 0.0004 s becomes 1 ms, where rounding down
    // would give 0 and make a waiting loop spin. Negative times count as 0.
    int ms = int(std::ceil(std::max(0.0, maxSeconds) * 1000.0));
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

bool SdlWindow::takeFocusGained() {
    // Reading clears the flag, so several focus gains between two calls are reported once.
    return std::exchange(focusGained_, false);
}

bool SdlWindow::takeExposed() {
    bool e = exposed_;
    exposed_ = false;
    return e;
}

void SdlWindow::setTextInput(bool active) {
    if (active == textInput_) return;
    textInput_ = active;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int SdlWindow::fingerPointer(int64_t fingerId, bool create) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The smallest id from 1 not held by another finger.
    int id = 1;
    // Released ids are reused: with 1 and 3 held, the next finger gets 2. Starting from 1 keeps 0
    // free for the mouse.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[fingerId] = id;
    return id;
}

void SdlWindow::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    // Measured afresh for each mouse event, because the ratio can change while the window lives.
    // An output 1600 wide on a window 800 wide gives 2, so a click at x = 100 lands at 200; a
    // window size of 0 falls back to 1.
    auto scale = [&](float& sx, float& sy) {
        outputSize(ow, oh);
        windowSize(ww, wh);
        sx = ww > 0 ? float(ow) / float(ww) : 1.0f;
        sy = wh > 0 ? float(oh) / float(wh) : 1.0f;
    };
    float sx = 1, sy = 1;
    switch (e.type) {
        case SDL_QUIT:
            out.emplace_back(QuitRequest{});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: {
                    int w, h;
                    outputSize(w, h);
                    // SDL can send both event types for one resize; the second finds the size
                    // already recorded and adds no further ScreenResized.
                    if (w != lastW_ || h != lastH_) {
                        lastW_ = w;
                        lastH_ = h;
                        out.emplace_back(ScreenResized{w, h});
                    }
                    // Set even when the size is unchanged, so the frame is still shown again.
                    exposed_ = true;
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusGained_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    exposed_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            scale(sx, sy);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                out.emplace_back(PointerDown{float(e.button.x) * sx, float(e.button.y) * sy, 0});
            else
                out.emplace_back(PointerUp{float(e.button.x) * sx, float(e.button.y) * sy, 0});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            scale(sx, sy);
            out.emplace_back(PointerMove{float(e.motion.x) * sx, float(e.motion.y) * sy, 0});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            outputSize(ow, oh);
            float x = e.tfinger.x * float(ow), y = e.tfinger.y * float(oh);
            // Only a touch-down may create an id. Motion or release of a finger not in the map
            // gets -1 and is dropped, so no pointer moves or lifts without having gone down.
            int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                out.emplace_back(PointerDown{x, y, id});
            } else if (e.type == SDL_FINGERMOTION) {
                out.emplace_back(PointerMove{x, y, id});
            } else {
                out.emplace_back(PointerUp{x, y, id});
                // Forgotten only after its PointerUp is queued, which frees the id for the next
                // touch.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN: {
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            // Keys SDL has no name for are dropped, as the name is all that identifies a key in
            // KeyDown.
            if (!name || !*name) break;
            unsigned mods = ModNone;
            if (e.key.keysym.mod & KMOD_CTRL) mods |= ModCtrl;
            if (e.key.keysym.mod & KMOD_SHIFT) mods |= ModShift;
            if (e.key.keysym.mod & KMOD_ALT) mods |= ModAlt;
            out.emplace_back(KeyDown{name, mods});
            break;
        }
        case SDL_TEXTINPUT:
            if (e.text.text[0]) out.emplace_back(TextInput{e.text.text});
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl

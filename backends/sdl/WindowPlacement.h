#pragma once
// Where the desktop window opens, worked out from the usable areas of the
// displays (the screen minus panels and docks, in window coordinates) so that
// it never opens partly off-screen: the size asked for on the command line,
// else the size remembered from the last run, else a portrait window that
// fits the display's usable height; the remembered position when the window
// still fits there, else centred. A size too large for its display shrinks
// with its aspect kept. Room is left above the window for its title bar.
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct PlacementRequest {
    std::optional<WindowRect> remembered;  // from the last run: position and size
    int requestedW = 0, requestedH = 0;    // > 0: the size asked for (--window)
    int defaultW = 540, defaultH = 960;    // the portrait size wanted when nothing else is given
    int titleBar = 32;                     // room kept above the window for its decoration
};

// The window's rect on the first display that holds the remembered rect's centre (else the
// first display). No display: the size asked for at position 0, 0.
WindowRect placeWindow(const std::vector<WindowRect>& usable, const PlacementRequest& request);

// "x,y,w,h" and back; nullopt for text of another shape or a size below 1.
std::string formatWindowRect(const WindowRect& r);
std::optional<WindowRect> parseWindowRect(const std::string& text);

}  // namespace engine::sdl

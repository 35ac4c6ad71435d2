/*
 * Works out the window's rectangle from plain numbers, without calling SDL, and converts it to and
 * from text. placeWindow settles the size first, then the display, shrinks the size to that
 * display and positions it last, since the position limits depend on the final size.
 */
#include "backends/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

namespace {

bool contains(const WindowRect& area, int x, int y) {
    // The right and bottom edges are excluded, so a point on the border of two adjoining displays
    // belongs to one.
    return x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
}

// w x h shrunk, aspect kept, to fit within maxW x maxH.
void fitSize(int& w, int& h, int maxW, int maxH) {
    if (w <= 0 || h <= 0) return;
    // The 1.0 prevents enlarging: 1000x500 within 500x500 gives k = 0.5 and 500x250.
    const double k = std::min({1.0, double(maxW) / w, double(maxH) / h});
    w = std::max(1, int(std::floor(w * k)));
    h = std::max(1, int(std::floor(h * k)));
}

}  // namespace

WindowRect placeWindow(const std::vector<WindowRect>& usable, const PlacementRequest& req) {
    WindowRect out;
    if (req.requestedW > 0 && req.requestedH > 0) {
        out.w = req.requestedW;
        out.h = req.requestedH;
    } else if (req.remembered) {
        out.w = req.remembered->w;
        out.h = req.remembered->h;
    } else {
        out.w = req.defaultW;
        out.h = req.defaultH;
    }
    if (usable.empty()) return out;

    const WindowRect* display = &usable.front();
    if (req.remembered) {
        const int cx = req.remembered->x + req.remembered->w / 2;
        const int cy = req.remembered->y + req.remembered->h / 2;
        for (const WindowRect& d : usable)
            if (contains(d, cx, cy)) {
                display = &d;
                break;
            }
    }
    // Capped for very low displays: at height 100 it keeps 25 rather than 32.
    const int top = std::min(req.titleBar, display->h / 4);
    fitSize(out.w, out.h, display->w, display->h - top);

    const int minX = display->x, maxX = display->x + display->w - out.w;
    const int minY = display->y + top, maxY = display->y + display->h - out.h;
    // Checked again because the first display is also the fallback when none holds the centre.
    if (req.remembered && contains(*display, req.remembered->x + req.remembered->w / 2,
                                   req.remembered->y + req.remembered->h / 2)) {
        // std::clamp needs its low bound not above its high one.
        out.x = std::clamp(req.remembered->x, minX, std::max(minX, maxX));
        out.y = std::clamp(req.remembered->y, minY, std::max(minY, maxY));
    } else {
        out.x = display->x + (display->w - out.w) / 2;
        out.y = std::max(minY, display->y + top + (display->h - top - out.h) / 2);
    }
    return out;
}

std::string formatWindowRect(const WindowRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h);
}

std::optional<WindowRect> parseWindowRect(const std::string& text) {
    WindowRect r;
    char tail = 0;
    // The extra %c detects trailing text: "1,2,3,4x" converts five items and is refused.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &r.x, &r.y, &r.w, &r.h, &tail) != 4)
        return std::nullopt;
    if (r.w < 1 || r.h < 1) return std::nullopt;
    return r;
}

}  // namespace engine::sdl

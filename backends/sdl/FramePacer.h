#pragma once
// Keeps the desktop loop at a target frame rate by sleeping between frames,
// so an idle game (whose still frames the engine does not even draw) costs
// little CPU. Frames are due on a fixed grid of 1/fps; a late frame restarts
// the grid instead of rushing to catch up. Input that arrives during the sleep
// is handled by the next due frame: it never makes a frame come early, so a
// moving mouse cannot lift the cap (nor the battery saver's 30).
#include <chrono>

namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(double targetFps = 60);

    // fps <= 0: no sleeping at all (the work or vsync paces the loop).
    void setTargetFps(double fps);
    double targetFps() const { return fps_; }

    // Sets SDL's vsync hint for renderers made afterwards. The pacer keeps
    // sleeping either way: with nothing drawn, no present waits for the display.
    void setVsync(bool on);
    bool vsync() const { return vsync_; }

    // Call once per frame before stepping it: sleeps until the frame is due
    // and returns the real seconds since the previous call (0 the first time).
    double waitNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    double fps_ = 60;
    bool vsync_ = false;
    bool started_ = false;
    Clock::time_point last_{}, next_{};
};

}  // namespace engine::sdl

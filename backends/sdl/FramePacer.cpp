/*
 * Paces a loop from two points on a steady clock: when the last frame went out and when the next
 * is due. waitNextFrame() sleeps until the second, moves it on by a period and returns the time
 * since the first.
 */
#include "backends/sdl/FramePacer.h"

#include <SDL.h>

#include <thread>

namespace engine::sdl {

FramePacer::FramePacer(double targetFps) : fps_(targetFps) {}

void FramePacer::setTargetFps(double fps) {
    fps_ = fps;
    // The next frame is due one new period after the last one.
    if (started_ && fps > 0)
        next_ = last_ + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(1.0 / fps));
}

void FramePacer::setVsync(bool on) {
    vsync_ = on;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, on ? "1" : "0");
}

double FramePacer::waitNextFrame() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now;
        if (fps_ > 0)
            next_ += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / fps_));
        return 0;
    }
    if (fps_ > 0) {
        while (now < next_) {
            double left = std::chrono::duration<double>(next_ - now).count();
            int ms = int(left * 1000.0);
            // Stops a millisecond short, and sleep_until() covers the rest.
            if (ms >= 2)
                SDL_Delay(Uint32(ms - 1));
            else
                std::this_thread::sleep_until(next_);
            now = Clock::now();
        }
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
        // With a 20 ms period, waking at 101 for a frame due at 100 makes the next due at 120;
        // waking at 125 gives 120, already past, hence 145.
        if (now >= next_) next_ += period;
        if (next_ <= now) next_ = now + period;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace engine::sdl

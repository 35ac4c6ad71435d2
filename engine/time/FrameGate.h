#pragma once
// Decides which of a display's frames step the game, for a frame driver that
// is called back once per display refresh (a browser's animation frame) and
// cannot sleep. Frames are due on a grid of 1/fps: a callback steps when its
// slot has begun (less a little slack for the callback's own jitter), and the
// next slot follows the one just taken, so the rate averages the target on a
// display of any refresh rate: 60 on a 60, 90 or 120 Hz screen, 30 (the
// battery saver) on a 60 or 75 Hz one. A late frame restarts the grid instead
// of rushing to catch up.
namespace engine {

class FrameGate {
public:
    // Whether the callback at `nowMs` (a monotonic clock in milliseconds) steps
    // the game at `fps` frames a second; fps <= 0 steps every callback.
    bool due(double nowMs, double fps) {
        if (fps <= 0) return true;
        const double period = 1000.0 / fps;
        if (started_ && nowMs < next_ - kSlackMs) return false;
        next_ = started_ ? next_ + period : nowMs + period;
        if (next_ <= nowMs - kSlackMs) next_ = nowMs + period;
        started_ = true;
        return true;
    }

private:
    // Callbacks arrive a little early or late; within this the slot counts as begun.
    static constexpr double kSlackMs = 3;
    bool started_ = false;
    double next_ = 0;
};

}  // namespace engine

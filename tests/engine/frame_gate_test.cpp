// Which display refreshes step the game: the rate averages the target on
// displays of every refresh rate, jitter does not drop frames, and a pause
// restarts the grid instead of stepping a burst of frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/FrameGate.h"

namespace {

// Steps per second over ten seconds of refreshes at `hz`, each `jitterMs` early or late in turn.
double rate(double hz, double fps, double jitterMs = 0) {
    engine::FrameGate gate;
    int steps = 0;
    const int frames = int(std::lround(hz * 10));
    for (int i = 0; i < frames; ++i) {
        const double at = i * 1000.0 / hz + (i % 2 ? jitterMs : -jitterMs);
        steps += gate.due(at, fps) ? 1 : 0;
    }
    return steps / 10.0;
}

TEST(FrameGate, TheRateAveragesTheTargetOnEveryDisplay) {
    struct Case {
        double hz, fps, jitterMs, expected;
    };
    const Case cases[] = {
        {60, 60, 0, 60},  {60, 60, 2, 60}, {120, 60, 0, 60}, {90, 60, 0, 60},
        {144, 60, 1, 60}, {60, 30, 0, 30}, {60, 30, 2, 30},  {75, 30, 0, 30},
        {120, 30, 1, 30}, {50, 60, 0, 50}, {30, 60, 0, 30},  {60, 0, 0, 60},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rate(c.hz, c.fps, c.jitterMs), c.expected, 0.5)
            << c.hz << " Hz at a target of " << c.fps << " (jitter " << c.jitterMs << " ms)";
}

TEST(FrameGate, APauseRestartsTheGridInsteadOfCatchingUp) {
    engine::FrameGate gate;
    for (int i = 0; i < 10; ++i) gate.due(i * 1000.0 / 60, 60);
    // The tab was hidden for two seconds: the first refresh after it steps, and
    // the next ones keep the ordinary rate.
    int steps = 0;
    for (int i = 0; i < 6; ++i) steps += gate.due(2000 + i * 1000.0 / 120, 60) ? 1 : 0;
    EXPECT_EQ(steps, 3) << "six refreshes at 120 Hz after a pause: every other one steps";
}

}  // namespace

// The desktop loop's pacing: input pending during the sleep must not make
// frames come faster than the target rate (a moving mouse used to lift the
// cap to some 200 frames per second).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include "backends/sdl/FramePacer.h"

namespace {

TEST(FramePacer, PendingInputNeverLiftsTheFrameCap) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (double fps : {60.0, 30.0}) {
        engine::sdl::FramePacer pacer(fps);
        pacer.waitNextFrame();
        const auto start = std::chrono::steady_clock::now();
        const int frames = 6;
        for (int i = 0; i < frames; ++i) {
            // The mouse moves all the time: an event is always waiting.
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            SDL_PushEvent(&e);
            pacer.waitNextFrame();
        }
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(took, (frames - 0.5) / fps) << "at most " << fps << " frames per second";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace

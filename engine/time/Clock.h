#pragma once
// The engine's clock, owned by the Engine and advanced once per frame by
// Engine::step before anything of the frame runs; routines, tweens and
// delayed calls all read it, so every part of a frame sees the same time.
#include <cstdint>

namespace engine {

// Frame timing as the game reads it. Scaled time follows timeScale; unscaled
// and real time do not. The frame driver sets targetFrameRate / vSyncCount
// from here each frame.
struct Clock {
    double time = 0;       // scaled seconds since start
    double deltaTime = 0;  // scaled seconds of this frame
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    uint64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
    int vSyncCount = 0;
    double maximumDeltaTime = 1.0 / 3.0;
};

}  // namespace engine

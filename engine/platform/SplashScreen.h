#pragma once
// Whether the engine's own start-up splash screen is still showing. The
// engine draws none itself, so it counts as gone; an app that shows one
// before the first scene keeps this false until it has faded.
namespace engine {

struct SplashScreen {
    static inline bool isFinished = true;
};

}  // namespace engine

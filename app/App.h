#pragma once
// The running game: the services the app chose, the window it shows in (if
// any) and the engine with its scenes. One call of frame() is one whole frame
// (input, the engine's step, the bookkeeping around it), and App keeps all the
// state between frames, so whatever drives it keeps none: the desktop loop
// with its frame pacer, a browser's animation-frame callback, or the scenario
// runner's fixed steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "engine/platform/Events.h"
#include "engine/scene/Engine.h"

namespace app {

// What App needs of the window or page the game is shown in.
class Window {
public:
    virtual ~Window() = default;
    // The input since the last call, in order. Also the moment to give back an
    // uncovered window its picture.
    virtual void poll(std::vector<engine::InputEvent>& out) = 0;
    // The output's size in pixels.
    virtual void outputSize(int& w, int& h) const = 0;
    // How the output draws, for the log ("software", "opengl").
    virtual std::string outputName() const = 0;
};

struct AppOptions {
    // Fit the canvas to the output's shape at start and letterbox later sizes until the play
    // scene is laid out again for the new shape (it is, at the next frame its screen is at rest).
    bool lockAspect = false;
    int quitAfterFrames = 0;  // > 0: frame() says stop after that many frames
    int forceFps = 0;         // > 0: hold the target frame rate there (measurements)
    // False: frames are not drawn; only a capture draws (the headless runner without --render).
    bool drawEveryFrame = true;
};

class App {
public:
    // services: with the store open and the output made. window: null for the headless runner,
    // which pushes its own input.
    App(std::unique_ptr<Services> services, std::unique_ptr<Window> window, AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Makes the engine on the services, fitted to a screen of w × h pixels, and loads the
    // game's first scene.
    void boot(int screenW, int screenH);
    bool booted() const { return engine_ != nullptr; }

    // One frame, dt real seconds after the previous one. False once the game should stop
    // (a quit was asked for, or the frame limit is reached).
    bool frame(double dt);

    // The frame rate and vertical sync the game asks for, for whatever paces the frames.
    double targetFps() const;
    bool vsync() const;

    // A clean quit: the store is flushed, then the engine goes (its destroy steps run).
    // Returns whether the flush succeeded.
    bool shutdown();

    engine::Engine& engine() { return *engine_; }
    Services& services() { return *services_; }

    // Runs at a clean quit just before the store is flushed (the desktop keeps its window's
    // place there).
    std::function<void(Services&)> onShutdown;

private:
    // Destroyed in reverse: the engine, then the services, then the window they draw into.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<engine::Engine> engine_;
    AppOptions options_;
    std::vector<engine::InputEvent> events_;
    int frames_ = 0;
    bool reportedFirstFrame_ = false;
};

}  // namespace app

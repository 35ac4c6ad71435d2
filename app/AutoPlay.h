#pragma once
// Plays the game the way a player would, through pointer events, for
// long measured sessions (memory, frame costs): it taps a random gem and then
// a random free cell the gem can reach, waits for the turn to end, answers a
// dialog with its first button, and after a game over plays again in the
// first mode of the chooser; anything else that covers the board is closed by
// beginning a new game in normal mode directly, as the chooser does. Called once
// before each frame, it pushes at most one event into the engine's queue; a
// tap is a press in one frame and the release in the next, as the runner's
// taps are.
#include <cstdint>
#include <optional>

#include "engine/scene/Engine.h"
#include "engine/util/Random.h"

namespace app {

class AutoPlay {
public:
    explicit AutoPlay(uint64_t seed) : random_(seed) {}
    void beforeFrame(engine::Engine& engine);

    int moves() const { return moves_; }  // moves tapped (gem, then cell)
    int games() const { return games_; }  // new games begun

private:
    void tap(engine::Engine& engine, engine::Vec2 canvasPoint);
    void newGame();

    engine::Random random_;
    std::optional<engine::Vec2> release_;  // screen pixels of the press to release next frame
    int wait_ = 0;                         // frames to let pass before the next action
    int idle_ = 0;                         // frames since the last move: a stall starts anew
    int target_ = -1;                      // the cell to tap once the gem is picked
    int seenGameOvers_ = -1;
    int moves_ = 0;
    int games_ = 0;
};

}  // namespace app

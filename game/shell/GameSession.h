#pragma once
// The running game as the menus, the save slots and the leaderboard see it:
// its mode and score, a new game, saving and loading, and the few objects of
// the play screen they place themselves by. The play scene is the session
// while it exists; the slot empties when it goes.
#include <string>

#include "game/shell/InstanceSlot.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Zarnel {

class GameSession : public CurrentSlot<GameSession> {
public:
    virtual int sessionMode() const = 0;
    virtual int sessionScore() const = 0;
    // Sets the mode and begins a new game in it.
    virtual void beginNewGame(int mode) = 0;
    // Begins today's daily game (mode 2, the seed of the date).
    virtual void beginDailyGame() {}
    // Replays: -1 the running game (from its first board), a mode (or the daily games' number)
    // its best finished game. canWatch: there is a log to watch.
    virtual bool canWatch(int /*which*/) const { return false; }
    virtual void watch(int /*which*/) {}
    // False when the game was not stored (the player has been told) or, for
    // loading, when the key is missing or its record was refused.
    virtual bool saveGame(const std::string& key) = 0;
    virtual bool loadGame(const std::string& key) = 0;
    // The play screen's menu button (its animated object and its button) and
    // the tutorial's hand; none when the scene has none.
    virtual engine::GameObject* menuButtonObject() const = 0;
    virtual engine::Button* menuButton() const = 0;
    virtual engine::GameObject* guideHand() const = 0;

protected:
    ~GameSession() = default;
};

}  // namespace Zarnel

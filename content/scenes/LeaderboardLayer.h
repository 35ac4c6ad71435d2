#pragma once
// Scene content of the leaderboard screen and the player-name panel of the
// play scene. Both are built inactive over everything built before them;
// the play scene wires the returned components into its fields.
#include "engine/scene/GameObject.h"

namespace Zarnel {
class UI_LeaderBoard;
class UI_InputName;
}  // namespace Zarnel

namespace Zarnel::scenes {

struct LeaderboardLayer {
    UI_LeaderBoard* leaderboard = nullptr;
    UI_InputName* ui_inputName = nullptr;
};

LeaderboardLayer buildLeaderboardLayer(engine::GameObject& canvas);

}  // namespace Zarnel::scenes

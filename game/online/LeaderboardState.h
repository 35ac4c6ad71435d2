#pragma once
// What the scenario runner reports of the leaderboard screen and of the
// frames-per-second readout, as JSON members of its board state.
#include <nlohmann/json.hpp>

namespace Zarnel {

// {"open": bool, "namePanel": bool, "rows": [{"rank", "name", "level", "score", "main"}]}:
// the texts of the rows on screen, "main" for the player's own row.
nlohmann::ordered_json leaderboardState();
// What the leaderboard screen shows, as its source words it: {"source": "service"|"local",
// "board", "entries": [...]}; null before it was first filled.
nlohmann::ordered_json leaderboardShown();
// The readout's text while it is shown, else null.
nlohmann::ordered_json fpsState();

}  // namespace Zarnel

#pragma once
// One entry of a leaderboard page, in the shape a hosted game-backend
// service returns for a page around the player: a rank (absent when the
// service has none), a country, a user name and a data object carrying the
// integer values "Level" and "Score".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Zarnel {

struct LeaderboardEntry {
    std::optional<int64_t> rank;
    std::string country;
    std::string userName;
    std::string player;  // the service's id of the player; "" for this device's games
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

using LeaderboardPage = std::vector<LeaderboardEntry>;

}  // namespace Zarnel

#pragma once
// Runner commands that look into the game itself (texts, language, board).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

enum class CommandResult { NotMine, Done, Failed };

// How the runner advances the game: game commands step and tap the same way its own commands do.
struct RunnerDriver {
    std::function<void(int frames)> step;
    std::function<void(float x, float y)> tap;  // screen pixels
};

// out receives the command's JSON line; on Failed, error says why.
CommandResult runGameCommand(const std::string& cmd, const std::string& rest,
                             nlohmann::ordered_json& out, std::string& error,
                             const RunnerDriver& driver);

}  // namespace app

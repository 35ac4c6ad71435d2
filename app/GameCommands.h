#pragma once
// Runner commands that look into the game itself (texts, language, board).
#include <nlohmann/json.hpp>
#include <string>

namespace app {

enum class CommandResult { NotMine, Done, Failed };

// out receives the command's JSON line; on Failed, error says why.
CommandResult runGameCommand(const std::string& cmd, const std::string& rest, nlohmann::ordered_json& out,
                             std::string& error);

}  // namespace app

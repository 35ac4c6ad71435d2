#include "app/GameCommands.h"

#include "game/localisation/Languages.h"
#include "game/localisation/ResourceManager.h"

namespace app {

CommandResult runGameCommand(const std::string& cmd, const std::string& rest, nlohmann::ordered_json& out,
                             std::string& error) {
    if (cmd == "text") {
        if (!Zarnel::ResourceManager::instance) {
            error = "text: no text table is loaded in this scene";
            return CommandResult::Failed;
        }
        out = {{"id", rest}, {"text", Zarnel::ResourceManager::getText(rest)}};
        return CommandResult::Done;
    }
    if (cmd == "set-lang") {
        if (rest.empty()) {
            error = "set-lang: needs NAME";
            return CommandResult::Failed;
        }
        Zarnel::Languages::setLang(rest);
        out = {{"lang", Zarnel::Languages::s_currentLang}};
        return CommandResult::Done;
    }
    return CommandResult::NotMine;
}

}  // namespace app

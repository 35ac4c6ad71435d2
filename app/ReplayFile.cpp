#include "app/ReplayFile.h"

#include <fstream>

#include "game/core/PlayScene.h"
#include "game/menus/MenuControl.h"

namespace app {

bool readLogFile(const std::string& file, Zarnel::GameLog& log, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) {
        error = "cannot read " + (file.empty() ? std::string("FILE") : file);
        return false;
    }
    std::string text(Zarnel::GAME_LOG_MAX_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    int action = -1;
    if (Zarnel::readGameLog(text, log, error, action)) return true;
    if (action >= 0) error += " (action " + std::to_string(action) + ")";
    return false;
}

bool startReplay(const Zarnel::GameLog& log) {
    Zarnel::PlayScene* ps = Zarnel::PlayScene::instance;
    // The cells are made when the scene first runs.
    if (!ps || !ps->getSlotByIndex(0)) return false;
    if (Zarnel::MenuControl* menu = Zarnel::MenuControl::instance) menu->closeForReplay();
    return ps->startReplay(log);
}

}  // namespace app

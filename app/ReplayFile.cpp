#include "app/ReplayFile.h"

#include <cstdio>

#include "game/core/PlayScene.h"
#include "game/menus/MenuControl.h"

namespace app {

bool readLogFile(const std::string& file, Zarnel::GameLog& log, std::string& error) {
    // C's files, not streams: iostreams would bring every locale facet into the page's build.
    std::FILE* in = file.empty() ? nullptr : std::fopen(file.c_str(), "rb");
    if (!in) {
        error = "cannot read " + (file.empty() ? std::string("FILE") : file);
        return false;
    }
    // One byte more than the reader takes, so a larger file is refused without reading it all.
    std::string text(Zarnel::GAME_LOG_MAX_BYTES + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), in));
    std::fclose(in);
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

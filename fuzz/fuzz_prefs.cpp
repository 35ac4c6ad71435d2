// The preference file and the game's readers of its values: any bytes at
// prefs.sqlite open as a store (damaged files are moved aside), and every
// reader of stored values copes with what it holds.
#include <filesystem>
#include <fstream>

#include "backends/common/SqlitePrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzTarget.h"
#include "game/online/LocalLeaderboard.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SaveSlotControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::scratchFolder(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzz::scratchFolder(true);
    {
        std::ofstream out(folder / "prefs.sqlite", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto prefs = engine::openSqlitePrefStore(folder.string());
    for (const auto& [key, value] : prefs->all()) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            Zarnel::readSaveRecord(*text);
            Zarnel::SaveSlotControl::labelOf(*text);
        }
        engine::kindOf(*prefs, key);
    }
    Zarnel::GameData::userData.reset();
    Zarnel::GameData::Load(*prefs);
    Zarnel::LocalLeaderboard::load(*prefs);
    prefs->raiseInt("best_1", 10);
    prefs->setString("slot0", "x");
    prefs->flush();
    return 0;
}

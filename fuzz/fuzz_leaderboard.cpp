// The stored local leaderboard: any text reads as a list of valid games, a
// page of it renders, and recording a game keeps what could not be read.
#include <climits>
#include <cstdlib>

#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzTarget.h"
#include "game/online/LocalLeaderboard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zarnel::LocalLeaderboard;
    auto prefs = engine::makeMemoryPrefStore();
    const std::string stored(fuzz::text(data, size));
    prefs->setString(LocalLeaderboard::KEY_LOCAL_BOARD, stored);
    bool damaged = false;
    for (const auto& g : LocalLeaderboard::load(*prefs, &damaged))
        if (g.mode < 0 || g.mode > 3 || g.score < 0) std::abort();
    for (int mode = 0; mode < 4; ++mode) LocalLeaderboard::GetPage(*prefs, mode, "Ana");
    LocalLeaderboard::Record(*prefs, {"Ana", 1, INT_MAX, ""});
    if (damaged && prefs->getString("localLeaderboard.refused") != stored) std::abort();
    return 0;
}

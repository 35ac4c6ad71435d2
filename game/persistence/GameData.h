#pragma once
// The process-wide holder of the user profile: loads it from the preference
// store, saves it there, and forwards the few updates the game makes. The
// profile lives for the whole run of the app.
#include <optional>
#include <string>

#include "game/persistence/UserData.h"

namespace engine {
class PrefStore;
}

namespace Zarnel {

struct TagDefine {
    static constexpr const char* saveData = "saveData";
};

class GameData {
public:
    // The profile in memory; empty until Load or Save runs.
    static std::optional<UserData> userData;

    // Makes the stored profile the one in memory; creates and stores a new one
    // when none is stored. A damaged stored profile gives a new one (logged).
    static void Load();
    static void Load(engine::PrefStore& prefs);
    // Writes the profile as JSON under "saveData" and flushes the store.
    static void Save();
    static void Save(engine::PrefStore& prefs);
    // When the local day has changed: Totaldays := today, invite_today := 0, Save.
    static void RefreshNewDay();
    static void RefreshNewDay(engine::PrefStore& prefs);
    // There is no online backend; nothing is sent.
    static void SaveToCloud() {}

    static void Star(int value);
    static void Level(int value);
    static void Score(int value);

private:
    static UserData& profile();
};

}  // namespace Zarnel

/*
 * Keeps one user profile in memory and moves it between there and the preference store as JSON.
 * The versions without a store argument use the engine's own store. Access goes through profile(),
 * which creates a default profile when there is none.
 */
#include "game/persistence/GameData.h"

#include <cmath>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/persistence/RefusedRecords.h"
#include "game/persistence/SaveStatus.h"

namespace Zarnel {

std::optional<UserData> GameData::userData;

UserData& GameData::profile() {
    if (!userData) userData.emplace();
    return *userData;
}

void GameData::Load() {
    Load(engine::prefs());
}

// With nothing stored, the profile in memory is written as it is, whether new or already changed.
void GameData::Load(engine::PrefStore& prefs) {
    profile();
    if (!prefs.hasKey(TagDefine::saveData)) {
        Save(prefs);
        return;
    }
    // The kind is checked before reading as text; fromJson then reports through the same flag if
    // the text is unusable.
    bool damaged = engine::kindOf(prefs, TagDefine::saveData) != engine::PrefKind::String;
    if (damaged) {
        engine::log::error("GameData: the stored profile is not text; a new profile is used");
        userData.emplace();
    } else {
        userData = UserData::fromJson(prefs.getString(TagDefine::saveData), &damaged);
    }
    // The next Save writes over it: what could not be read is kept first.
    if (damaged) keepAside(prefs, TagDefine::saveData);
}

void GameData::Save() {
    Save(engine::prefs());
}

// Load must come first: with no profile in memory this stores a default one over the saved one.
void GameData::Save(engine::PrefStore& prefs) {
    prefs.setString(TagDefine::saveData, profile().toJson());
    SaveStatus::commit(prefs, "the profile");
}

void GameData::RefreshNewDay() {
    RefreshNewDay(engine::prefs());
}

void GameData::RefreshNewDay(engine::PrefStore& prefs) {
    UserData& data = profile();
    const double today = engine::dayNumber(engine::localNow());
    // Whole days are compared: from 100.2 to 100.9 nothing happens, from 100.9 to 101.1 the day is
    // new. A clock set back changes nothing.
    if (std::floor(today) > std::floor(data.Totaldays)) {
        data.Totaldays = today;
        data.invite_today = 0;
        Save(prefs);
    }
}

// Like the two below, it works on the profile without calling Save.
void GameData::Star(int value) {
    profile().StarAdd(value);
}
void GameData::Level(int value) {
    profile().Level(value);
}
void GameData::Score(int value) {
    profile().Score(value);
}

}  // namespace Zarnel

#include "game/persistence/GameData.h"

#include <cmath>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"

namespace Zarnel {

std::optional<UserData> GameData::userData;

UserData& GameData::profile() {
    if (!userData) userData.emplace();
    return *userData;
}

void GameData::Load() {
    Load(engine::prefs());
}

void GameData::Load(engine::PrefStore& prefs) {
    profile();
    if (!prefs.hasKey(TagDefine::saveData)) {
        Save(prefs);
        return;
    }
    userData = UserData::fromJson(prefs.getString(TagDefine::saveData));
}

void GameData::Save() {
    Save(engine::prefs());
}

void GameData::Save(engine::PrefStore& prefs) {
    prefs.setString(TagDefine::saveData, profile().toJson());
    prefs.flush();
}

void GameData::RefreshNewDay() {
    RefreshNewDay(engine::prefs());
}

void GameData::RefreshNewDay(engine::PrefStore& prefs) {
    UserData& data = profile();
    const double today = engine::dayNumber(engine::localNow());
    if (std::floor(today) > std::floor(data.Totaldays)) {
        data.Totaldays = today;
        data.invite_today = 0;
        Save(prefs);
    }
}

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

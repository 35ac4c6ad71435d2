/*
 * Holds the profile and moves it to and from JSON. fromJson() starts from the defaults and
 * replaces a field only when its member can be read, so one bad member costs that member alone.
 * The small update methods keep the limits: stars stay at 0 or above, best values only rise and no
 * invitation is listed twice.
 */
#include "game/persistence/UserData.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace Zarnel {
namespace {

// Reads one member when present; a wrong type keeps the field as it is.
template <class T>
void readMember(const engine::JsonValue& in, const char* name, T& field, bool& damaged) {
    const auto it = in.find(name);
    if (it == in.end() || it->is_null()) return;
    // Reads into a copy, so a read that fails partway, for example in a list, leaves the field
    // untouched.
    T value = field;
    bool ok = false;
    try {
        ok = engine::jsonFields::read(*it, value);
    } catch (const nlohmann::json::exception&) {
        ok = false;
    }
    if (ok) {
        field = std::move(value);
    } else {
        damaged = true;
        engine::log::error(std::string("UserData: member \"") + name +
                           "\" has the wrong type; the default is kept");
    }
}

}  // namespace

void UserData::StarAdd(int value) {
    // With 50 stars, a value of -80 gives max(0, -30), which is 0.
    star = std::max(0, star + value);
}

void UserData::Level(int value) {
    if (value > bestLevel) bestLevel = value;
}

void UserData::Score(int value) {
    if (value > bestScore) bestScore = value;
}

bool UserData::AddInviteFriends(const std::string& getInvite) {
    if (std::find(listInvite.begin(), listInvite.end(), getInvite) != listInvite.end())
        return false;
    listInvite.push_back(getInvite);
    return true;
}

std::string UserData::toJson() const {
    // The password is cleared in a copy, so writing the profile does not change the one in memory.
    UserData stored = *this;
    stored.tarvo_password.clear();
    return engine::toJson(stored);
}

UserData UserData::fromJson(const std::string& text, bool* damaged) {
    UserData data;
    bool bad = false;
    // The last argument turns parse exceptions off; malformed text then comes back as a discarded
    // value, which the next test catches.
    const engine::JsonValue in = engine::JsonValue::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        engine::log::error(
            "UserData: the stored profile is not a JSON object; a new profile is used");
        if (damaged) *damaged = true;
        return data;
    }
    // Members are found by name, so their stored order does not matter. A field added to the JSON
    // field list needs a line here too, or it is written but not restored.
    readMember(in, "uid", data.uid, bad);
    readMember(in, "tarvo_username", data.tarvo_username, bad);
    // tarvo_password is never read: no secret is kept in the profile.
    readMember(in, "displayName", data.displayName, bad);
    readMember(in, "isRate", data.isRate, bad);
    readMember(in, "isTutorial_1", data.isTutorial_1, bad);
    readMember(in, "isInputName", data.isInputName, bad);
    readMember(in, "isInputNameSaveToClould", data.isInputNameSaveToClould, bad);
    readMember(in, "listInvite", data.listInvite, bad);
    readMember(in, "Totaldays", data.Totaldays, bad);
    readMember(in, "star", data.star, bad);
    readMember(in, "bestLevel", data.bestLevel, bad);
    readMember(in, "bestScore", data.bestScore, bad);
    readMember(in, "lvl_start_ball", data.lvl_start_ball, bad);
    readMember(in, "lvl_ball_power", data.lvl_ball_power, bad);
    readMember(in, "lvl_fire_rate", data.lvl_fire_rate, bad);
    readMember(in, "lvl_bar_lenght", data.lvl_bar_lenght, bad);
    readMember(in, "invite_today", data.invite_today, bad);
    readMember(in, "totalTimesPlayed", data.totalTimesPlayed, bad);
    readMember(in, "totalDurationPlayed", data.totalDurationPlayed, bad);
    readMember(in, "totalScore", data.totalScore, bad);
    readMember(in, "lastScore", data.lastScore, bad);
    if (damaged) *damaged = bad;
    return data;
}

}  // namespace Zarnel

#pragma once
// The user profile: one record per device, stored as a JSON object whose 22
// members follow the order of the fields below. The game itself only uses
// the player name (`displayName`, `isInputName`); the other members are
// carried along with their defaults.
//
// `tarvo_username` and `tarvo_password` belong to an online account the game
// never signs in to. The password member stays in the stored format, but the
// game never keeps a secret there: it is always written empty and never read.
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"

namespace Zarnel {

class UserData {
public:
    std::string uid;
    std::string tarvo_username;
    std::string tarvo_password;
    std::string displayName;  // the player name; empty until one is entered
    bool isRate = false;
    bool isTutorial_1 = false;
    bool isInputName = false;
    bool isInputNameSaveToClould = false;
    std::vector<std::string> listInvite;
    double Totaldays = engine::dayNumber(engine::localNow());  // local day number at creation
    int star = 50;
    int bestLevel = 1;
    int bestScore = 0;
    int lvl_start_ball = 1;
    int lvl_ball_power = 1;
    int lvl_fire_rate = 1;
    int lvl_bar_lenght = 1;
    int invite_today = 0;
    int totalTimesPlayed = 0;
    float totalDurationPlayed = 0;
    float totalScore = 0;
    float lastScore = 0;

    // star += value, never below 0.
    void StarAdd(int value);
    // Raise bestLevel / bestScore when value is greater.
    void Level(int value);
    void Score(int value);
    // Adds the string unless it is already listed; true when it was added.
    bool AddInviteFriends(const std::string& getInvite);
    int Get_Invite_Amount() const { return static_cast<int>(listInvite.size()); }

    // The stored JSON text, members in declaration order, password empty.
    std::string toJson() const;
    // The profile in `text`. Members missing, null or of the wrong type keep the
    // defaults of a new profile; text that is not a JSON object gives a new
    // profile. Each fault is logged as an error line, and `damaged` (when
    // given) says whether there was any.
    static UserData fromJson(const std::string& text, bool* damaged = nullptr);
};

ZG_JSON_FIELDS(UserData, uid, tarvo_username, tarvo_password, displayName, isRate, isTutorial_1,
               isInputName, isInputNameSaveToClould, listInvite, Totaldays, star, bestLevel,
               bestScore, lvl_start_ball, lvl_ball_power, lvl_fire_rate, lvl_bar_lenght,
               invite_today, totalTimesPlayed, totalDurationPlayed, totalScore, lastScore)

}  // namespace Zarnel

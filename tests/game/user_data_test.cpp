/*
 * Checks how a player's profile becomes JSON text and comes back, how its update methods limit
 * what they accept, and how GameData loads, changes and saves the shared profile under the key
 * "saveData". The clock is fixed in every test, because a new profile takes its day number from
 * the current time. GameData::userData outlives a single test, so the fixture empties it
 * afterwards. The GameData tests call Load before they touch the profile and use a fresh in-memory
 * store.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/util/DateTime.h"
#include "game/persistence/GameData.h"
#include "tests/game/log_lines.h"

namespace Zarnel {
namespace {

// Compared as a whole with the stored keys, so a member that is added, dropped, renamed or moved
// fails the tests that use this list.
const std::vector<std::string> kMembers = {"uid",
                                           "tarvo_username",
                                           "tarvo_password",
                                           "displayName",
                                           "isRate",
                                           "isTutorial_1",
                                           "isInputName",
                                           "isInputNameSaveToClould",
                                           "listInvite",
                                           "Totaldays",
                                           "star",
                                           "bestLevel",
                                           "bestScore",
                                           "lvl_start_ball",
                                           "lvl_ball_power",
                                           "lvl_fire_rate",
                                           "lvl_bar_lenght",
                                           "invite_today",
                                           "totalTimesPlayed",
                                           "totalDurationPlayed",
                                           "totalScore",
                                           "lastScore"};

// Needs ordered_json, which keeps the keys as they stand in the text; plain nlohmann::json sorts
// them by name and would hide a changed order.
std::vector<std::string> memberNames(const std::string& text) {
    std::vector<std::string> names;
    const auto json = nlohmann::ordered_json::parse(text);
    for (const auto& item : json.items()) names.push_back(item.key());
    return names;
}

class ClockFixed : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setNowOverride(engine::LocalDateTime{2026, 3, 14, 15, 9, 26, 535});
    }
    // Runs even when a test stops at a failed ASSERT, so neither the fixed clock nor a loaded
    // profile can leak into the next test.
    void TearDown() override {
        engine::setNowOverride(std::nullopt);
        GameData::userData.reset();
    }
};

using UserDataTest = ClockFixed;

TEST_F(UserDataTest, NewProfileIsStoredWithAllMembersInOrder) {
    const UserData data;
    const std::string text = data.toJson();
    EXPECT_EQ(memberNames(text), kMembers);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["star"], 50);
    EXPECT_EQ(json["bestLevel"], 1);
    EXPECT_TRUE(json["listInvite"].is_array());
    // Totaldays is a fractional number, so it is compared as a double, with the tolerance of a few
    // rounding steps that EXPECT_DOUBLE_EQ gives.
    EXPECT_DOUBLE_EQ(json["Totaldays"].get<double>(),
                     engine::dayNumber(engine::LocalDateTime{2026, 3, 14, 15, 9, 26, 535}));
}

TEST_F(UserDataTest, PasswordIsNeverStoredNorRead) {
    UserData data;
    data.tarvo_username = "someone";
    data.tarvo_password = "hunter2";
    const std::string text = data.toJson();
    // Searches the whole text, so the password may not turn up under another key either. The key
    // itself stays, with an empty value, which keeps the member list complete.
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(text)["tarvo_password"], "");

    // The other direction: a text that does hold a password loses it on reading, while the user
    // name beside it is kept.
    const UserData read =
        UserData::fromJson(R"({"tarvo_username":"someone","tarvo_password":"hunter2"})");
    EXPECT_EQ(read.tarvo_password, "");
    EXPECT_EQ(read.tarvo_username, "someone");
}

TEST_F(UserDataTest, ReadsBackEveryMember) {
    UserData data;
    data.uid = "u1";
    data.displayName = "Zoë";
    data.isInputName = true;
    data.listInvite = {"a", "b"};
    // This value has an exact binary form, while 0.1f below has none, so the round trip also
    // covers a number that could suffer from rounding in the text.
    data.Totaldays = 739000.25;
    data.star = 3;
    data.bestScore = 1234;
    data.invite_today = 2;
    data.totalDurationPlayed = 12.5f;
    data.lastScore = 0.1f;
    const UserData read = UserData::fromJson(data.toJson());
    // Compares the two texts, not the objects: a value set above that got lost in reading would be
    // written as its default and show up as a difference.
    EXPECT_EQ(read.toJson(), data.toJson());
}

TEST_F(UserDataTest, ToleratesMissingWrongAndMalformedMembers) {
    {
        // Each block has its own collector, so the counts do not add up across the cases.
        testing::ErrorLines errors;
        const UserData read =
            UserData::fromJson(R"({"displayName":"Ann","star":"many","bestScore":null})");
        EXPECT_EQ(read.displayName, "Ann") << "a good member is read despite a bad one";
        EXPECT_EQ(read.star, 50) << "a member of the wrong type keeps its default";
        EXPECT_EQ(read.bestScore, 0);
        EXPECT_EQ(read.bestLevel, 1) << "a missing member keeps its default";
        // Missing members are not reported. The three refused numbers below give three lines, but
        // the text and the null here give only one, so one of these two is passed over silently.
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    {
        // Numbers beyond their field's type are refused, not converted.
        testing::ErrorLines errors;
        bool damaged = false;
        // 1e300 is above the largest float, about 3.4e38, and 9999999999 is above the largest
        // 32-bit int, 2147483647. C++ leaves such a conversion from floating point undefined, so
        // the range has to be checked first.
        const UserData read = UserData::fromJson(
            R"({"totalScore":1e300,"star":1e30,"bestLevel":9999999999})", &damaged);
        EXPECT_EQ(read.totalScore, 0.0f);
        EXPECT_EQ(read.star, 50);
        EXPECT_EQ(read.bestLevel, 1);
        EXPECT_TRUE(damaged);
        EXPECT_EQ(errors.lines.size(), 3u);
    }
    // No text, broken JSON, and valid JSON that is not an object all end the same way: a default
    // profile and a single error line, with no exception.
    for (const char* text : {"", "{not json", "[1,2]", "42"}) {
        testing::ErrorLines errors;
        const UserData read = UserData::fromJson(text);
        EXPECT_EQ(read.star, 50) << text;
        EXPECT_EQ(read.displayName, "") << text;
        EXPECT_EQ(errors.lines.size(), 1u) << text;
    }
}

TEST_F(UserDataTest, Updates) {
    UserData data;
    // 50 - 80 would be -30 but stops at 0, and no debt is remembered: adding 7 then gives 7, not
    // -23.
    data.StarAdd(-80);
    EXPECT_EQ(data.star, 0);
    data.StarAdd(7);
    EXPECT_EQ(data.star, 7);
    // Level and Score keep the best value so far, so a lower one, such as 0 after 1 or 200 after
    // 300, changes nothing.
    data.Level(0);
    EXPECT_EQ(data.bestLevel, 1);
    data.Level(4);
    EXPECT_EQ(data.bestLevel, 4);
    data.Score(300);
    data.Score(200);
    EXPECT_EQ(data.bestScore, 300);
    EXPECT_TRUE(data.AddInviteFriends("x"));
    EXPECT_FALSE(data.AddInviteFriends("x"));
    EXPECT_EQ(data.Get_Invite_Amount(), 1);
}

using GameDataTest = ClockFixed;

TEST_F(GameDataTest, LoadStoresANewProfileWhenNoneIsStored) {
    const auto prefs = engine::makeMemoryPrefStore();
    GameData::Load(*prefs);
    ASSERT_TRUE(GameData::userData.has_value());
    ASSERT_TRUE(prefs->hasKey("saveData"));
    EXPECT_EQ(memberNames(prefs->getString("saveData")), kMembers);
}

TEST_F(GameDataTest, LoadReadsTheStoredProfileAndSaveWritesIt) {
    const auto prefs = engine::makeMemoryPrefStore();
    // A partial profile is enough, since absent members take their defaults.
    prefs->setString("saveData", R"({"displayName":"Bo","isInputName":true,"star":9})");
    GameData::Load(*prefs);
    ASSERT_TRUE(GameData::userData.has_value());
    EXPECT_EQ(GameData::userData->displayName, "Bo");
    EXPECT_EQ(GameData::userData->star, 9);

    // 9 - 20 is held at 0, the same limit as in UserData::StarAdd.
    GameData::Star(-20);
    GameData::Score(55);
    GameData::Save(*prefs);
    const auto json = nlohmann::json::parse(prefs->getString("saveData"));
    EXPECT_EQ(json["star"], 0);
    EXPECT_EQ(json["bestScore"], 55);
    EXPECT_EQ(json["displayName"], "Bo");
}

TEST_F(GameDataTest, RefreshNewDayResetsTheInvitesOnceADay) {
    const auto prefs = engine::makeMemoryPrefStore();
    GameData::Load(*prefs);
    GameData::userData->invite_today = 4;
    GameData::RefreshNewDay(*prefs);
    EXPECT_EQ(GameData::userData->invite_today, 4) << "the same day changes nothing";

    // Less than nine hours after the first moment but past midnight: the calendar date decides,
    // not 24 elapsed hours.
    engine::setNowOverride(engine::LocalDateTime{2026, 3, 15, 0, 0, 1, 0});
    GameData::RefreshNewDay(*prefs);
    EXPECT_EQ(GameData::userData->invite_today, 0);
    EXPECT_DOUBLE_EQ(GameData::userData->Totaldays,
                     engine::dayNumber(engine::LocalDateTime{2026, 3, 15, 0, 0, 1, 0}));
    // No Save call comes before this, so RefreshNewDay must have written the profile itself.
    EXPECT_EQ(nlohmann::json::parse(prefs->getString("saveData"))["invite_today"], 0)
        << "the new day is saved";
}

}  // namespace
}  // namespace Zarnel

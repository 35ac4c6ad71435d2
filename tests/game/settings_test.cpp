// The play aids' settings and the statistics record on their own: defaults,
// names and values, what is stored, the system's wish for less motion, the
// record's shape, refusing damaged records without losing them, and counting
// a turn from the rules model's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/menus/UI_Settings.h"
#include "game/persistence/GameStatistics.h"
#include "game/shell/GameSettings.h"
#include "tests/engine/EngineFixture.h"
#include "tests/game/log_lines.h"

namespace Zarnel {
namespace {

class MotionPlatform : public enginetest::TestPlatform {
public:
    // Read anew at each question, so a test can change the system's wish while the engine runs.
    bool wantsLessMotion = false;
    bool prefersReducedMotion() const override { return wantsLessMotion; }
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = engine::makeMemoryPrefStore();
        eng = std::make_unique<engine::Engine>(
            engine::EngineServices{.prefs = prefs.get(), .platform = &platform});
    }
    // Members are destroyed in reverse order: the engine goes first, while the store and platform
    // it points to are still alive. Keep it declared last.
    std::unique_ptr<engine::PrefStore> prefs;
    MotionPlatform platform;
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(SettingsTest, DefaultsLeaveTheGameAsItIsAndNamedValuesAreStored) {
    EXPECT_FALSE(GameSettings::colourBlind());
    EXPECT_TRUE(GameSettings::reachable());
    EXPECT_EQ(GameSettings::moveSpeed(), MoveSpeed::normal);
    EXPECT_FLOAT_EQ(GameSettings::travelShare(), 1.0f);
    EXPECT_FALSE(GameSettings::reduceMotion());

    struct Case {
        const char* name;
        const char* value;
        const char* key;
        int stored;
    };
    // The rows run in order on one store. "instant" comes before "fast", so the speed ends as
    // "fast", which the travel share after the loop relies on.
    const Case cases[] = {
        {"colourBlind", "on", GameSettings::KEY_COLOUR_BLIND, 1},
        {"reachable", "off", GameSettings::KEY_REACHABLE, 0},
        {"moveSpeed", "instant", GameSettings::KEY_MOVE_SPEED, 2},
        {"moveSpeed", "fast", GameSettings::KEY_MOVE_SPEED, 1},
        {"reduceMotion", "on", GameSettings::KEY_REDUCE_MOTION, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(GameSettings::set(c.name, c.value)) << c.name;
        // The fallback -1 is none of the expected numbers, so a key that was not written fails the
        // check.
        EXPECT_EQ(prefs->getInt(c.key, -1), c.stored) << c.name << " " << c.value;
        EXPECT_EQ(GameSettings::get(c.name), c.value);
    }
    // "fast" halves the share of the normal travel time, from 1 to 0.5.
    EXPECT_FLOAT_EQ(GameSettings::travelShare(), 0.5f);

    // An unknown value, a value that belongs to another setting, an unknown name and an empty
    // value.
    const std::pair<const char*, const char*> refused[] = {
        {"colourBlind", "yes"}, {"moveSpeed", "on"}, {"speed", "fast"}, {"reachable", ""}};
    // The whole store is compared, so a write under an unexpected key would show too.
    const auto before = prefs->all();
    for (const auto& [name, value] : refused)
        EXPECT_FALSE(GameSettings::set(name, value)) << name << " " << value;
    EXPECT_EQ(prefs->all(), before) << "a refused setting must change nothing";
    EXPECT_EQ(GameSettings::get("speed"), std::nullopt);
}

TEST_F(SettingsTest, LessMotionFollowsTheSystemUntilThePlayerChooses) {
    platform.wantsLessMotion = true;
    EXPECT_TRUE(GameSettings::reduceMotion());
    std::vector<std::string> heard;
    // The listener writes to a local vector and must be removed before the test ends, or a later
    // change would reach a vector that is gone.
    const int id = GameSettings::addListener([&](const std::string& n) { heard.push_back(n); });
    platform.wantsLessMotion = false;
    // The platform's answer has changed already; this call is what passes the news to the
    // listeners.
    GameSettings::systemMotionChanged();
    EXPECT_FALSE(GameSettings::reduceMotion());
    EXPECT_EQ(heard, std::vector<std::string>{"reduceMotion"})
        << "a panel showing the setting must hear the system's change";
    platform.wantsLessMotion = true;
    GameSettings::setReduceMotion(false);
    // Cleared after the player's choice, so that a report of the choice itself is not taken for
    // one of the system's change.
    heard.clear();
    GameSettings::systemMotionChanged();
    GameSettings::removeListener(id);
    EXPECT_FALSE(GameSettings::reduceMotion()) << "the player's own choice wins";
    EXPECT_TRUE(heard.empty()) << "once the player has chosen, the system's change is not told";
}

TEST_F(SettingsTest, ThePanelShowsAChangeMadeElsewhereUntilItIsGone) {
    platform.wantsLessMotion = true;
    auto chosen = std::make_shared<engine::Sprite>(), other = std::make_shared<engine::Sprite>();
    engine::GameObject& panelObject = eng->createObject("panel");
    auto& panel = panelObject.addComponent<UI_Settings>();
    auto& face = eng->createObject("on").addComponent<engine::Image>();
    // One option, "reduceMotion" set to "on", with its image, the sprite for when it is the
    // current value and the sprite for when it is not.
    panel.options.push_back({"reduceMotion", "on", nullptr, &face, chosen, other});
    panel.refresh();
    // The system wants less motion and nothing is stored, so "on" is the current value.
    ASSERT_EQ(face.sprite, chosen);
    platform.wantsLessMotion = false;
    GameSettings::systemMotionChanged();
    EXPECT_EQ(face.sprite, other) << "the panel must show the system's change while it is open";
    // From here on the setting is stored, and the system's wish no longer decides it.
    GameSettings::set("reduceMotion", "on");
    EXPECT_EQ(face.sprite, chosen) << "the panel must show a change the runner made";
    eng->destroy(panelObject);
    // The step carries out the destruction, so the panel and its listener are gone before the next
    // change.
    eng->step(1.0 / 60);
    GameSettings::set("reduceMotion", "off");  // a panel gone hears nothing (ASan would tell)
    // The image sits on an object of its own and outlives the panel. Had the panel still listened,
    // "off" would have switched it to the other sprite.
    EXPECT_EQ(face.sprite, chosen);
}

TEST_F(SettingsTest, ListenersHearEveryChangeByNameUntilTheyGo) {
    std::vector<std::string> heard;
    const int id = GameSettings::addListener([&](const std::string& n) { heard.push_back(n); });
    GameSettings::set("colourBlind", "on");
    GameSettings::set("moveSpeed", "fast");
    GameSettings::removeListener(id);
    // Made after the removal, so "reachable" must be missing from the list.
    GameSettings::set("reachable", "off");
    EXPECT_EQ(heard, (std::vector<std::string>{"colourBlind", "moveSpeed"}));
}

TEST(GameStatisticsRecord, ReadsBackWhatItWrites) {
    GameStatistics stats;
    stats.modes[2].gamesStarted = 3;
    // The 0 in the middle has to survive: a game may end without points, and order counts.
    stats.modes[2].lastScores = {10, 0, 250};
    stats.modes[3].secondsPlayed = 4000;
    const std::optional<GameStatistics> back = GameStatistics::parse(stats.toJson());
    ASSERT_TRUE(back);
    // All modes are compared, including those left at their defaults.
    EXPECT_EQ(back->modes, stats.modes);
}

TEST(GameStatisticsRecord, ADamagedRecordIsRefusedKeptAsideAndCountingStartsAfresh) {
    GameStatistics good;
    // Gives the text a "moves":7 that the replacements below can find.
    good.modes[0].moves = 7;
    std::string valid = good.toJson();
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = valid;
        // Changes the first match alone. If the text is not found, the position is npos and
        // std::string::replace throws, so a change in the written form cannot pass unnoticed.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Apart from the cut-off first text, each is the valid record with one change. The missing
    // count takes its comma along, so the JSON stays well formed and the absent field is what gets
    // refused.
    const std::pair<const char*, std::string> damaged[] = {
        {"not JSON", "{\"version\": 1, \"modes\": {"},
        {"another version", replace("\"version\":1", "\"version\":2")},
        {"a negative count", replace("\"moves\":7", "\"moves\":-7")},
        {"a count as text", replace("\"moves\":7", "\"moves\":\"7\"")},
        {"a missing count", replace("\"moves\":7,", "")},
        {"an unknown mode", replace("\"3\":", "\"9\":")},
        {"a score that is no count", replace("\"lastScores\":[]", "\"lastScores\":[1.5]")},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        auto prefs = engine::makeMemoryPrefStore();
        prefs->setString(GameStatistics::KEY, text);
        // The first place for damaged records is taken, so the new one must go to
        // "stats_damaged_2" and leave the earlier one as it was.
        prefs->setString(GameStatistics::KEY_DAMAGED, "an earlier one");
        testing::ErrorLines errors;
        const GameStatistics loaded = GameStatistics::load(*prefs);
        EXPECT_EQ(loaded.modes, GameStatistics{}.modes);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("stats_damaged_2"), std::string::npos) << errors.lines[0];
        EXPECT_EQ(prefs->getString("stats_damaged_2"), text) << "the damaged record must be kept";
        EXPECT_EQ(prefs->getString(GameStatistics::KEY_DAMAGED), "an earlier one");
        EXPECT_TRUE(GameStatistics::parse(prefs->getString(GameStatistics::KEY)))
            << "a fresh record replaces it";
    }
    // 51 scores, one more than the 50 a record may hold. The closing bracket is added where the
    // list is put in.
    std::string tooMany = "[";
    for (int i = 0; i < 51; ++i) tooMany += std::string(i ? "," : "") + "1";
    EXPECT_FALSE(
        GameStatistics::parse(replace("\"lastScores\":[]", "\"lastScores\":" + tooMany + "]")));
}

TEST(GameStatisticsRecord, ATurnCountsItsMovesLinesGemsAndTheEndOfTheGame) {
    using Kind = TurnEvent::Kind;
    auto event = [](Kind kind) { return TurnEvent{kind}; };
    // The lines and the longest line travel with the score event, not with the removed gems.
    TurnEvent lines = event(Kind::ScoreChanged);
    lines.lines = 2;
    lines.longestLine = 6;
    // GameOver comes before the removals and the score, so counting must go on to the end of the
    // turn after the game is known to be over.
    const std::vector<TurnEvent> turn = {event(Kind::Moved),    event(Kind::Grown),
                                         event(Kind::GameOver), event(Kind::Removed),
                                         event(Kind::Removed),  lines};
    ModeStatistics m;
    // The list starts full, so the new score pushes out the oldest: 49 ones remain, followed by
    // 120.
    m.lastScores.assign(ModeStatistics::LAST_SCORES, 1);
    m.countTurn(turn, 120);
    EXPECT_EQ(m.moves, 1);
    EXPECT_EQ(m.gemsCleared, 2);
    EXPECT_EQ(m.linesCleared, 2);
    EXPECT_EQ(m.longestLine, 6);
    EXPECT_EQ(m.gamesFinished, 1);
    EXPECT_EQ(m.totalScore, 120);
    EXPECT_EQ(m.bestScore, 120);
    ASSERT_EQ(m.lastScores.size(), ModeStatistics::LAST_SCORES) << "only the last 50 are kept";
    EXPECT_EQ(m.lastScores.back(), 120);
    EXPECT_EQ(m.lastScores.front(), 1);
    // Total score over finished games, 120 / 1. An average of the kept scores would be (49 + 120)
    // / 50 = 3.38.
    EXPECT_EQ(m.averageScore(), 120);
}

}  // namespace
}  // namespace Zarnel

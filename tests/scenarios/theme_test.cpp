// The day and night themes: the screens follow the system's colour scheme until the player
// chooses on the settings panel; the choice is stored and survives a restart; a change while the
// game runs redraws the screens without touching the game.
#include <gtest/gtest.h>

#include <string>

#include "RunnerHarness.h"
#include "ScreenWalk.h"

using scenario::run;
using scenario::TempDir;

namespace {

// The sky's top left corner: light by day, dark at night.
bool lightSky(const nlohmann::json& pixel) {
    const auto& c = pixel["rgba"];
    return c[0].get<int>() + c[1].get<int>() + c[2].get<int>() > 3 * 128;
}

TEST(Theme, FollowsTheSchemeUntilThePlayerChooses) {
    const struct {
        const char* stored;  // the store's line before the start, if any
        const char* scheme;
        const char* chosen;
        const char* drawn;
    } cases[] = {
        {"", "dark", "auto", "night"},
        {"", "light", "auto", "day"},
        {"pref-int set_theme 1\n", "dark", "day", "day"},
        {"pref-int set_theme 2\n", "light", "night", "night"},
        // A value that is no choice, of either type, is automatic.
        {"pref-int set_theme 7\n", "light", "auto", "day"},
        {"pref-string set_theme day\n", "dark", "auto", "night"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto r = run(dir.str(), scenario::returning("English") + c.stored + "colour-scheme " +
                                    c.scheme + "\nstart\nwait 1\nboard\npixel 2 2\n");
        const std::string what = std::string(c.stored) + "with a " + c.scheme + " scheme";
        ASSERT_FALSE(r.anyError()) << what << "\n" << r.raw;
        EXPECT_EQ(r.first("board")["theme"]["chosen"], c.chosen) << what;
        EXPECT_EQ(r.first("board")["theme"]["drawn"], c.drawn) << what;
        EXPECT_EQ(lightSky(r.first("pixel")), std::string(c.drawn) == "day") << what;
    }
}

TEST(Theme, ChangesWhileTheGameRunsAndTheChoiceIsKept) {
    TempDir dir;
    auto r =
        run(dir.str(), scenario::returning("English") +
                           "colour-scheme dark\nstart\nnew-game normal\nwait 2\nboard\nevents\n"
                           // The system turns light: the screens follow, the game stays as it
                           // was, and no new session is counted.
                           "colour-scheme light\nwait 0.5\nboard\npixel 2 2\nevents\n"
                           // The player chooses night on the settings panel, by touch.
                           "tap btn_menu\nwait 0.6\ntap Settings\nwait 0.6\ntap Opt_theme_night\n"
                           "wait 0.5\nboard\nfind Menu_Settings\npixel 2 2\n"
                           // Now the system's scheme no longer decides.
                           "colour-scheme light\nwait 0.5\nboard\nprefs\nquit\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 4u) << r.raw;
    EXPECT_EQ(boards[0]["theme"]["drawn"], "night");
    EXPECT_EQ(boards[1]["theme"]["drawn"], "day") << "the system's light scheme was not followed";
    EXPECT_EQ(r.all("events").at(1)["events"], nlohmann::json::array())
        << "drawing the screens anew was counted as something the player did";
    for (const char* member : {"board", "small", "score", "mode", "undoCount"})
        EXPECT_EQ(boards[1][member], boards[0][member])
            << member << " changed when the screens were drawn anew";
    auto pixels = r.all("pixel");
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_TRUE(lightSky(pixels[0]));
    EXPECT_EQ(boards[2]["theme"]["chosen"], "night");
    EXPECT_EQ(boards[2]["theme"]["drawn"], "night");
    EXPECT_FALSE(lightSky(pixels[1]));
    EXPECT_EQ(boards[2]["board"], boards[0]["board"]);
    EXPECT_TRUE(r.first("name")["activeInHierarchy"].get<bool>())
        << "the settings panel closed when the screens were drawn anew";
    EXPECT_EQ(boards[3]["theme"]["drawn"], "night");
    EXPECT_EQ(r.first("prefs")["prefs"]["set_theme"], 2);

    auto again = run(dir.str(), "colour-scheme light\nstart\nwait 1\nboard\n");
    ASSERT_FALSE(again.anyError()) << again.raw;
    EXPECT_EQ(again.first("board")["theme"]["drawn"], "night") << "the choice did not survive";
    EXPECT_EQ(again.first("board")["board"], boards[0]["board"]) << "the game did not resume";
}

}  // namespace

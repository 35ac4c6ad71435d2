// Faults found by playing the game as a new player would, each shown the way it was met.
#include <gtest/gtest.h>

#include "RunnerHarness.h"

using scenario::run;
using scenario::TempDir;

namespace {

const char* const kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";

}  // namespace

TEST(FoundInPlay, TheBandNamesNoModeBehindTheFirstStartsChooser) {
    // Only Kid can be chosen yet; the band once read "Relax" behind the chooser.
    TempDir dir;
    auto r = run(dir.str(),
                 "start\nwait 0.5\ntap Lang_English\nwait 0.5\nboard\n"
                 "tap btn_0\nwait 0.5\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = r.all("board");
    ASSERT_EQ(b.size(), 2u) << r.raw;
    EXPECT_EQ(b[0]["texts"]["txtGameMode"], "") << "no game is running behind the chooser";
    EXPECT_EQ(b[1]["texts"]["txtGameMode"], "Kid") << "the chosen mode is named once it plays";
}

TEST(FoundInPlay, TheLanguagePickerFromTheSettingsCanBeClosed) {
    TempDir dir;
    auto r = run(dir.str(), std::string(kReturning) +
                                "start\nnew-game normal\nwait 1\ntap btn_menu\nwait 0.6\n"
                                "tap Settings\nwait 0.6\ntap Language\nwait 0.6\n"
                                "find UI_Languages/BtnClose\ntap BtnClose\nwait 0.6\n"
                                "find UI_Languages/Panel\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("activeInHierarchy");
    ASSERT_EQ(found.size(), 2u) << r.raw;
    EXPECT_TRUE(found[0]["activeInHierarchy"].get<bool>())
        << "the picker opened from the settings offers its close control";
    EXPECT_FALSE(found[1]["activeInHierarchy"].get<bool>()) << "and closes with it";
}

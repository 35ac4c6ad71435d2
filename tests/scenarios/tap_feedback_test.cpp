// Every tap answers: a cell the picked gem cannot reach flashes with the error sound (and the gem
// shakes, unless the player asked for less motion), and a locked mode says what unlocks it.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

using scenario::run;
using scenario::TempDir;

namespace {

const char* const kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";

bool heard(const nlohmann::json& sounds, const std::string& name) {
    for (const auto& s : sounds["sounds"])
        if (s["name"] == name) return true;
    return false;
}

}  // namespace

TEST(TapFeedback, ACellThePickedGemCannotReachFlashesInEitherMotionSetting) {
    // Cell 0 is walled in by the gems on 1 and 9; the gem on 40 cannot get there.
    Zarnel::SaveRecordData data;
    for (int i : {1, 9, 40}) data.tableMaxtrix[i] = 2;
    data.smallGems = {{70, 3}};
    data.curGameMode = 2;
    const std::string record = Zarnel::SaveRecord::write(data);
    for (const char* motion : {"off", "on"}) {
        TempDir dir;
        auto r = run(dir.str(), std::string(kReturning) + "pref-string slot0 " + record +
                                    "\nstart\nwait 1\nsetting reduceMotion " + motion +
                                    "\ntap-cell 40\nwait 0.3\nsounds\ntap-cell 0\nframes 2\n"
                                    "sounds\nfind go_tableContainer/0/Refused\nwait 1\n"
                                    "find go_tableContainer/0/Refused\nboard\n");
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto sounds = r.all("sounds");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_TRUE(heard(sounds[1], "ERROR")) << "less motion " << motion;
        auto found = r.all("activeInHierarchy");
        ASSERT_EQ(found.size(), 2u);
        EXPECT_TRUE(found[0]["activeInHierarchy"].get<bool>())
            << "less motion " << motion << ": the cell flashes";
        EXPECT_FALSE(found[1]["activeInHierarchy"].get<bool>()) << "and the flash fades away";
        EXPECT_EQ(r.first("board")["picked"], 40) << "the gem stays picked";
    }
}

TEST(TapFeedback, ALockedModeSaysWhatUnlocksIt) {
    TempDir dir;
    auto r = run(dir.str(), std::string(kReturning) +
                                "start\nnew-game kid\nwait 1\ntap btn_menu\nwait 0.5\n"
                                "tap NewGame\nwait 0.5\nsounds\ntap btn_1\nwait 0.3\nsounds\n"
                                "board\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = r.first("board");
    EXPECT_EQ(b["menu"]["banner"]["text"], "Score 1,000 in Kid to unlock");
    EXPECT_TRUE(heard(r.all("sounds")[1], "NOTIFY")) << "with a sound";
    EXPECT_EQ(b["mode"], 0) << "the locked mode does not start";
}

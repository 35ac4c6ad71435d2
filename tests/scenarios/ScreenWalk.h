#pragma once
// The walk through every screen of the game that the legibility and contrast tests share: a few
// runner scripts from fixed stores, each stopping at its screens with `texts` (a test that
// measures something else puts its own command there). The names say which screen is which.
#include <string>
#include <vector>

#include "game/persistence/SaveRecord.h"

namespace scenario {

inline std::string record(const Zarnel::BoardCodes& codes, int score, int mode) {
    Zarnel::SaveRecordData data;
    data.tableMaxtrix = codes;
    data.smallGems = {{5, 2}};
    data.scoreTotal = score;
    data.curGameMode = mode;
    return Zarnel::writeSaveRecord(data, "09:04:10 AM", "2026/12/24");
}

inline std::string returning(const std::string& lang) {
    return "size 540 960\npref-int isNewVersion 1\npref-string Lang " + lang +
           "\npref-int uVarrHandsome 1\npref-int Unclock_1 1\npref-int Unclock_2 1\n"
           "pref-int best_2 2500\npref-string localLeaderboard "
           "[{\"name\":\"Ann\",\"mode\":2,\"score\":4321,\"date\":\"2026/12/24\"}]\n";
}

// The screens, each followed by `texts`; the names say which is which.
struct Flow {
    std::vector<std::string> screens;
    std::string script;
};

inline std::vector<Flow> flows(const std::string& lang) {
    Zarnel::BoardCodes running{};
    for (int i : {3, 12, 20, 30, 31, 40, 44, 58, 66}) running[i] = 1 + i % 5;
    Zarnel::BoardCodes full{};
    for (int i = 0; i < 80; ++i) full[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    const std::string clearName = "key Backspace\n";
    return {
        {{"picker", "chooser", "guide", "guide's last words"},
         "size 540 960\nstart\nwait 1\ntexts\ntap Lang_" + lang +
             "\nwait 0.8\ntexts\ntap btn_0\nwait 2\ntexts\ntap-cell 58\nwait 1.5\n"
             "tap-cell 40\nwait 1\ntexts\n"},
        {{"play", "name", "name refused", "leaderboard", "menu", "banner", "no store page",
          "languages", "save", "load", "dialog", "more info", "new game"},
         returning(lang) + "pref-string slot0 " + record(running, 1234, 2) +
             "\npref-string slot2 " + record(running, 640, 1) +
             "\nstart\nwait 1\ntexts\n"
             "tap LeaderBoard\nwait 0.8\ntexts\n" +
             clearName +
             "type A\nkey Return\nwait 0.5\ntexts\n"
             "type nn\nkey Return\nwait 1\ntap LeaderBoard\nwait 2\ntexts\n"
             "tap BtnBack\nwait 1\ntap btn_menu\nwait 0.6\ntexts\n"
             "tap UI_BtnBattery\nwait 0.6\ntexts\ntap UI_BtnBattery\nwait 4\n"
             "tap RateForUs\nwait 0.6\ntexts\nwait 3.5\n"
             "tap Language\nwait 0.6\ntexts\nkey Escape\nwait 0.6\n"
             "tap Show_SaveGame\nwait 0.6\ntexts\n"
             "key Escape\nwait 0.6\ntap LoadGame\nwait 0.6\ntexts\n"
             "tap slot2\nwait 0.6\ntexts\n"
             "tap btnNo\nwait 0.6\nkey Escape\nwait 0.6\n"
             "tap MoreInfo\nwait 0.6\ntexts\n"
             "key Escape\nwait 0.6\ntap NewGame\nwait 0.6\ntexts\n"},
        {{"settings", "statistics"},
         returning(lang) + "start\nwait 1\ntap btn_menu\nwait 0.6\ntap Settings\nwait 0.6\ntexts\n"
                           "tap Statistics\nwait 0.6\ntexts\n"},
        {{"game over"},
         returning(lang) + "pref-string slot0 " + record(full, 1234, 2) +
             "\nstart\nwait 4\ntexts\n"},
    };
}

}  // namespace scenario

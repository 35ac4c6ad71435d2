#pragma once
// The stored form of a game in progress: one line of comma-separated fields.
//
//   0..80    the 81 codes of tableMaxtrix in board-index order
//   81       n, the number of small gems
//   82..81+n one field per small gem: "<board index> <colour>"
//   82+n     the score
//   83+n     the game mode 0..3
//   84+n     the local time of writing, "hh:mm:ss tt" (display text only)
//   85+n     the local date of writing, "yyyy/MM/dd" (display text only)
//
// The reader checks the whole record before anything is taken from it and
// refuses a malformed one, so a damaged store can never reach the board.
// The time and date are display text, formatted by the caller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Board.h"

namespace Zarnel {

struct SaveRecordData {
    struct SmallGem {
        int index = 0;  // board index 0..80
        int type = 0;   // colour 1..7
        bool operator==(const SmallGem&) const = default;
    };

    BoardCodes tableMaxtrix{};
    std::vector<SmallGem> smallGems;  // in the order of listGemSmall
    int scoreTotal = 0;
    int curGameMode = 0;
    // The time and date fields as read, for the save-slot labels. write()
    // ignores them and stamps the moment of writing instead.
    std::string time;
    std::string date;
    bool hasTimeAndDate = false;  // both fields were there (the long slot label)

    // The board this record describes: tableMaxtrix and the small gems in
    // tableMaxtrixTmp (a later small gem on the same cell wins).
    Board board() const;
};

// The record of `data`, stamped with the given time and date texts.
std::string writeSaveRecord(const SaveRecordData& data, std::string_view time,
                            std::string_view date);

// The record in `text`, or nullopt (and the reason in `why`) when it is
// malformed: fewer than 84 + n fields, a field that is not a plain decimal
// integer, a cell code other than 0..7 or 100, a small gem that is not
// "<index 0..80> <colour 1..7>", a negative score, or a mode outside 0..3.
// A negative n means no
// small gems. A reserved cell (100), written while a gem was travelling there,
// is read as empty: that gem is still on its start cell. Fields after the
// mode other than the time and date are ignored.
std::optional<SaveRecordData> readSaveRecord(std::string_view text, std::string* why = nullptr);

}  // namespace Zarnel

/*
 * Turns a game in progress into one line of text and back. Writing joins the cells, small gems,
 * score, mode and the two stamps in a fixed order; reading splits the line at its commas and walks
 * the same order, with the small-gem count deciding where the score and what follows it lie. The
 * first failed check ends the read through one shared refusal helper, so a caller gets either a
 * record whose numbers all passed or a reason. Writer and reader each spell out the order
 * themselves, so a change to one needs the matching change in the other.
 */
#include "game/rules/SaveRecord.h"

#include <charconv>

namespace Zarnel {

// Indices are used as they stand: readSaveRecord has checked them, but a record filled in by hand
// must keep them in 0..80 itself.
Board SaveRecordData::board() const {
    Board result;
    result.tableMaxtrix = tableMaxtrix;
    for (const SmallGem& gem : smallGems) result.tableMaxtrixTmp[gem.index] = gem.type;
    return result;
}

namespace {

// Fields are split at every ",", as the writer joins them; an empty text is one empty field.
std::vector<std::string_view> splitFields(std::string_view text) {
    // The views point into `text` and own nothing, so they hold only as long as its characters do.
    // "a,,b" gives three fields, the middle one empty.
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// A plain decimal integer: an optional minus sign and digits, nothing else.
bool parseInt(std::string_view field, int& value) {
    if (field.empty() || field.front() == '+') return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 but leaves ptr
    // short of the end. A number too large for int is reported in ec.
    return ec == std::errc() && ptr == end;
}

// Keeps the reason of a refusal for the caller.
struct Refusal {
    std::string* why;
    // Returning nullopt lets each check both store its reason and leave the reader in one
    // statement.
    std::nullopt_t operator()(std::string reason) const {
        if (why) *why = std::move(reason);
        return std::nullopt;
    }
};

}  // namespace

std::string writeSaveRecord(const SaveRecordData& data, std::string_view time,
                            std::string_view date) {
    std::string out;
    out.reserve(320);
    for (int i = 0; i < TOTALSLOT; ++i) {
        if (i > 0) out += ',';
        out += std::to_string(data.tableMaxtrix[i]);
    }
    out += ',';
    // The count goes ahead of the gems because the reader needs it to find the score.
    out += std::to_string(data.smallGems.size());
    for (const SaveRecordData::SmallGem& gem : data.smallGems) {
        out += ',';
        out += std::to_string(gem.index);
        out += ' ';
        out += std::to_string(gem.type);
    }
    out += ',';
    out += std::to_string(data.scoreTotal);
    out += ',';
    out += std::to_string(data.curGameMode);
    out += ',';
    // Both texts go in unescaped, so they must hold no comma: the reader would split there.
    out += time;
    out += ',';
    out += date;
    return out;
}

std::optional<SaveRecordData> readSaveRecord(std::string_view text, std::string* why) {
    const Refusal refuse{why};
    const std::vector<std::string_view> fields = splitFields(text);
    const int fieldCount = static_cast<int>(fields.size());
    // 81 cells plus the count, the score and the mode make 84, so the cell and count fields read
    // below exist.
    if (fieldCount < TOTALSLOT + 3) {
        return refuse(std::to_string(fieldCount) + " fields, at least 84 expected");
    }

    SaveRecordData data;
    for (int i = 0; i < TOTALSLOT; ++i) {
        int code = 0;
        if (!parseInt(fields[i], code))
            return refuse("cell " + std::to_string(i) + " is not an integer");
        if (code == CELL_RESERVED) {
            code = CELL_EMPTY;  // the travelling gem still stands on its start cell
        } else if (code != CELL_EMPTY && !isGemType(code)) {
            return refuse("cell " + std::to_string(i) + " holds code " + std::to_string(code));
        }
        data.tableMaxtrix[i] = code;
    }

    int n = 0;
    if (!parseInt(fields[TOTALSLOT], n)) return refuse("the small-gem count is not an integer");
    if (n < 0) n = 0;
    // Also keeps 84 + n from overflowing: a record can never hold that many fields.
    if (n > fieldCount - (TOTALSLOT + 3)) {
        return refuse(std::to_string(fieldCount) + " fields for " + std::to_string(n) +
                      " small gems");
    }

    // Here n lies between 0 and fieldCount - 84, at most 2 for 86 fields. That bounds the
    // reservation and keeps the gem, score and mode fields in range.
    data.smallGems.reserve(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        const std::string_view field = fields[TOTALSLOT + 1 + j];
        const size_t space = field.find(' ');
        SaveRecordData::SmallGem gem;
        // The missing-space test has to come first, as npos + 1 would wrap to 0. Only the first
        // space splits, so "3 5 1" fails on its second half, "5 1".
        if (space == std::string_view::npos || !parseInt(field.substr(0, space), gem.index) ||
            !parseInt(field.substr(space + 1), gem.type)) {
            return refuse("small gem " + std::to_string(j) + " is not \"<index> <colour>\"");
        }
        if (!isValidIndex(gem.index)) {
            return refuse("small gem " + std::to_string(j) + " lies on index " +
                          std::to_string(gem.index));
        }
        if (!isGemType(gem.type)) {
            return refuse("small gem " + std::to_string(j) + " has colour " +
                          std::to_string(gem.type));
        }
        data.smallGems.push_back(gem);
    }

    // With n = 3 the score is field 81 + 1 + 3 = 85 and the mode field 86.
    const int scoreField = TOTALSLOT + 1 + n;
    if (!parseInt(fields[scoreField], data.scoreTotal))
        return refuse("the score is not an integer");
    if (data.scoreTotal < 0)
        return refuse("the score " + std::to_string(data.scoreTotal) + " is negative");
    if (!parseInt(fields[scoreField + 1], data.curGameMode))
        return refuse("the mode is not an integer");
    if (!isGameMode(data.curGameMode)) {
        return refuse("mode " + std::to_string(data.curGameMode) + " is not 0..3");
    }
    // A record may end after the mode or after the time. With n = 0, 85 fields give a time but no
    // date, and the flag stays false.
    if (scoreField + 2 < fieldCount) data.time = fields[scoreField + 2];
    if (scoreField + 3 < fieldCount) data.date = fields[scoreField + 3];
    data.hasTimeAndDate = scoreField + 3 < fieldCount;
    return data;
}

}  // namespace Zarnel

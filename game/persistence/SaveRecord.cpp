/*
 * Adds the clock and the log to the rules model's record format. write() stamps the data with a
 * time text and a date text, parse() reads a record back and logs why one is refused, and
 * stampOf() turns the two texts into numbers again. stampOf() relies on the exact widths and
 * separators of the formats in write(), so these must change together.
 */
#include "game/persistence/SaveRecord.h"

#include "engine/util/Log.h"

namespace Zarnel::SaveRecord {

std::string write(const SaveRecordData& data, const engine::LocalDateTime& now) {
    return writeSaveRecord(data, engine::format(now, "{0:hh:mm:ss tt}"),
                           engine::format(now, "yyyy/MM/dd"));
}

std::string write(const SaveRecordData& data) {
    return write(data, engine::localNow());
}

std::optional<SaveRecordData> parse(std::string_view text) {
    std::string why;
    std::optional<SaveRecordData> data = readSaveRecord(text, &why);
    if (!data) engine::log::error("SaveRecord: refused a malformed game record: " + why);
    return data;
}

namespace {

// Reads `count` decimal digits at `at`; false when they are not all digits.
bool digits(std::string_view s, size_t at, size_t count, int& out) {
    // Checked before the loop, so that no index runs past the end of the text.
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<engine::LocalDateTime> stampOf(const SaveRecordData& data) {
    // "hh:mm:ss tt" and "yyyy/MM/dd", as write() stamps them.
    const std::string_view t = data.time, d = data.date;
    engine::LocalDateTime at;
    if (t.size() != 11 || t[2] != ':' || t[5] != ':' || t[8] != ' ' || d.size() != 10 ||
        d[4] != '/' || d[7] != '/')
        return std::nullopt;
    if (!digits(t, 0, 2, at.hour) || !digits(t, 3, 2, at.minute) || !digits(t, 6, 2, at.second) ||
        !digits(d, 0, 4, at.year) || !digits(d, 5, 2, at.month) || !digits(d, 8, 2, at.day))
        return std::nullopt;
    const std::string_view half = t.substr(9);
    if (at.hour < 1 || at.hour > 12 || (half != "AM" && half != "PM")) return std::nullopt;
    // The remainder turns hour 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
    // 12 and 07 PM gives 7 + 12 = 19.
    at.hour = at.hour % 12 + (half == "PM" ? 12 : 0);
    if (at.minute > 59 || at.second > 59 || at.month < 1 || at.month > 12 || at.day < 1 ||
        at.day > 31)
        return std::nullopt;
    return at;
}

}  // namespace Zarnel::SaveRecord

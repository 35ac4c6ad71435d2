#pragma once
// The shapes of what players send: names as the game's name panel takes them,
// country codes, board names and days.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// 2 to 16 characters of valid UTF-8 (at least two UTF-16 units, as the name
// panel counts, and at most 16 code points, its limit), no control characters.
bool validName(std::string_view name);
// "" or two capital letters (an ISO 3166 alpha-2 code).
bool validCountry(std::string_view country);

// Days since 1970-01-01 of a "YYYY-MM-DD" date, nullopt when it is none.
std::optional<int64_t> dayNumber(std::string_view date);
// "YYYY-MM-DD" of a day number.
std::string dateOf(int64_t day);

// A board: "0".."3" (a mode) or "daily-YYYY-MM-DD".
struct Board {
    std::string name;
    int mode = -1;    // the mode of a mode's board, -1 for a daily one
    int64_t day = 0;  // the day of a daily board
};
std::optional<Board> parseBoard(std::string_view name);

}  // namespace server

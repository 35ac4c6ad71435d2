#pragma once
// The local date and time of the real clock, and its formatting with the
// custom date and time patterns the game's texts use ("yyyy/MM/dd",
// "hh:mm:ss tt", "dd-MM-yyyy_HH:mm:ss"). Formatting follows the invariant
// culture: ":" and "/" as separators, "AM"/"PM" as day-half designators,
// English month and day names. Tests fix "now" with setNowOverride.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The current local date and time, or the override when one is set.
LocalDateTime localNow();
// The current date and time in UTC, or the override when one is set (a fixed "now" stands
// for both clocks).
LocalDateTime utcNow();
// Replaces the clock for every later localNow() and utcNow(); nullopt returns to the real clock.
void setNowOverride(std::optional<LocalDateTime> now);

// Formats with a custom pattern. Tokens: d dd ddd dddd, M MM MMM MMMM,
// y yy yyy yyyy, h hh (12-hour), H HH, m mm, s ss, f ff fff (fractions of a
// second), t tt (A/P, AM/PM); ':' and '/' are the separators; text in single
// or double quotes and a character after '\' are copied as they stand; any
// other character is copied too. A pattern may also be written as one
// composite item, "{0:hh:mm:ss tt}", which formats the same as "hh:mm:ss tt".
std::string format(const LocalDateTime& time, std::string_view pattern);

// Days, with their fraction, from midnight of 1 January of year 1 to this moment.
double dayNumber(const LocalDateTime& time);

}  // namespace engine

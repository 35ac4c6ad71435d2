/*
 * Turns a pattern into text by walking it in runs of equal letters, each run choosing a field and
 * its width, and converts calendar dates to day counts. The current time comes from the system
 * clock unless an override is set, and that one shared override answers both the local and the UTC
 * question. Day names and fractional day numbers rest on the same count of days from 1970, so a
 * change to that arithmetic affects both.
 */
#include "engine/util/DateTime.h"

#include <array>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::optional<LocalDateTime>& nowOverride() {
    static std::optional<LocalDateTime> value;
    return value;
}

constexpr std::array<const char*, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Sunday must stay first, because weekday() returns 0 for Sunday and its result indexes this
// table.
constexpr std::array<const char*, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
long long daysFromCivil(int year, int month, int day) {
    // January and February count as months of the year before, which puts the leap day at the very
    // end of the shifted year.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are moved down first to get the floor;
    // yoe then stays within 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March: for 1 April the month term is (153 * 1 + 2) / 5 = 31, matching March's
    // length.
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int weekday(const LocalDateTime& t) {
    // The remainder is negative before 1970, hence the added 7: 31 December 1969 is day -1, giving
    // (-1 + 7 + 4) % 7 = 3, Wednesday.
    const long long days = daysFromCivil(t.year, t.month, t.day);
    // 1970-01-01 was a Thursday (index 4).
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

// Pads but never truncates, and the sign is not counted as a digit: -5 with two digits becomes
// "-05".
void appendNumber(std::string& out, long long value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

int runLength(std::string_view s, size_t pos) {
    size_t end = pos;
    while (end < s.size() && s[end] == s[pos]) ++end;
    return static_cast<int>(end - pos);
}

}  // namespace

namespace {
LocalDateTime clockNow(bool utc) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm parts{};
    if (utc)
        gmtime_r(&seconds, &parts);
    else
        localtime_r(&seconds, &parts);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return {parts.tm_year + 1900,
            parts.tm_mon + 1,
            parts.tm_mday,
            parts.tm_hour,
            parts.tm_min,
            parts.tm_sec,
            static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}
}  // namespace

LocalDateTime localNow() {
    if (nowOverride()) return *nowOverride();
    return clockNow(false);
}

LocalDateTime utcNow() {
    if (nowOverride()) return *nowOverride();
    return clockNow(true);
}

void setNowOverride(std::optional<LocalDateTime> now) {
    nowOverride() = now;
}

std::string format(const LocalDateTime& t, std::string_view pattern) {
    // Drops three characters in front and one behind, so "{0:HH}" becomes "HH".
    if (pattern.size() >= 4 && pattern.substr(0, 3) == "{0:" && pattern.back() == '}') {
        pattern = pattern.substr(3, pattern.size() - 4);
    }
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const int n = runLength(pattern, i);
        switch (c) {
            case 'd':
                if (n <= 2) {
                    appendNumber(out, t.day, n);
                } else {
                    std::string name = dayNames[weekday(t)];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'M':
                if (n <= 2) {
                    appendNumber(out, t.month, n);
                } else {
                    std::string name = monthNames[(t.month - 1) % 12];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'y':
                appendNumber(out, n <= 2 ? t.year % 100 : t.year, n);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, n > 2 ? 2 : n);
                break;
            case 'H':
                appendNumber(out, t.hour, n > 2 ? 2 : n);
                break;
            case 'm':
                appendNumber(out, t.minute, n > 2 ? 2 : n);
                break;
            case 's':
                appendNumber(out, t.second, n > 2 ? 2 : n);
                break;
            case 'f': {
                // Tenths, hundredths or thousandths; finer digits are zeros.
                const int digits = n > 3 ? 3 : n;
                int value = t.millisecond;
                // Cuts rather than rounds: 259 ms gives "2" for f and "25" for ff. Padding keeps
                // leading zeros, so 45 ms gives "045" for fff.
                for (int k = digits; k < 3; ++k) value /= 10;
                appendNumber(out, value, digits);
                if (n > 3) out.append(n - 3, '0');
                break;
            }
            case 't': {
                const char* designator = t.hour < 12 ? "AM" : "PM";
                out += n == 1 ? std::string(1, designator[0]) : std::string(designator);
                break;
            }
            case '\'':
            case '"': {
                // Quoted literal text, up to the matching quote (or the end).
                size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos) close = pattern.size();
                out += pattern.substr(i + 1, close - i - 1);
                // Steps past the closing quote and skips the shared advance by n, which would
                // swallow pattern text. Without a closing quote, i ends beyond the size and the
                // loop stops.
                i = close + 1;
                continue;
            }
            case '\\':
                // A backslash ending the pattern writes nothing.
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default:
                out += c;
                i += 1;
                continue;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

double dayNumber(const LocalDateTime& t) {
    // 1 January of year 1 lies 719162 days before 1 January 1970.
    const long long days = daysFromCivil(t.year, t.month, t.day) + 719162;
    // Noon gives 0.5, so noon on 1 January of year 1 is 0.5 in all.
    const double fraction =
        (((t.hour * 60.0 + t.minute) * 60.0 + t.second) * 1000.0 + t.millisecond) / 86400000.0;
    return static_cast<double>(days) + fraction;
}

}  // namespace engine

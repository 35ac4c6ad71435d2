/*
 * Checks text that arrives from outside and converts dates to and from day counts, without keeping
 * any state. parseBoard hands the tail of a daily board's name to dayNumber, which refuses
 * impossible dates before daysFromCivil does its unchecked arithmetic. dateOf runs the same
 * arithmetic backwards. Both directions count years from March and shift by 719468 days so that
 * 1970-01-01 is day 0, so the two must change together.
 */
#include "server/Validation.h"

#include <cstdio>

namespace server {

bool validName(std::string_view name) {
    size_t points = 0, units = 0;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        size_t length;
        uint32_t point;
        if (c < 0x80) {
            length = 1, point = c;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, point = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the name is refused before its missing bytes are read.
        if (i + length > name.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto d = static_cast<unsigned char>(name[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which
            // is U+00E9.
            point = (point << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and points past Unicode's last are not UTF-8.
        static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // least is indexed by sequence length. C0 80 decodes to 0 with length 2, below 0x80, so it
        // is refused as overlong.
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        // Refuses both control ranges, U+0000 to U+001F and U+007F to U+009F.
        if (point < 0x20 || (point >= 0x7F && point < 0xA0)) return false;
        i += length;
        ++points;
        units += point >= 0x10000 ? 2 : 1;
    }
    // A single emoji above U+FFFF counts as two units and passes, while a single letter does not.
    // An empty name fails here too.
    return units >= 2 && points <= 16;
}

bool validCountry(std::string_view country) {
    return country.empty() || (country.size() == 2 && country[0] >= 'A' && country[0] <= 'Z' &&
                               country[1] >= 'A' && country[1] <= 'Z');
}

namespace {

// Days from the civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the year's end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down. January of year
    // 0000 becomes year -1 and needs this.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

}  // namespace

std::optional<int64_t> dayNumber(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    // Start and length of the year, month and day digits.
    const size_t at[3][2] = {{0, 4}, {5, 2}, {8, 2}};
    for (int p = 0; p < 3; ++p)
        for (size_t i = at[p][0]; i < at[p][0] + at[p][1]; ++i) {
            if (date[i] < '0' || date[i] > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (date[i] - '0');
        }
    const int y = parts[0], m = parts[1], d = parts[2];
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > lengths[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    return daysFromCivil(y, unsigned(m), unsigned(d));
}

std::string dateOf(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // For day 0, doe is 135080 and yoe 369, so doy is 306; mp is then 10, giving day 1 of month 1,
    // and y becomes 369 + 1600 + 1 = 1970.
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = int64_t(yoe) + era * 400 + (m <= 2);
    char out[32];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    return out;
}

std::optional<Board> parseBoard(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '3')
        return Board{std::string(name), name[0] - '0', 0};
    // substr(0, 6) is valid on shorter names, and a match guarantees the six characters that
    // substr(6) skips.
    if (name.substr(0, 6) == "daily-") {
        if (const auto day = dayNumber(name.substr(6))) return Board{std::string(name), -1, *day};
    }
    return std::nullopt;
}

}  // namespace server

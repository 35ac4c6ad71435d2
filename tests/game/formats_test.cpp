/*
 * Pins the exact text of three formatters: digits grouped in thousands, numbers shortened to K or
 * M, and player names generated from the clock. The number tests walk tables of values and
 * expected strings, with cases on both sides of each change of format and at the limits of int.
 * The name test replaces the current time before each call and must restore the real clock at the
 * end, because the override outlives the test body.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/util/DateTime.h"
#include "game/online/MyUtils.h"

namespace Zarnel {
namespace {

struct FormatCase {
    int value;
    const char* text;
};

// The separator is a dot, despite the name. Negative values come out as plain digits without
// grouping.
TEST(MyUtils, ConvertNumberToStringWithCommas) {
    const FormatCase table[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1005, "1.005"},
        {10001, "10.001"},
        {12050, "12.050"},
        {100100, "100.100"},
        {1000000, "1.000.000"},
        {1234567, "1.234.567"},
        {2000000000, "2.000.000.000"},
        {INT_MAX, "2.147.483.647"},
        {-5, "-5"},
        {-1000, "-1000"},
        {INT_MIN, "-2147483648"},
    };
    for (const FormatCase& c : table) {
        EXPECT_EQ(MyUtils::convertNumberToStringWithCommas(c.value), c.text) << c.value;
    }
}

// Shortening cuts off and never rounds up, so 1999 gives 1K. From 1000000000 on, and below zero,
// the plain digits return.
TEST(MyUtils, ConvertNumberLongToShort) {
    const FormatCase table[] = {
        {3, "3"},
        {999, "999"},
        {1000, "1K"},
        {1999, "1K"},
        {999999, "999K"},
        {1000000, "1M"},
        {999999999, "999M"},
        {1000000000, "1000000000"},
        {-1, "-1"},
        {-5000, "-5000"},
        {INT_MAX, "2147483647"},
    };
    for (const FormatCase& c : table) {
        EXPECT_EQ(MyUtils::ConvertNumberLongToShort(c.value), c.text) << c.value;
    }
}

TEST(MyUtils, GenerateRandomPLayerName) {
    struct Case {
        engine::LocalDateTime now;
        const char* name;
    };
    // Hour, minute, second and millisecond are joined without padding: 1, 23, 4 and 5 give 12345,
    // and midnight gives four single zeros.
    const Case table[] = {
        {{2026, 1, 1, 0, 0, 0, 0}, "Player0000"},
        {{2026, 1, 1, 23, 59, 59, 999}, "Player235959999"},
        {{2026, 1, 1, 1, 23, 4, 5}, "Player12345"},
    };
    for (const Case& c : table) {
        engine::setNowOverride(c.now);
        EXPECT_EQ(MyUtils::GenerateRandomPLayerName(), c.name);
    }
    engine::setNowOverride(std::nullopt);
}

}  // namespace
}  // namespace Zarnel

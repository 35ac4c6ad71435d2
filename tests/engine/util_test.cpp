/*
 * Pins the results of the random, date, JSON and word-reading helpers with plain values, without
 * an engine. Most tests build their own objects and can run in any order; the fixed clock is the
 * exception, being shared state that its test sets and releases again. Tables of cases run through
 * one loop, whose failure messages name the failing row. Exact texts and sequences are compared
 * where stored data or replays depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "engine/util/Words.h"

namespace {

// Random

std::vector<int> draws(engine::Random& r, int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(r.range(min, max));
    return out;
}

TEST(Random, ASeedRepeatsItsSequence) {
    engine::Random a(12345), b(99);
    const auto first = draws(a, 50, 0, 81);
    // Seeding must replace the whole state left by the constructor's 99, so that b gives what a
    // fresh Random(12345) gives.
    b.seed(12345);
    EXPECT_EQ(draws(b, 50, 0, 81), first);
    a.seed(12346);
    EXPECT_NE(draws(a, 50, 0, 81), first) << "a neighbouring seed should give another sequence";
}

TEST(Random, SequenceIsPinnedForScenarioReplays) {
    // Recorded scenarios replay with --seed; changing the mapping breaks them.
    engine::Random r(1);
    EXPECT_EQ(draws(r, 8, 0, 9), (std::vector<int>{5, 6, 0, 0, 0, 6, 2, 0}));
}

TEST(Random, RangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The upper bound is excluded, so {-5, 3} has eight values and {0, 2} has two. The last two
    // rows sit at the ends of int, where careless arithmetic on the bounds would overflow.
    const Case cases[] = {
        {0, 9}, {1, 8}, {-5, 3}, {0, 2}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    engine::Random r(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        // The largest row has nine values, so 2000 draws missing one by chance is out of the
        // question, and the fixed seed makes the result repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min) << "range(" << c.min << ", " << c.max << ")";
            ASSERT_LT(v, c.max) << "range(" << c.min << ", " << c.max << ")";
            seen.insert(v);
        }
        // Both sides are widened before the subtraction so that the span cannot overflow int,
        // whatever row is added.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min)
            << "range(" << c.min << ", " << c.max << ") never produced some values";
    }
}

TEST(Random, EmptyOrReversedRangeGivesMin) {
    engine::Random r(3);
    // No value satisfies min <= v < max here, so min comes back although it is not below max.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, WidestRangeCoversBothSigns) {
    engine::Random r(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1, which does not fit an int. A hundred draws of one sign would show
        // that it had wrapped.
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive) << "the span of the widest range overflowed";
}

TEST(Random, ValueIsInUnitInterval) {
    engine::Random r(11);
    // Each starts at the opposite end, so the first draw replaces both. About 100 of the 10000
    // draws should fall below 0.01 and as many above 0.99, which catches values bunched in the
    // middle.
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

// DateTime

TEST(DateTime, FormatsThePatternsOfTheGame) {
    struct Case {
        // The values are given as year, month, day, hour, minute, second, millisecond.
        engine::LocalDateTime time;
        const char* pattern;
        const char* expected;
    };
    // The "{0:...}" wrapper is accepted and dropped. On the 12-hour clock 21 becomes 09 PM, while
    // hours 0 and 12 both show as 12, with AM and PM. Fractions are cut, not rounded: 987 ms gives
    // 98 for ff and 9 for f, and 7 ms gives 007, 00 and 0. Quotes of either kind and a backslash
    // keep letters literal, as in the h after HH.
    const Case cases[] = {
        {{2026, 12, 20, 21, 41, 7, 0}, "{0:hh:mm:ss tt}", "09:41:07 PM"},
        {{2026, 12, 20, 21, 41, 7, 0}, "yyyy/MM/dd", "2026/12/20"},
        {{2017, 3, 5, 14, 7, 9, 0}, "dd-MM-yyyy_HH:mm:ss", "05-03-2017_14:07:09"},
        {{2026, 1, 2, 3, 4, 5, 0}, "yyyyMMdd-HHmmss", "20260102-030405"},
        {{2026, 1, 2, 0, 5, 9, 0}, "hh:mm:ss tt", "12:05:09 AM"},
        {{2026, 1, 2, 12, 0, 0, 0}, "hh:mm:ss tt", "12:00:00 PM"},
        {{2026, 1, 2, 13, 4, 5, 7}, "d/M/yy h:m:s t fff ff f", "2/1/26 1:4:5 P 007 00 0"},
        {{2026, 1, 2, 13, 4, 5, 987}, "fff ff f", "987 98 9"},
        {{2026, 12, 20, 8, 0, 0, 0}, "ddd dddd MMM MMMM", "Sun Sunday Dec December"},
        {{2024, 2, 29, 8, 0, 0, 0}, "dddd", "Thursday"},
        {{2026, 12, 20, 8, 30, 0, 0}, "'at' HH\\h mm \"yyyy\"", "at 08h 30 yyyy"},
        {{5, 1, 1, 0, 0, 0, 0}, "yyyy", "0005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::format(c.time, c.pattern), c.expected) << "pattern " << c.pattern;
    }
}

TEST(DateTime, DayNumberCountsFromYearOne) {
    EXPECT_DOUBLE_EQ(engine::dayNumber({1, 1, 1, 0, 0, 0, 0}), 0.0);
    // The fraction is the part of the day gone by: noon adds 0.5, and 6:00 below adds 0.25. Both
    // are exact in binary.
    EXPECT_DOUBLE_EQ(engine::dayNumber({1970, 1, 1, 12, 0, 0, 0}), 719162.5);
    EXPECT_DOUBLE_EQ(engine::dayNumber({2026, 12, 20, 6, 0, 0, 0}), 739969.25);
    // The whole part changes exactly at local midnight.
    EXPECT_LT(engine::dayNumber({2024, 2, 28, 23, 59, 59, 999}), 738944.0 + 1);
    // The casts drop the time of day. 2024 is a leap year, so 29 February must get a number of its
    // own.
    EXPECT_EQ(static_cast<long long>(engine::dayNumber({2024, 2, 29, 0, 0, 0, 0})),
              static_cast<long long>(engine::dayNumber({2024, 2, 28, 0, 0, 0, 0})) + 1);
}

TEST(DateTime, NowCanBeFixedAndReleased) {
    const engine::LocalDateTime fixed{2017, 3, 5, 14, 7, 9, 250};
    engine::setNowOverride(fixed);
    EXPECT_EQ(engine::localNow(), fixed);
    // The override outlives this test unless released. The check above is an EXPECT, so this line
    // is reached even when that check fails.
    engine::setNowOverride(std::nullopt);
    const engine::LocalDateTime real = engine::localNow();
    EXPECT_GE(real.year, 2024);
    EXPECT_GE(real.month, 1);
    EXPECT_LE(real.month, 12);
    EXPECT_LE(real.millisecond, 999);
}

}  // namespace

// Json: the structs live in a namespace of their own, as the game's do.
namespace jsontest {

struct Inner {
    int level = 1;
    std::vector<int> marks;
    // Comparing all members lets a test check a whole object at once, including members it did not
    // mean to change.
    bool operator==(const Inner&) const = default;
};
ZG_JSON_FIELDS(Inner, level, marks)

struct Profile {
    std::string name;
    bool isRate = false;
    // Defaults other than zero, here and in Inner::level, reveal a reader that clears members
    // instead of leaving them alone.
    int star = 50;
    double Totaldays = 0;
    float lastScore = 0;
    std::vector<std::string> listInvite;
    Inner inner;
    bool operator==(const Profile&) const = default;
};
ZG_JSON_FIELDS(Profile, name, isRate, star, Totaldays, lastScore, listInvite, inner)

TEST(Json, WritesMembersInDeclarationOrderAndReadsThemBack) {
    Profile p;
    p.name = "Zoë \"Z\"";
    p.isRate = true;
    p.star = -3;
    p.Totaldays = 739969.123456789;
    // As a double this float is 0.10000000149..., yet the text must be 0.1: the shortest one that
    // reads back as the same float.
    p.lastScore = 0.1f;
    p.listInvite = {"b", "a"};
    p.inner = {4, {3, 1}};
    const std::string text = engine::toJson(p);
    EXPECT_EQ(
        text,
        "{\"name\":\"Zoë \\\"Z\\\"\",\"isRate\":true,\"star\":-3,\"Totaldays\":739969.123456789,"
        "\"lastScore\":0.1,\"listInvite\":[\"b\",\"a\"],\"inner\":{\"level\":4,\"marks\":[3,1]}}");

    Profile back;
    ASSERT_TRUE(engine::fromJson(text, back));
    EXPECT_EQ(back, p);
}

TEST(Json, MissingNullAndUnknownMembersKeepTheObjectsValues) {
    Profile p;
    p.name = "kept";
    // The empty inner object names no members, so level stays at 1. The unknown array has to be
    // skipped whole for the members after it to be read.
    ASSERT_TRUE(engine::fromJson(R"({"star":7,"listInvite":null,"extra":[1,2],"inner":{}})", p));
    EXPECT_EQ(p.star, 7);
    EXPECT_EQ(p.name, "kept");
    EXPECT_EQ(p.inner.level, 1);
    EXPECT_TRUE(p.listInvite.empty());
}

TEST(Json, RefusesMalformedTextAndWrongTypesWithoutTouchingTheObject) {
    // The first rows are broken text or have something other than an object at the top. The rest
    // have one member of the wrong type; 1.5 and 99999999999 are numbers but do not fit an int.
    // The last row puts a good name before a bad star, so a reader that stores members as it goes
    // would leave the object half changed.
    const char* inputs[] = {
        "",
        "{",
        "not json",
        "[]",
        "42",
        R"({"star":"50"})",
        R"({"star":1.5})",
        R"({"star":99999999999})",
        R"({"isRate":1})",
        R"({"name":3})",
        R"({"Totaldays":"1"})",
        R"({"listInvite":"a"})",
        R"({"listInvite":["a",2]})",
        R"({"inner":[]})",
        R"({"inner":{"marks":[true]}})",
        R"({"name":"changed","star":"bad"})",
    };
    for (const char* input : inputs) {
        Profile p;
        // Values other than the defaults show a reset to defaults as well as a partial read.
        p.name = "original";
        p.listInvite = {"x"};
        const Profile before = p;
        EXPECT_FALSE(engine::fromJson(input, p)) << "accepted: " << input;
        EXPECT_EQ(p, before) << "changed by: " << input;
    }
}

// Without float to_chars the writer falls back on printf: it must pick the
// same shortest text, or saved records would differ between builds.
TEST(Json, PrintfFallbackWritesTheSameShortestFloatsAsToChars) {
    std::vector<float> values = {
        0.1f,   1.0f / 3,    2.5f,      100.0f, 1e-7f, 3.4028235e38f, 1.17549435e-38f,
        1e-45f, 16777217.0f, 123456.7f, -0.0f,  0.3f};
    // These bit patterns start at 1.0f and take every seventh float above it, 572 in all.
    // Neighbours there differ by about 0.00000012, so many digits are needed to tell them apart.
    for (uint32_t bits = 0x3f800000u; bits < 0x3f800000u + 4000; bits += 7) {
        float f;
        // Copying the bytes keeps the bit pattern; a cast would convert the integer's value
        // instead.
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    for (float v : values) {
        const std::string fallback = engine::jsonFields::shortestFloatByPrintf(v);
        EXPECT_EQ(std::strtof(fallback.c_str(), nullptr), v) << fallback << " does not read back";
        // Reading both texts as doubles ignores spelling, so 1e-07 equals 1e-7, but exposes any
        // difference in the digits, which a float comparison could round away.
        EXPECT_EQ(std::strtod(fallback.c_str(), nullptr),
                  std::strtod(engine::jsonFields::shortestFloat(v).c_str(), nullptr))
            << "printf gave " << fallback << ", to_chars " << engine::jsonFields::shortestFloat(v);
    }
}

}  // namespace jsontest

TEST(Words, ReadsWordsAndWholeNumbersAsTheRunnerCommandsNeedThem) {
    struct Case {
        const char* text;
        bool numbers;  // reads as a float and an int
        float f;
        int i;
    };
    // A word counts as a number only if all of it is used, so "12abc" and "4x" fail. The
    // infinities and NaN are refused although the C parsers accept them, and 2147483648 is one
    // more than an int holds.
    const Case cases[] = {
        {"12.5 7", true, 12.5f, 7},
        {"  -3e2\t+4  ", true, -300, 4},
        {"1 2147483647", true, 1, 2147483647},
        {"1 -2147483648", true, 1, -2147483648},
        {"1 2147483648", false, 0, 0},
        {"12abc 3", false, 0, 0},
        {"3 4x", false, 0, 0},
        {"inf 1", false, 0, 0},
        {"nan 1", false, 0, 0},
        {"1", false, 0, 0},
        {"", false, 0, 0},
        {"- 1", false, 0, 0},
    };
    for (const Case& c : cases) {
        engine::Words w(c.text);
        float f = 0;
        int i = 0;
        EXPECT_EQ(w.read(f, i), c.numbers) << '"' << c.text << '"';
        // After a failed read the outputs are left unchecked, so callers should not rely on them.
        if (c.numbers) {
            EXPECT_EQ(f, c.f) << c.text;
            EXPECT_EQ(i, c.i) << c.text;
        }
    }
}

TEST(Words, AFailedReadEndsTheReadingAndTheRestKeepsItsBlanks) {
    engine::Words w("key  some value\twith tabs\nnext line");
    std::string key;
    ASSERT_TRUE(w.next(key));
    EXPECT_EQ(key, "key");
    // The rest starts right behind the word just read, with both blanks and the tab kept, and
    // stops before the newline.
    EXPECT_EQ(w.rest(), "  some value\twith tabs") << "the rest ends with its line";
    int n = 0;
    // No word in the text is a number, so this read fails wherever it starts, and the failure
    // sticks to the reader.
    EXPECT_FALSE(w.next(n));
    std::string word;
    EXPECT_FALSE(w.next(word)) << "after a failed read nothing more is read";
    EXPECT_FALSE(w.more());

    engine::Words two("on off");
    std::string a, b;
    EXPECT_TRUE(two.read(a, b));
    // Since read succeeds for both texts, more() is what tells exactly two words from two words
    // and a surplus one.
    EXPECT_FALSE(two.more()) << "nothing after the second word";
    engine::Words three("on off extra");
    EXPECT_TRUE(three.read(a, b));
    EXPECT_TRUE(three.more());
}

// The shapes the service accepts: names as the name panel takes them, country
// codes, days and board names, and the token hash.
#include <gtest/gtest.h>

#include "server/Secrets.h"
#include "server/Validation.h"

namespace server {
namespace {

// The cases fix the length at 2 to 16 and show that bytes are not the unit: sixteen two-byte
// letters pass with 32 bytes. One emoji passes the lower bound because it takes two UTF-16 units.
// Control characters and malformed UTF-8 are refused whatever the length.
TEST(Validation, NamesAsTheNamePanelTakesThem) {
    const struct {
        const char* name;
        bool valid;
        const char* why;
    } cases[] = {
        {"Ana", true, "plain"},
        {"  ", true, "two blanks are two characters"},
        {"A", false, "one character"},
        {"", false, "empty"},
        {"\xF0\x9F\x98\x80", true, "one emoji is two UTF-16 units"},
        {"Nguy\xE1\xBB\x85n V\xC4\x83n An", true, "Vietnamese, 13 characters"},
        {"abcdefghijklmnop", true, "16 characters"},
        {"abcdefghijklmnopq", false, "17 characters"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         true, "16 two-byte characters"},
        {"Ana\nBob", false, "a line break"},
        {"Ana\x7f", false, "DEL"},
        {"Ana\xC2\x85", false, "a C1 control"},
        {"Ana\xC3", false, "cut UTF-8"},
        {"Ana\xC0\xAF", false, "overlong UTF-8"},
        {"Ana\xED\xA0\x80", false, "a surrogate"},
        {"<b>Ana</b>", true, "markup is stored as given and drawn as text"},
    };
    for (const auto& c : cases) EXPECT_EQ(validName(c.name), c.valid) << c.why;
}

// A country is empty or two capital letters.
TEST(Validation, CountriesDaysAndBoards) {
    for (const char* ok : {"", "VN", "DE"}) EXPECT_TRUE(validCountry(ok)) << ok;
    for (const char* bad : {"vn", "V", "VNM", "V1"}) EXPECT_FALSE(validCountry(bad)) << bad;

    // Day 0 is a real day and must stay distinct from a refused date, which comes back as an empty
    // optional.
    EXPECT_EQ(dayNumber("1970-01-01"), 0);
    EXPECT_EQ(dayNumber("2027-01-02"), 20820);
    EXPECT_EQ(dateOf(20820), "2027-01-02");
    // 2028 is a leap year and 2027 is not, so 29 February is accepted here and refused in the list
    // below.
    EXPECT_EQ(dateOf(*dayNumber("2028-02-29")), "2028-02-29");
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "2027-01-00", "2027/01/02"})
        EXPECT_FALSE(dayNumber(bad)) << bad;

    // Modes end at 3. "01" is refused, so a mode's board has just one spelling.
    EXPECT_EQ(parseBoard("3")->mode, 3);
    EXPECT_EQ(parseBoard("daily-2027-01-02")->day, 20820);
    for (const char* bad : {"4", "-1", "01", "daily-2027-02-30", "daily-", ""})
        EXPECT_FALSE(parseBoard(bad)) << bad;
}

// The digests are the well-known SHA-256 results for these inputs, in lower-case hex.
TEST(Secrets, Sha256AndTokens) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string a = newToken(), b = newToken();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b) << "tokens must be random";
    EXPECT_EQ(newPlayerId().size(), 16u);
    EXPECT_TRUE(sameSecret(a, a));
    EXPECT_FALSE(sameSecret(a, b));
    // Secrets of different lengths, here 64 and 63 characters, must compare as unequal.
    EXPECT_FALSE(sameSecret(a, a.substr(1)));
}

}  // namespace
}  // namespace server

#pragma once
// The game's number formats and its default player name. Pure functions: the
// name depends on the local clock only, a shown number on the language.
#include <cstdint>
#include <string>

namespace Zarnel {

class MyUtils {
public:
    // Groups of three digits joined by "." (1234567 -> "1.234.567"); numbers
    // below 1000, negatives included, are written plain.
    static std::string convertNumberToStringWithCommas(int value);
    // A number as the player reads it in the current language: groups of
    // three digits joined by the language's separator (the text "Number_Group":
    // "," in English, a narrow no-break space in French, "." in German);
    // numbers below 1000 in size are written plain.
    static std::string formatNumber(int64_t value);
    // 1000..999999 -> "{n}K", 1000000..999999999 -> "{n}M" (the fraction
    // dropped); anything else plain.
    static std::string ConvertNumberLongToShort(int value);
    // "Player" and the local hour, minute, second and millisecond, each without
    // leading zeros.
    static std::string GenerateRandomPLayerName();
};

}  // namespace Zarnel

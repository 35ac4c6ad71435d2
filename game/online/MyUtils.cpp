/*
 * Turns numbers into display text, with fixed or language-dependent grouping or a K/M short form,
 * and builds a default player name from the clock.
 */
#include "game/online/MyUtils.h"

#include "engine/util/DateTime.h"
#include "game/localisation/NumberFormat.h"

namespace Zarnel {

std::string MyUtils::convertNumberToStringWithCommas(int value) {
    if (value < 1000) return std::to_string(value);
    // Groups of three from the right: the leftmost without leading zeros, the
    // others always three digits wide.
    const std::string digits = std::to_string(value);
    // 1234567 has 7 digits, so the lead is "1" and the loop adds "234" and "567"; 123456 leaves no
    // remainder and leads with "123".
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    std::string text = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        text += '.';
        text.append(digits, i, 3);
    }
    return text;
}

std::string MyUtils::formatNumber(int64_t value) {
    return groupedNumber(value);
}

std::string MyUtils::ConvertNumberLongToShort(int value) {
    if (value >= 1000 && value <= 999999) return std::to_string(value / 1000) + "K";
    if (value >= 1000000 && value <= 999999999) return std::to_string(value / 1000000) + "M";
    return std::to_string(value);
}

std::string MyUtils::GenerateRandomPLayerName() {
    // One clock reading serves all four parts: 9:05:07.042 gives "Player95742".
    const engine::LocalDateTime now = engine::localNow();
    return "Player" + std::to_string(now.hour) + std::to_string(now.minute) +
           std::to_string(now.second) + std::to_string(now.millisecond);
}

}  // namespace Zarnel

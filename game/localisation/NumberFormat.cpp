#include "game/localisation/NumberFormat.h"

#include <string_view>

#include "game/localisation/ResourceManager.h"

namespace Zarnel {

std::string groupedNumber(int64_t value) {
    static constexpr std::string_view kGroupId = "Number_Group";
    const std::string& table = ResourceManager::getText(kGroupId);
    // A table without the text answers with the id: English's comma then.
    const std::string separator = table == kGroupId ? std::string(",") : table;
    // The magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        text += separator;
        text.append(digits, i, 3);
    }
    return text;
}

}  // namespace Zarnel

#include "game/localisation/NumberFormat.h"

#include <string_view>

#include "game/localisation/ResourceManager.h"

namespace Zarnel {

std::string groupedNumber(int value) {
    static constexpr std::string_view kGroupId = "Number_Group";
    const std::string& table = ResourceManager::getText(kGroupId);
    // A table without the text answers with the id: English's comma then.
    const std::string separator = table == kGroupId ? std::string(",") : table;
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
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

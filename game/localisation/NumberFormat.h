#pragma once
// Whole numbers as the current language writes them: groups of three digits joined by the
// language's separator (the text "Number_Group": "," in English, a no-break space in French).
#include <cstdint>
#include <string>

namespace Zarnel {

std::string groupedNumber(int64_t value);

}  // namespace Zarnel

#include "engine/platform/Locale.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string regionOfLocale(const std::string& locale) {
    // The encoding and modifier go first; the parts are split by '_' or '-'.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    size_t start = 0;
    bool first = true;
    while (start <= name.size()) {
        size_t end = name.find_first_of("_-", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        // The first part is the language; a region is two letters after it.
        if (!first && part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
            std::isalpha(static_cast<unsigned char>(part[1]))) {
            std::string out;
            for (char c : part) out += char(std::toupper(static_cast<unsigned char>(c)));
            return out;
        }
        first = false;
        start = end + 1;
    }
    return "";
}

std::string environmentRegion() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return regionOfLocale(value);
    }
    return "";
}

}  // namespace engine

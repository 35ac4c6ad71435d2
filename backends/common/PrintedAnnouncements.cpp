/*
 * Flattens a copy of each text to one line and flushes it before returning.
 */
#include "backends/common/PrintedAnnouncements.h"

#include <algorithm>

namespace engine {

void PrintedAnnouncements::announce(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Characters are replaced one for one, so "\r\n" leaves two spaces.
    std::replace(line.begin(), line.end(), '\r', ' ');
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

}  // namespace engine

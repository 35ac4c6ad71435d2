/*
 * A file that is there wins; only a missing sound clip gets the empty answer.
 */
#include "backends/web/WebResources.h"

namespace engine::web {

std::optional<Bytes> WebResourceLoader::read(const std::string& name) {
    std::optional<Bytes> bytes = files_.read(name);
    if (bytes) return bytes;
    // The prefix and suffix take 7 + 4 = 11 characters, so "sounds/.wav" is refused.
    bool clip = name.rfind("sounds/", 0) == 0 && name.size() > 11 &&
                name.compare(name.size() - 4, 4, ".wav") == 0 && isResourceName(name);
    if (clip) return Bytes{};
    return std::nullopt;
}

}  // namespace engine::web

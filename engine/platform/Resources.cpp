/*
 * Checks resource names and forwards reads to the current engine's loader. The read functions do
 * not check the name themselves; that is left to the loader, and an empty optional passes through
 * unchanged.
 */
#include "engine/platform/Resources.h"

#include "engine/scene/Engine.h"

namespace engine {

bool isResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second pass starts at 2, finds an empty
    // part and refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<Bytes> readResource(const std::string& name) {
    if (!Engine::exists()) return std::nullopt;
    ResourceLoader* loader = Engine::current().resources();
    if (!loader) return std::nullopt;
    return loader->read(name);
}

std::optional<std::string> readTextResource(const std::string& name) {
    std::optional<Bytes> bytes = readResource(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine

#pragma once
// The resource seam: the game's data (the text table, sound clips, fonts) is
// read by name as bytes from wherever the app keeps it (a folder beside the
// executable on the desktop, a packed file in a browser). A name is relative
// and '/'-separated, such as "GameText.tsv", "sounds/MOVE1.wav" or
// "fonts/DejaVuSans.ttf"; names that could leave the assets are refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // The whole resource; nothing when it is missing, unreadable or the name is
    // not a resource name.
    virtual std::optional<Bytes> read(const std::string& name) = 0;
};

// Relative, '/'-separated, no empty, "." or ".." parts, no backslash or NUL.
bool isResourceName(std::string_view name);

// Through the current engine's loader: nothing without an engine or a loader.
std::optional<Bytes> readResource(const std::string& name);
std::optional<std::string> readTextResource(const std::string& name);

}  // namespace engine

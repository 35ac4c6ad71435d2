#pragma once
// The localised texts of the shell's widgets, which sit below the text table:
// the text manager offers its lookup here when it is created. Without one a
// text id reads as itself, as the table reads an id it lacks.
#include <string>
#include <string_view>

namespace Zarnel {

inline const std::string& (*shellTextLookup)(std::string_view id) = nullptr;

inline std::string shellText(std::string_view id) {
    return shellTextLookup ? shellTextLookup(id) : std::string(id);
}

}  // namespace Zarnel

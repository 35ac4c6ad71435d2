#pragma once
// The game's sound effects. The name of each value is also the name of its
// clip resource (sounds/<name>.wav); TOTAL only counts them and has no clip.
#include <array>

namespace Zarnel {

enum class SFX {
    MOVE1,
    LINE1,
    ERROR,
    CHOOSEGEM,
    UNCHOOSEGEM,
    UNDO,
    LOSE,
    NOTIFY,
    btn_click,
    TOTAL,
};

constexpr int SFX_COUNT = static_cast<int>(SFX::TOTAL) + 1;  // TOTAL included

inline constexpr const char* sfxName(SFX id) {
    constexpr std::array<const char*, SFX_COUNT> names{
        "MOVE1", "LINE1", "ERROR",  "CHOOSEGEM", "UNCHOOSEGEM",
        "UNDO",  "LOSE",  "NOTIFY", "btn_click", "TOTAL",
    };
    const int i = static_cast<int>(id);
    return i >= 0 && i < SFX_COUNT ? names[i] : "";
}

}  // namespace Zarnel

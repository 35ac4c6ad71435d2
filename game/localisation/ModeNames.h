#pragma once
// The display name of a game mode in the current language.
#include <string>

namespace Zarnel {

// The text of "Level_0".."Level_3" for modes 0..3; "" for any other mode.
std::string modeDisplayName(int mode);

}  // namespace Zarnel

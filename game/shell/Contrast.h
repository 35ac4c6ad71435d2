#pragma once
// Whether the screens are drawn in high contrast: the stored choice when there
// is one ("moreContrast", 1 or 0), else the system's wish
// (Platform::prefersMoreContrast). The artwork is drawn once, when a scene is
// built, so a change shows from the next start.
namespace Zarnel {

constexpr const char* KEY_MORE_CONTRAST = "moreContrast";

bool moreContrast();

}  // namespace Zarnel

/*
 * Holds two independent drawing switches, both off at start; gem painting reads them per pixel
 * without locking, so never change them mid-drawing.
 */
#include "content/art/Art.h"

namespace Zarnel::art {

namespace {
bool g_highContrast = false;
bool g_dayTheme = false;
}  // namespace

void setHighContrast(bool on) {
    g_highContrast = on;
}

bool highContrast() {
    return g_highContrast;
}

void setDayTheme(bool on) {
    g_dayTheme = on;
}

bool dayTheme() {
    return g_dayTheme;
}

}  // namespace Zarnel::art

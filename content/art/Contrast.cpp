#include "content/art/Art.h"

namespace Zarnel::art {

namespace {
bool g_highContrast = false;
}

void setHighContrast(bool on) {
    g_highContrast = on;
}

bool highContrast() {
    return g_highContrast;
}

}  // namespace Zarnel::art

// Prints the table of docs/colour-vision.md: CIEDE2000 between every pair of
// the seven colours of play, as seen normally and under each simulated
// colour-vision deficiency; "(symbols)" marks the pairs that rely on their
// symbols. Run it after a change of the palette and paste its output there:
//   build/<dir>/colour_table
#include <cstdio>

#include "tools/ColourVision.h"

int main() {
    using namespace Zarnel::colourVision;
    std::printf("| pair | normal | protanopia | deuteranopia | tritanopia |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int a = 1; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b) {
            std::printf("| %s / %s |", kNames[a - 1], kNames[b - 1]);
            for (const Vision& v : kVisions)
                std::printf(" %.1f%s |", distance(v, a, b),
                            reliesOnSymbols(v.name, a, b) ? " (symbols)" : "");
            std::printf("\n");
        }
    return 0;
}

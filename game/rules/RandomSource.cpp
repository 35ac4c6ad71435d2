#include "game/rules/RandomSource.h"

namespace Zarnel {

uint64_t SeededRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Draws below 2^64 mod span would make the low results more likely; skip them.
    const uint64_t skip = (0 - span) % span;
    uint64_t draw = next();
    while (draw < skip) draw = next();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

}  // namespace Zarnel

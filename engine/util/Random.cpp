#include "engine/util/Random.h"

#include <unistd.h>

#include <chrono>

namespace engine {

void Random::seed(uint64_t value) {
    seed_ = value;
    engine_.seed(value);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Draws below 2^64 mod span would make the low results more likely; skip them.
    const uint64_t skip = (0 - span) % span;
    uint64_t draw = engine_();
    while (draw < skip) draw = engine_();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::value() {
    // The top 24 bits fill a float's mantissa exactly, so 1.0 is never reached.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

namespace {
// The system's entropy (getentropy: no exceptions and no locale machinery, unlike
// std::random_device, which would weigh on the browser build), mixed with the clock in case it
// fails.
uint64_t entropy() {
    uint64_t bits = 0;
    if (getentropy(&bits, sizeof bits) != 0) bits = 0;
    return bits ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

Random& random() {
    static Random source(entropy());
    return source;
}

Random& presentationRandom() {
    static Random source(entropy());
    return source;
}

void seedAll(uint64_t value) {
    random().seed(value);
    presentationRandom().seed(value ^ 0x9E3779B97F4A7C15ull);
}

}  // namespace engine

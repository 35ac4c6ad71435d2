#include "engine/util/Random.h"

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
uint64_t entropy() {
    std::random_device device;
    const uint64_t high = device();
    const uint64_t low = device();
    // The clock too, for a platform whose random_device is a fixed sequence.
    return ((high << 32) | low) ^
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

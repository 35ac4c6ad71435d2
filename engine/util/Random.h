#pragma once
// The game's source of randomness. One process-wide instance, seeded from the
// clock at start-up or with a fixed number (--seed) so that a run can be
// repeated exactly. The mapping from the generator's bits to numbers is our
// own, so a seed gives the same sequence with every standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { this->seed(seed); }

    // Restarts the sequence; the same seed always gives the same numbers.
    void seed(uint64_t value);
    uint64_t seedValue() const { return seed_; }

    // Uniform integer in [min, max); returns min when max <= min.
    int range(int min, int max);
    // Uniform float in [0, 1).
    float value();

private:
    std::mt19937_64 engine_;
    uint64_t seed_ = 0;
};

// The process-wide source, seeded from the clock until seed() is called.
Random& random();

}  // namespace engine

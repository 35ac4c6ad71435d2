#pragma once
// The game's sources of randomness, each process-wide: random() is the
// process's own source, seeded from the system's entropy at start-up or with
// a fixed number (--seed) so that a run can be repeated exactly; the game
// takes each new game's seed from it. presentationRandom() serves everything
// that decides no board (idle motion, sound channels, effects), so drawing
// from it never changes a game. The mapping from the generator's bits to
// numbers is our own, so a seed gives the same sequence with every standard
// library.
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
    // 32 uniform bits (a new game's seed).
    uint32_t word() { return static_cast<uint32_t>(engine_() >> 32); }

private:
    std::mt19937_64 engine_;
    uint64_t seed_ = 0;
};

// The process-wide source, seeded from the system's entropy until seed() is called.
Random& random();
// The presentation's source, seeded like random() (seedAll gives both their fixed seeds).
Random& presentationRandom();
// Seeds both sources from one number: the same --seed repeats the whole run.
void seedAll(uint64_t value);

}  // namespace engine

#pragma once
// Where the rules draw their random numbers from. The play scene hands in the
// process-wide engine source, so a seeded run draws exactly the numbers it
// always drew; the bot and the tests use SeededRandom, which needs nothing
// but the standard library.
#include <cstdint>

namespace Zarnel {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [min, max); min when max <= min.
    virtual int range(int min, int max) = 0;
};

// A small seeded generator (splitmix64): the same seed gives the same numbers
// on every platform and standard library.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 0) : state_(seed) {}
    void seed(uint64_t value) { state_ = value; }
    int range(int min, int max) override;

private:
    uint64_t next();
    uint64_t state_;
};

}  // namespace Zarnel

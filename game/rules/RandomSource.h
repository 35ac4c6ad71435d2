#pragma once
// Where the rules draw their random numbers from: the rules model owns a
// SeededRandom started by each game's seed; the bot and the tests may hand in
// a source of their own. Needs nothing but the standard library.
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
    // The whole state: seed(state()) continues the same sequence.
    uint64_t state() const { return state_; }
    int range(int min, int max) override;

private:
    uint64_t next();
    uint64_t state_;
};

}  // namespace Zarnel

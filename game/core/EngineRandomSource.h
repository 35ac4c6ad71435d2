#pragma once
// The rules model's random numbers taken from the process-wide engine source,
// so that a seeded run draws the same numbers in the same order as the idle
// animation and every other user of that source.
#include "engine/util/Random.h"
#include "game/rules/RandomSource.h"

namespace Zarnel {

class EngineRandomSource final : public RandomSource {
public:
    int range(int min, int max) override { return engine::random().range(min, max); }
};

}  // namespace Zarnel

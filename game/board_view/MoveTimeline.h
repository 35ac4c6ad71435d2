#pragma once
// The one schedule of a gem's travel: its straight legs, when each begins and
// how long it runs, and where the gem is at any moment of it. The play scene's
// turn waits for this travel and the gem view draws it, both from the same
// timeline, so the picture cannot run behind or ahead of the board.
//
// The legs: straight stretches of the path run as one leg at `oneTile` a cell;
// the last two points of a path always form legs of their own, the last one
// taking `end` with an ease-out. A travel over k points therefore lasts
// oneTile x (k - 1) + end.
#include <vector>

#include "engine/util/Math.h"
#include "game/board_view/BoardViewHost.h"

namespace Zarnel {

class MoveTimeline {
public:
    struct Leg {
        engine::Vec2 from, to;
        int endIndex = 0;  // index in the path of the point the leg ends on
        int cells = 1;     // points of the path the leg covers
        float startsAt = 0;
        float seconds = 0;
        bool last = false;
    };

    MoveTimeline() = default;
    // A travel from `start` (the gem's own place) through `path`, the first
    // point being the first after `start` and the last the destination.
    MoveTimeline(engine::Vec2 start, std::vector<engine::Vec2> path,
                 BoardViewHost::TravelTimes times);

    const std::vector<engine::Vec2>& path() const { return path_; }
    const std::vector<Leg>& legs() const { return legs_; }
    bool empty() const { return legs_.empty(); }
    // The whole travel, in seconds.
    float seconds() const { return seconds_; }
    // The leg under way `t` seconds after the start (the last one from its start on).
    int legAt(double t) const;
    // Where the gem is `t` seconds after the start: exactly on the destination from seconds() on.
    engine::Vec2 positionAt(double t) const;

private:
    std::vector<engine::Vec2> path_;
    std::vector<Leg> legs_;
    float seconds_ = 0;
};

}  // namespace Zarnel

/*
 * Cuts a path into legs once, in the constructor, and afterwards only answers questions about
 * time. Each leg stores its start time, so legAt can find the leg for a moment and positionAt can
 * interpolate inside it without keeping any state between calls.
 */
#include "game/board_view/MoveTimeline.h"

#include <utility>

#include "engine/tween/ValueTween.h"

namespace Zarnel {

MoveTimeline::MoveTimeline(engine::Vec2 start, std::vector<engine::Vec2> path,
                           BoardViewHost::TravelTimes times)
    : path_(std::move(path)) {
    const int count = static_cast<int>(path_.size());
    int index = 0, cellsBefore = 0;
    engine::Vec2 from = start;
    // A leg goes on along a straight stretch through the point it started from; it
    // never takes one of the last two points.
    while (index < count) {
        engine::Vec2 target = path_[index];
        int cells = 1;
        // For five points in a row the first leg takes three, then come two legs of one; they
        // start at 0, 3 and 4 times oneTile. The count is signed because count - 2 is negative for
        // a single point.
        while (index + 1 < count - 2) {
            const engine::Vec2 q = path_[index + 1];
            const bool sameX = q.x == target.x && from.x == target.x;
            const bool sameY = q.y == target.y && from.y == target.y;
            if (!sameX && !sameY) break;
            ++index;
            target = q;
            ++cells;
        }
        Leg leg;
        leg.from = from;
        leg.to = target;
        leg.endIndex = index;
        leg.cells = cells;
        leg.last = index >= count - 1;
        // Counted in cells, so that the whole lasts exactly oneTile x (k - 1) + end.
        leg.startsAt = times.oneTile * static_cast<float>(cellsBefore);
        leg.seconds = leg.last ? times.end : times.oneTile * static_cast<float>(cells);
        legs_.push_back(leg);
        cellsBefore += cells;
        from = target;
        ++index;
    }
    if (!legs_.empty()) seconds_ = legs_.back().startsAt + legs_.back().seconds;
}

// A moment on a boundary belongs to the later leg. With no legs the result is still 0, so check
// empty() before indexing.
int MoveTimeline::legAt(double t) const {
    int leg = 0;
    while (leg + 1 < static_cast<int>(legs_.size()) && t >= legs_[leg + 1].startsAt) ++leg;
    return leg;
}

engine::Vec2 MoveTimeline::positionAt(double t) const {
    if (legs_.empty()) return {};
    if (t >= seconds_) return legs_.back().to;
    const Leg& leg = legs_[legAt(t)];
    // Avoids a division by zero when the travel times are zero.
    if (leg.seconds <= 0) return leg.to;
    const float f = static_cast<float>((t - leg.startsAt) / leg.seconds);
    if (f >= 1) return leg.to;
    const float eased = engine::applyEase(leg.last ? engine::Ease::OutExpo : engine::Ease::Linear,
                                          f < 0 ? 0.0f : f);
    return engine::lerp(leg.from, leg.to, eased);
}

}  // namespace Zarnel

/*
 * Passes each event to the next sink, if there is one, and keeps the newest in a queue until
 * take() empties it.
 */
#include "backends/headless/RecordingAnalytics.h"

#include <iterator>

namespace engine {

RecordingAnalytics::RecordingAnalytics(size_t capacity, AnalyticsSink* next)
    : capacity_(capacity), next_(next) {}

void RecordingAnalytics::send(const AnalyticsEvent& event) {
    if (next_) next_->send(event);
    // Without this case a capacity of 0 would reach pop_front() on an empty deque.
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    if (events_.size() == capacity_) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back(event);
}

std::vector<AnalyticsEvent> RecordingAnalytics::take() {
    std::vector<AnalyticsEvent> out(std::make_move_iterator(events_.begin()),
                                    std::make_move_iterator(events_.end()));
    events_.clear();
    return out;
}

}  // namespace engine

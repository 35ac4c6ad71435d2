#pragma once
// An analytics sink that keeps the events it is sent until they are taken, so
// the scenario runner and the tests can see what the game reported. It keeps
// at most `capacity` events (the oldest go first) and may pass each event on
// to another sink, such as the file the desktop writes.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

class RecordingAnalytics : public AnalyticsSink {
public:
    static constexpr size_t kDefaultCapacity = 4096;
    explicit RecordingAnalytics(size_t capacity = kDefaultCapacity, AnalyticsSink* next = nullptr);

    void send(const AnalyticsEvent& event) override;
    // The events kept since the last call, oldest first.
    std::vector<AnalyticsEvent> take();
    // How many events were dropped to stay within the capacity.
    size_t dropped() const { return dropped_; }

private:
    size_t capacity_;
    AnalyticsSink* next_;
    std::deque<AnalyticsEvent> events_;
    size_t dropped_ = 0;
};

}  // namespace engine

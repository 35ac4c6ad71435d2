#pragma once
// The analytics seam. The game reports player actions as named events with
// typed parameters in a fixed order; the app decides where they go (a file on
// the desktop, a bounded recording in tests and the scenario runner). Nothing
// in the engine sends anything over a network.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;  // in the order added

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Takes one event. Never fails as far as the caller can tell: a sink that
    // cannot store an event reports it in the log.
    virtual void send(const AnalyticsEvent& event) = 0;
};

// The event as one line of JSON, {"name": ..., "params": {...}}, parameters with
// their JSON types in their order; text that is not UTF-8 is replaced, not rejected.
std::string analyticsJson(const AnalyticsEvent& event);

}  // namespace engine

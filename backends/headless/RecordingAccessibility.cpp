/*
 * Announcements and actions gather in separate queues; taking from one hands over its contents,
 * oldest first, and leaves it empty, so nothing is delivered twice.
 */
#include "backends/headless/RecordingAccessibility.h"

#include <utility>

namespace engine {

void RecordingAccessibility::announce(const std::string& text) {
    if (said_.size() >= kCapacity) said_.pop_front();
    said_.push_back(text);
}

std::vector<std::string> RecordingAccessibility::take() {
    std::vector<std::string> out(said_.begin(), said_.end());
    said_.clear();
    return out;
}

std::vector<AccessibleAction> RecordingAccessibility::takeActions() {
    return std::exchange(actions_, {});
}

}  // namespace engine

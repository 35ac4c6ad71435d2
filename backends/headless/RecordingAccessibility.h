#pragma once
// Assistive technology for tests and the scenario runner: it keeps what the
// game announced (a bounded recording, oldest dropped first) and its last
// description of the screen, and passes on actions a test asks for.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Accessibility.h"

namespace engine {

class RecordingAccessibility : public Accessibility {
public:
    static constexpr size_t kCapacity = 4096;

    void announce(const std::string& text) override;
    void describe(const AccessibleScreen& screen) override { screen_ = screen; }
    std::vector<AccessibleAction> takeActions() override;

    // The announcements since the last call, oldest first.
    std::vector<std::string> take();
    const AccessibleScreen& screen() const { return screen_; }
    void act(AccessibleAction action) { actions_.push_back(action); }

private:
    std::deque<std::string> said_;
    AccessibleScreen screen_;
    std::vector<AccessibleAction> actions_;
};

}  // namespace engine

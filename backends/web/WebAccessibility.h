#pragma once
// The page's mirror for screen readers: the description becomes real DOM (a
// grid of cells, status texts, the open panel's buttons) and announcements a
// polite live region, both drawn by backends/web/a11y.js; what the player does
// there (focusing or pressing a cell or a button) comes back as actions. It
// records as the headless one does, for the page's command hook.
#include <vector>

#include "backends/headless/RecordingAccessibility.h"

namespace engine::web {

class WebAccessibility : public RecordingAccessibility {
public:
    WebAccessibility();
    ~WebAccessibility() override;
    WebAccessibility(const WebAccessibility&) = delete;
    WebAccessibility& operator=(const WebAccessibility&) = delete;

    void announce(const std::string& text) override;
    void describe(const AccessibleScreen& screen) override;

    // The one instance the page's exported function feeds (null when there is none).
    static WebAccessibility* current();
};

}  // namespace engine::web

#pragma once
// Input from the page: its pointer, key, text and resize listeners call the
// exported zg_* functions, which queue engine events here until the next
// frame takes them. Every pointer keeps its own id, so two fingers press two
// things.
#include <functional>
#include <vector>

#include "engine/platform/Events.h"

namespace engine::web {

class WebInput {
public:
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void push(InputEvent event) {
        queue_.push_back(std::move(event));
        if (onQueued) onQueued();
    }
    // Everything queued, in order.
    void take(std::vector<InputEvent>& out);

    // Called after a press, a release or a key has been queued: the page runs
    // a frame at once, inside the browser's event, so that what the tap does
    // (open a link, focus the text field) counts as the player's gesture, and
    // a quick tap's press and release still land in frames of their own.
    std::function<void()> onGesture;
    // Called whenever an event is queued: the page's frames, which may be
    // resting, come at the display's rate again.
    std::function<void()> onQueued;

    // The one instance the exported functions feed (null when there is none).
    static WebInput* current();

private:
    std::vector<InputEvent> queue_;
};

}  // namespace engine::web

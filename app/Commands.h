#pragma once
// The scenario runner's commands that look into the running game or give it
// input (find, tap, key, type, prefs, sounds, events, board, ...), each
// answered by one JSON object. Shared by the headless runner, which advances
// fixed steps around them, and the browser page, where time passes by itself.
// See docs/scenario-runner.md for the commands and their replies.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/headless/RecordingAccessibility.h"
#include "backends/headless/RecordingAudio.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Events.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
class Engine;
}

namespace app {

// What the commands act on.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // The running game; null until it has started.
    virtual engine::Engine* engine() = 0;
    virtual engine::PrefStore& prefs() = 0;
    // The sound starts and analytics events since the last call, oldest first.
    virtual std::vector<engine::PlayedSound> takeSounds() = 0;
    virtual std::vector<engine::AnalyticsEvent> takeEvents() = 0;
    // What the game announced and last described for assistive technology; null where
    // nothing records it.
    virtual engine::RecordingAccessibility* access() = 0;
    // Input at screen pixels: "press", "move", "release" or "tap" (a press, then a release
    // one frame later). Headless, the frames are stepped before this returns.
    virtual void pointer(const std::string& kind, float x, float y) = 0;
    // A key or typed text, followed by one frame.
    virtual void input(engine::InputEvent event) = 0;
    // Lets that many frames pass; the page, whose frames come by themselves, ignores it.
    virtual void step(int frames) = 0;
};

enum class CommandReply { NotMine, Done, Failed };

// Runs `cmd` with the rest of its line. Done: `out` holds the reply. Failed: `error` says why.
// NotMine: not one of these commands.
CommandReply runCommand(CommandTarget& target, const std::string& cmd, const std::string& rest,
                        nlohmann::ordered_json& out, std::string& error);

// The commands of assistive technology: announcements, mirror, mirror-act (AccessCommands.cpp).
CommandReply runAccessCommand(CommandTarget& target, const std::string& cmd,
                              const std::string& rest, nlohmann::ordered_json& out,
                              std::string& error);

// The reply as its one output line.
std::string replyLine(const nlohmann::ordered_json& reply);

}  // namespace app

#pragma once
// The analytics events of the game: one operation per reported player
// action, each with its exact event name and typed parameters. There is no
// analytics service: the sink writes one JSON line per event to
// "analytics.jsonl" in the data folder and an information log line, and keeps
// the events in memory for the tools that read them (the scenario runner).
// Nothing is ever sent over the network.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Zarnel {

using AnalyticsValue = std::variant<std::string, int, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;  // in the order added

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
};

class AnalyticsEvents {
public:
    static void StartGame();
    // mode: "Kid", "Relax", "Normal" or "Hard".
    static void NewGame(const std::string& mode);
    static void SaveGame(int slot);
    static void LoadGame(int slot);
    static void Undo();
    static void LoginFB(bool result);
    static void SharePhotoFB(bool result, const std::string& content);
    static void OpenLeaderBoard();
    static void OpenFanpage();

    // The mode parameter of NewGame for a game mode 0..3 ("" outside).
    static std::string modeName(int mode);

    // The sink: every event goes through here.
    static void send(const std::string& name, AnalyticsParams params);
    // One event as a JSON object {"name": ..., "params": {...}}.
    static std::string toJson(const AnalyticsEvent& event);
    // The events sent since the last call, oldest first.
    static std::vector<AnalyticsEvent> takeSent();
};

}  // namespace Zarnel

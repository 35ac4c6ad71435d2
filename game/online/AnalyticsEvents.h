#pragma once
// The analytics events of the game: one operation per reported player
// action, each with its exact event name and typed parameters. The events go
// to the engine's analytics sink, which the app chooses (a file in the data
// folder on the desktop, a recording in the runner and the tests), and as a
// detail line to the log file. Nothing is ever sent over the network.
#include <string>

#include "engine/platform/Analytics.h"

namespace Zarnel {

using AnalyticsValue = engine::AnalyticsValue;
using AnalyticsParams = engine::AnalyticsParams;  // in the order added
using AnalyticsEvent = engine::AnalyticsEvent;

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

    // Every event goes through here; without a running engine or a sink it goes nowhere.
    static void send(const std::string& name, AnalyticsParams params);
    // One event as a JSON object {"name": ..., "params": {...}}.
    static std::string toJson(const AnalyticsEvent& event);
};

}  // namespace Zarnel

/*
 * Turns each reported action into an event name with parameters and passes it to send(). There the
 * event is written to the log as JSON and then handed to the engine's sink if one is set.
 */
#include "game/online/AnalyticsEvents.h"

#include "engine/scene/Engine.h"
#include "engine/util/Log.h"

namespace Zarnel {

void AnalyticsEvents::StartGame() {
    send("StartGame", {});
}
// Shares its event name with StartGame(); the "mode" parameter is what tells the two apart.
void AnalyticsEvents::NewGame(const std::string& mode) {
    send("StartGame", {{"mode", mode}});
}
void AnalyticsEvents::SaveGame(int slot) {
    send("SaveGame", {{"slot", slot}});
}
void AnalyticsEvents::LoadGame(int slot) {
    send("LoadGame", {{"slot", slot}});
}
void AnalyticsEvents::Undo() {
    send("Undo", {});
}
void AnalyticsEvents::LoginFB(bool result) {
    send("LoginFB", {{"result", result}});
}
void AnalyticsEvents::SharePhotoFB(bool result, const std::string& content) {
    send("SharePhotoFB", {{"result", result}, {"content", content}});
}
void AnalyticsEvents::OpenLeaderBoard() {
    send("OpenLeaderBoard", {});
}
void AnalyticsEvents::OpenFanpage() {
    send("OpenFanpage", {});
}

// The range check guards the array index: 2 gives "Normal", while -1 and 4 give "".
std::string AnalyticsEvents::modeName(int mode) {
    static const char* const names[] = {"Kid", "Relax", "Normal", "Hard"};
    return mode >= 0 && mode < 4 ? names[mode] : "";
}

std::string AnalyticsEvents::toJson(const AnalyticsEvent& event) {
    return engine::analyticsJson(event);
}

void AnalyticsEvents::send(const std::string& name, AnalyticsParams params) {
    // Must come before Engine::current() below; an event sent without an engine is not even
    // logged.
    if (!engine::Engine::exists()) return;
    AnalyticsEvent event{name, std::move(params)};
    engine::log::detail("analytics " + toJson(event));
    if (engine::AnalyticsSink* sink = engine::Engine::current().analytics()) sink->send(event);
}

}  // namespace Zarnel

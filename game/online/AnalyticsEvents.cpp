#include "game/online/AnalyticsEvents.h"

#include <filesystem>
#include <fstream>

#include "engine/scene/Engine.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"

namespace Zarnel {

namespace {
std::vector<AnalyticsEvent>& pending() {
    static std::vector<AnalyticsEvent> events;
    return events;
}
}  // namespace

void AnalyticsEvents::StartGame() {
    send("StartGame", {});
}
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

std::string AnalyticsEvents::modeName(int mode) {
    static const char* const names[] = {"Kid", "Relax", "Normal", "Hard"};
    return mode >= 0 && mode < 4 ? names[mode] : "";
}

std::string AnalyticsEvents::toJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) {
        std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
    }
    nlohmann::ordered_json j{{"name", event.name}, {"params", params}};
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsEvents::send(const std::string& name, AnalyticsParams params) {
    AnalyticsEvent event{name, std::move(params)};
    std::string line = toJson(event);
    engine::log::info("analytics " + line);
    if (engine::Engine::exists()) {
        std::filesystem::path file =
            std::filesystem::path(engine::Engine::current().platform().dataFolder()) /
            "analytics.jsonl";
        std::ofstream out(file, std::ios::app);
        if (out) out << line << "\n";
    }
    pending().push_back(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsEvents::takeSent() {
    std::vector<AnalyticsEvent> out;
    out.swap(pending());
    return out;
}

}  // namespace Zarnel

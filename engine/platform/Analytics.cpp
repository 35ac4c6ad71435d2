/*
 * Builds the object with ordered_json, which keeps insertion order; a repeated parameter name
 * keeps its first position but takes the last value.
 */
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string analyticsJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params)
        std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
    nlohmann::ordered_json j{{"name", event.name}, {"params", params}};
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine

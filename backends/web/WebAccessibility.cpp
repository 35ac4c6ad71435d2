/*
 * Carries the game's screen description to the page and the player's actions back. Outgoing calls
 * are recorded by the base class first, then passed to the page's script, the description as one
 * JSON text. Incoming actions arrive through zg_access, a plain C function that finds the live
 * object through g_current and then has WebInput run a frame.
 */
#include "backends/web/WebAccessibility.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "backends/web/WebInput.h"
#include "backends/web/WebPlatform.h"

// clang-format off
EM_JS(void, zg_access_announce, (const char* text), { ZG.access.announce(UTF8ToString(text)); });
EM_JS(void, zg_access_describe, (const char* json), { ZG.access.describe(UTF8ToString(json)); });
EM_JS(int, zg_access_more_contrast, (), { return ZG.access.moreContrast(); });
// clang-format on

namespace engine::web {

namespace {
WebAccessibility* g_current = nullptr;
}

WebAccessibility::WebAccessibility() {
    g_current = this;
}

WebAccessibility::~WebAccessibility() {
    // A newer instance may have taken the pointer over; destroying the older one must not
    // disconnect it.
    if (g_current == this) g_current = nullptr;
}

WebAccessibility* WebAccessibility::current() {
    return g_current;
}

void WebAccessibility::announce(const std::string& text) {
    RecordingAccessibility::announce(text);
    zg_access_announce(text.c_str());
}

void WebAccessibility::describe(const AccessibleScreen& s) {
    RecordingAccessibility::describe(s);
    // Made an array explicitly, so that a screen without status lines sends [] and not null.
    nlohmann::json status = nlohmann::json::array();
    for (const auto& st : s.status) status.push_back({st.label, st.text});
    auto rect = [](const AccessibleRect& r) {
        // Positions lose their fraction while sizes round to nearest: x 3.7 becomes 3, w 9.6
        // becomes 10.
        return nlohmann::json::array({int(r.x), int(r.y), int(r.w + 0.5f), int(r.h + 0.5f)});
    };
    nlohmann::json controls = nlohmann::json::array();
    // Each control goes as an array without keys, so the page depends on this order.
    for (const auto& c : s.controls)
        controls.push_back({c.name, c.enabled, c.checked, rect(c.rect)});
    nlohmann::json cellRects = nlohmann::json::array();
    for (const auto& r : s.cellRects) cellRects.push_back(rect(r));
    const nlohmann::json out = {
        {"lang", s.language},   {"grid", s.gridName},   {"rows", s.rows},
        {"columns", s.columns}, {"cells", s.cells},     {"cursor", s.cursor},
        {"status", status},     {"panel", s.panel},     {"texts", s.texts},
        {"controls", controls}, {"focused", s.focused}, {"cellRects", cellRects}};
    // Invalid UTF-8 is replaced, where dump would otherwise throw. The temporary text lives until
    // the call returns, and the script copies it during the call.
    zg_access_describe(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

bool WebPlatform::prefersMoreContrast() const {
    return zg_access_more_contrast() != 0;
}

}  // namespace engine::web

// kind: 0 focus a cell, 1 press a cell, 2 focus a control, 3 press a control. The frame runs
// at once, inside the page's event, as it does for a tap (so a link it opens may open).
extern "C" EMSCRIPTEN_KEEPALIVE void zg_access(int kind, int index) {
    auto* access = engine::web::WebAccessibility::current();
    // The range check keeps the cast below within the four kinds listed above.
    if (!access || kind < 0 || kind > 3) return;
    // Handed over before onGesture, so the frame run there can already act on it.
    access->act({static_cast<engine::AccessibleAction::Kind>(kind), index});
    if (auto* in = engine::web::WebInput::current(); in && in->onGesture) in->onGesture();
}

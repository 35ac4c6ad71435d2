// The runner's view of what the game tells assistive technology: the
// announcements since the last call, the last description of the screen (the
// mirror a screen reader walks), and actions asked for through it.
#include "app/Commands.h"
#include "engine/util/Words.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

json mirrorJson(const engine::AccessibleScreen& s) {
    json status = json::array();
    for (const auto& st : s.status) status.push_back({{"label", st.label}, {"text", st.text}});
    json controls = json::array();
    for (const auto& c : s.controls) {
        json one = {{"name", c.name}, {"enabled", c.enabled}};
        // A negative value leaves the key out altogether, so that such a control can be told from
        // an unchecked one: -1 gives no key, 0 gives false, 1 gives true.
        if (c.checked >= 0) one["checked"] = c.checked == 1;
        controls.push_back(one);
    }
    return {{"language", s.language}, {"grid", s.gridName},  {"rows", s.rows},
            {"columns", s.columns},   {"cells", s.cells},    {"cursor", s.cursor},
            {"status", status},       {"panel", s.panel},    {"texts", s.texts},
            {"controls", controls},   {"focused", s.focused}};
}

// Reads a kind and an index from 0 up: "press-cell 12" gives PressCell with index 12. Text after
// the index is not looked at, and the index is not compared with the number of cells or controls.
// On false the action may already hold the index, so the caller must drop it.
bool parseAction(const std::string& rest, engine::AccessibleAction& action) {
    using Kind = engine::AccessibleAction::Kind;
    engine::Words words(rest);
    std::string kind;
    if (!words.next(kind) || !words.next(action.index) || action.index < 0) return false;
    if (kind == "focus-cell")
        action.kind = Kind::FocusCell;
    else if (kind == "press-cell")
        action.kind = Kind::PressCell;
    else if (kind == "focus-control")
        action.kind = Kind::FocusControl;
    else if (kind == "press-control")
        action.kind = Kind::PressControl;
    else
        return false;
    return true;
}

}  // namespace

CommandReply runAccessCommand(CommandTarget& target, const std::string& cmd,
                              const std::string& rest, json& out, std::string& error) {
    if (cmd != "announcements" && cmd != "mirror" && cmd != "mirror-act")
        return CommandReply::NotMine;
    // A missing engine is reported before a missing recorder, and access() is not even asked for
    // until the game has started.
    engine::RecordingAccessibility* access = target.engine() ? target.access() : nullptr;
    if (!target.engine()) {
        error = cmd + ": the game has not been started (use start)";
        return CommandReply::Failed;
    }
    if (!access) {
        error = cmd + ": nothing records what the game announces here";
        return CommandReply::Failed;
    }
    if (cmd == "announcements") {
        out = {{"announcements", access->take()}};
    } else if (cmd == "mirror") {
        out = {{"mirror", mirrorJson(access->screen())}};
    } else {
        engine::AccessibleAction action;
        if (!parseAction(rest, action)) {
            error =
                "mirror-act: needs focus-cell, press-cell, focus-control or press-control and an "
                "index";
            return CommandReply::Failed;
        }
        // Two frames are asked for before the reply, so that in a target that steps them a mirror
        // command sent next reads the screen after those frames. A target that ignores step()
        // replies at once.
        access->act(action);
        target.step(2);
        out = {{"mirrorAct", rest}};
    }
    return CommandReply::Done;
}

}  // namespace app

/*
 * Reads the scene at the moment of the call and turns what the leaderboard, the name panel and the
 * frame rate readout show into JSON. The objects are looked up afresh through the engine, with
 * nothing cached between calls, and a missing object gives false, an empty list or null instead of
 * an error.
 */
#include "game/online/LeaderboardState.h"

#include "engine/scene/Engine.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"
#include "game/shell/HUDFPS.h"

namespace Zarnel {

namespace {

template <class T>
T* findComponent(const char* objectName) {
    auto* obj = engine::Engine::current().findObject(objectName, true);
    return obj ? obj->getComponent<T>() : nullptr;
}

std::string textOf(const engine::Text* t) {
    return t ? t->text() : std::string();
}

}  // namespace

nlohmann::ordered_json leaderboardState() {
    // Made an array at the start, since a default JSON value would be written as null when no row
    // is added.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    bool open = false;
    if (auto* board = findComponent<UI_LeaderBoard>("UI_LeaderBoard")) {
        // Rows are listed even while the board is inactive, so a reader has to check "open" as
        // well.
        open = board->gameObject().activeInHierarchy();
        for (UI_LeaderBoard_Unit* row : board->rows())
            rows.push_back({{"rank", textOf(row->txt_rank)},
                            {"name", textOf(row->txt_name)},
                            {"level", textOf(row->txt_level)},
                            {"score", textOf(row->txt_score)},
                            {"main", row->isMainPlayer()}});
    }
    auto* panel = findComponent<UI_InputName>("UI_InputName");
    bool namePanel = panel && panel->gameObject().activeInHierarchy();
    return {{"open", open}, {"namePanel", namePanel}, {"rows", rows}};
}

nlohmann::ordered_json leaderboardShown() {
    auto* board = findComponent<UI_LeaderBoard>("UI_LeaderBoard");
    return board && !board->shown().is_null() ? board->shown() : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json fpsState() {
    if (!HUDFPS::showReadout) return nullptr;
    for (HUDFPS* hud : engine::Engine::current().findObjectsOfType<HUDFPS>())
        if (hud->guiTxt) return hud->guiTxt->text();
    return nullptr;
}

}  // namespace Zarnel

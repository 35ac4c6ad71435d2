#include "game/online/LocalLeaderboard.h"

#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "game/persistence/GameData.h"

namespace Zarnel {

using json = nlohmann::ordered_json;

namespace {

// Best first; among equal scores the earlier game first.
std::vector<LocalLeaderboard::Game> ranked(const std::vector<LocalLeaderboard::Game>& all,
                                           int mode) {
    std::vector<LocalLeaderboard::Game> out;
    for (auto& g : all)
        if (g.mode == mode) out.push_back(g);
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.score > b.score; });
    return out;
}

}  // namespace

std::vector<LocalLeaderboard::Game> LocalLeaderboard::load(const engine::PrefStore& prefs) {
    std::vector<Game> out;
    json list = json::parse(prefs.getString(KEY_LOCAL_BOARD, "[]"), nullptr, false);
    if (!list.is_array()) {
        engine::log::error("The local leaderboard could not be read; it starts empty");
        return out;
    }
    for (auto& e : list) {
        if (!e.is_object()) continue;
        Game g;
        g.name = e.value("name", "");
        g.mode = e.value("mode", 0);
        g.score = e.value("score", 0);
        g.date = e.value("date", "");
        out.push_back(g);
    }
    return out;
}

namespace {

void store(engine::PrefStore& prefs, const std::vector<LocalLeaderboard::Game>& all) {
    json list = json::array();
    for (auto& g : all) {
        json e = {{"name", g.name}, {"mode", g.mode}, {"score", g.score}};
        if (!g.date.empty()) e["date"] = g.date;
        list.push_back(std::move(e));
    }
    prefs.setString(LocalLeaderboard::KEY_LOCAL_BOARD, list.dump());
    prefs.flush();
}

}  // namespace

void LocalLeaderboard::Record(engine::PrefStore& prefs, const Game& game) {
    std::vector<Game> all = load(prefs);
    all.push_back(game);
    // Games are added one at a time, so dropping the worst one keeps the mode within its limit.
    int inMode = static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](auto& g) { return g.mode == game.mode; }));
    if (inMode > KEEP_PER_MODE) {
        int worst = -1;
        for (int i = 0; i < static_cast<int>(all.size()); ++i)
            if (all[i].mode == game.mode && (worst < 0 || all[i].score <= all[worst].score))
                worst = i;
        all.erase(all.begin() + worst);
    }
    store(prefs, all);
}

void LocalLeaderboard::NameUnnamedGames(engine::PrefStore& prefs, const std::string& name) {
    std::vector<Game> all = load(prefs);
    bool changed = false;
    for (auto& g : all)
        if (g.name.empty()) {
            g.name = name;
            changed = true;
        }
    if (changed) store(prefs, all);
}

void LocalLeaderboard::RecordFinishedGame(int mode, int score, const BoardCodes& finalBoard) {
    auto& prefs = engine::prefs();
    std::string key = std::to_string(mode) + ":" + std::to_string(score) + ":";
    for (int code : finalBoard) key += std::to_string(code) + ",";
    if (prefs.getString(KEY_LAST_GAME) == key) return;
    prefs.setString(KEY_LAST_GAME, key);
    std::string name = GameData::userData ? GameData::userData->displayName : std::string();
    Record(prefs, {name, mode, score, engine::format(engine::localNow(), "yyyy/MM/dd")});
}

LocalLeaderboard::Page LocalLeaderboard::GetPage(const engine::PrefStore& prefs, int mode,
                                                 const std::string& playerName) {
    Page page;
    std::vector<Game> best = ranked(load(prefs), mode);
    for (size_t i = 0; i < best.size() && static_cast<int>(i) < PAGE_SIZE; ++i) {
        LeaderboardEntry e;
        e.rank = static_cast<int64_t>(i + 1);
        e.userName = best[i].name.empty() ? playerName : best[i].name;
        e.data = {{"Level", best[i].mode}, {"Score", best[i].score}};
        if (!best[i].date.empty()) e.data["Date"] = best[i].date;
        if (page.mainPlayerIndex < 0 && !playerName.empty() && e.userName == playerName)
            page.mainPlayerIndex = static_cast<int>(i);
        page.entries.push_back(std::move(e));
    }
    return page;
}

}  // namespace Zarnel

/*
 * Keeps the finished games as one JSON list in the preference store, which is read whole, changed
 * in memory and written back whole. RecordFinishedGame() filters out a repeat of the last game and
 * passes the rest to Record(), which adds the game and trims its mode. GetPage() only reads: it
 * filters one mode, ranks it and builds the rows. Because each write replaces the list, a list
 * with unreadable parts is set aside before it is overwritten.
 */
#include "game/online/LocalLeaderboard.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "game/persistence/GameData.h"
#include "game/persistence/RefusedRecords.h"
#include "game/persistence/SaveStatus.h"
#include "game/rules/Board.h"

namespace Zarnel {

using json = nlohmann::ordered_json;

namespace {

// Best first; among equal scores the earlier game first.
std::vector<LocalLeaderboard::Game> ranked(const std::vector<LocalLeaderboard::Game>& all,
                                           int mode) {
    std::vector<LocalLeaderboard::Game> out;
    for (auto& g : all)
        if (g.mode == mode) out.push_back(g);
    // The sort must be stable: the list is in recording order, and that order settles ties.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.score > b.score; });
    return out;
}

}  // namespace

namespace {

// An integer member within [low, high], or nothing.
std::optional<int> intMember(const json& e, const char* name, int low, int high) {
    const auto it = e.find(name);
    if (it == e.end() || !it->is_number_integer()) return std::nullopt;
    // Non-negative numbers parse as unsigned. They are compared as such, since one above the
    // int64_t range would turn negative in the branch below. The low bound is not tested here, so
    // low must not be above 0.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(high)) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = it->get<int64_t>();
    if (v < low || v > high) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

std::vector<LocalLeaderboard::Game> LocalLeaderboard::load(const engine::PrefStore& prefs,
                                                           bool* damaged) {
    std::vector<Game> out;
    if (damaged) *damaged = false;
    // A missing key is simply an empty board and does not count as damage.
    if (!prefs.hasKey(KEY_LOCAL_BOARD)) return out;
    const bool text = engine::kindOf(prefs, KEY_LOCAL_BOARD) == engine::PrefKind::String;
    // The false makes a syntax error yield a discarded value instead of an exception. That value,
    // like the null used for an entry of another kind, fails the array test below.
    json list = text ? json::parse(prefs.getString(KEY_LOCAL_BOARD), nullptr, false) : json();
    if (!list.is_array()) {
        engine::log::error("The local leaderboard could not be read; it starts empty");
        if (damaged) *damaged = true;
        return out;
    }
    int refused = 0;
    for (auto& e : list) {
        std::optional<int> mode, score;
        if (e.is_object()) {
            mode = intMember(e, "mode", GAME_MODE_0, GAME_MODE_3);
            score = intMember(e, "score", 0, INT_MAX);
        }
        // find() is asked of objects alone; for anything else the iterators equal end() and the
        // entry is refused.
        const auto name = e.is_object() ? e.find("name") : e.end();
        const auto date = e.is_object() ? e.find("date") : e.end();
        // A missing date is accepted, since games may be recorded without one, but a date that is
        // not a string refuses the whole game.
        if (!mode || !score || name == e.end() || !name->is_string() ||
            (date != e.end() && !date->is_string())) {
            ++refused;
            continue;
        }
        out.push_back({name->get<std::string>(), *mode, *score,
                       date != e.end() ? date->get<std::string>() : std::string()});
    }
    if (refused > 0) {
        engine::log::error("The local leaderboard has " + std::to_string(refused) +
                           " damaged game(s); they are left out");
        if (damaged) *damaged = true;
    }
    return out;
}

namespace {

void store(engine::PrefStore& prefs, const std::vector<LocalLeaderboard::Game>& all) {
    json list = json::array();
    for (auto& g : all) {
        json e = {{"name", g.name}, {"mode", g.mode}, {"score", g.score}};
        // Left out when empty, so that load() gives the same empty date back.
        if (!g.date.empty()) e["date"] = g.date;
        list.push_back(std::move(e));
    }
    // With the replace handler a name holding invalid UTF-8 is written with replacement
    // characters; the default handler would throw and the list would not be stored.
    prefs.setString(LocalLeaderboard::KEY_LOCAL_BOARD,
                    list.dump(-1, ' ', false, json::error_handler_t::replace));
    SaveStatus::commit(prefs, "the finished game on the local leaderboard");
}

}  // namespace

void LocalLeaderboard::Record(engine::PrefStore& prefs, const Game& game) {
    bool damaged = false;
    std::vector<Game> all = load(prefs, &damaged);
    // The list is written anew without what could not be read: keep that first.
    if (damaged) keepAside(prefs, KEY_LOCAL_BOARD);
    all.push_back(game);
    // Games are added one at a time, so dropping the worst one keeps the mode within its limit.
    int inMode = static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](auto& g) { return g.mode == game.mode; }));
    // The 101st game of a mode brings the count over 100, so there is a match and worst cannot
    // stay -1. The <= picks the latest among equal lowest scores: with 5, 3, 3 the last 3 goes, so
    // a new game that merely ties the lowest is itself dropped.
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
    bool damaged = false;
    std::vector<Game> all = load(prefs, &damaged);
    bool changed = false;
    for (auto& g : all)
        if (g.name.empty()) {
            g.name = name;
            changed = true;
        }
    // With no name to fill in the stored text stays untouched, damaged or not.
    if (!changed) return;
    if (damaged) keepAside(prefs, KEY_LOCAL_BOARD);
    store(prefs, all);
}

void LocalLeaderboard::RecordFinishedGame(int mode, int score, const BoardCodes& finalBoard) {
    auto& prefs = engine::prefs();
    // Mode 2 with 150 points and a board of codes 0 and 3 would give "2:150:0,3,". Only the last
    // such key is kept, so a repeat is recognised just when no other game was recorded in between.
    std::string key = std::to_string(mode) + ":" + std::to_string(score) + ":";
    for (int code : finalBoard) key += std::to_string(code) + ",";
    if (prefs.getString(KEY_LAST_GAME) == key) return;
    // Set before Record() so that the commit at its end covers both the key and the game.
    prefs.setString(KEY_LAST_GAME, key);
    std::string name = GameData::userData ? GameData::userData->displayName : std::string();
    Record(prefs, {name, mode, score, engine::format(engine::localNow(), "yyyy/MM/dd")});
}

LocalLeaderboard::Page LocalLeaderboard::GetPage(const engine::PrefStore& prefs, int mode,
                                                 const std::string& playerName) {
    Page page;
    std::vector<Game> best = ranked(load(prefs), mode);
    for (size_t i = 0; i < best.size() && static_cast<int>(i) < ROWS_PER_PAGE; ++i) {
        LeaderboardEntry e;
        // Ranks follow position, so equal scores still get different ones: 300, 300, 200 are
        // ranked 1, 2, 3.
        e.rank = static_cast<int64_t>(i + 1);
        e.userName = best[i].name.empty() ? playerName : best[i].name;
        e.data = {{"Level", best[i].mode}, {"Score", best[i].score}};
        if (!best[i].date.empty()) e.data["Date"] = best[i].date;
        // The first match is the player's best row, as the list runs best first. A player whose
        // games all lie beyond the page's 20 rows keeps -1, and so does an empty player name.
        if (page.mainPlayerIndex < 0 && !playerName.empty() && e.userName == playerName)
            page.mainPlayerIndex = static_cast<int>(i);
        page.entries.push_back(std::move(e));
    }
    return page;
}

}  // namespace Zarnel

/*
 * Counts what happens in each mode and in the daily games, and keeps it all as one JSON record in
 * the preference store. update is the usual way in: it loads the record, lets the caller's
 * function change one ModeStatistics, and stores the whole again. load goes through parse, which
 * accepts a record entirely or not at all, and store goes through toJson. The kCounts table ties
 * the JSON names to the fields in both directions. Except in load's recovery and in reset,
 * flushing is left to the caller.
 */
#include "game/persistence/GameStatistics.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PrefStore.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"

namespace Zarnel {

namespace {

using engine::JsonValue;

// The counts in their stored order, by member name.
struct Member {
    const char* name;
    int ModeStatistics::*field;
};
// Both readMode and toJson walk this table. A count added here is written from then on but also
// demanded on reading, so records stored without it would be refused.
constexpr Member kCounts[] = {
    {"gamesStarted", &ModeStatistics::gamesStarted},
    {"gamesFinished", &ModeStatistics::gamesFinished},
    {"totalScore", &ModeStatistics::totalScore},
    {"bestScore", &ModeStatistics::bestScore},
    {"linesCleared", &ModeStatistics::linesCleared},
    {"gemsCleared", &ModeStatistics::gemsCleared},
    {"longestLine", &ModeStatistics::longestLine},
    {"moves", &ModeStatistics::moves},
    {"undos", &ModeStatistics::undos},
    {"secondsPlayed", &ModeStatistics::secondsPlayed},
};

// A count: a whole number from 0 to the largest int.
std::optional<int> countOf(const JsonValue& v) {
    if (!v.is_number_integer()) return std::nullopt;
    // Compared as unsigned before narrowing: a number beyond the int64_t range could turn negative
    // if it were read as signed.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto i = v.get<int64_t>();
    if (i < 0 || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

// Fills `out` as it goes, so after a false return it may hold part of the mode; parse then drops
// the whole object. `why` is set on each refusal.
bool readMode(const JsonValue& in, ModeStatistics& out, std::string& why) {
    if (!in.is_object()) {
        why = "a mode is not an object";
        return false;
    }
    for (const Member& m : kCounts) {
        const auto it = in.find(m.name);
        std::optional<int> n = it == in.end() ? std::nullopt : countOf(*it);
        if (!n) {
            why = std::string("\"") + m.name + "\" is missing or not a count";
            return false;
        }
        out.*m.field = *n;
    }
    const auto scores = in.find("lastScores");
    if (scores == in.end() || !scores->is_array() || scores->size() > ModeStatistics::LAST_SCORES) {
        why = "\"lastScores\" is missing, not a list or too long";
        return false;
    }
    for (const JsonValue& s : *scores) {
        std::optional<int> n = countOf(s);
        if (!n) {
            why = "\"lastScores\" holds something that is not a score";
            return false;
        }
        out.lastScores.push_back(*n);
    }
    return true;
}

// Adds without running past the largest int: a count that large stays there.
void add(int& count, int n) {
    // Compares with the room left instead of adding first, which could overflow. With the count 3
    // below the largest int and n = 5, 5 > 3 holds and the count becomes the largest int. This
    // relies on the count not being negative.
    count =
        n > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max() : count + n;
}

}  // namespace

int ModeStatistics::averageScore() const {
    // Whole-number division drops the fraction: 3 games totalling 100 give 33.
    return gamesFinished > 0 ? totalScore / gamesFinished : 0;
}

void ModeStatistics::countTurn(const std::vector<TurnEvent>& events, int scoreAfter) {
    // The end of the game is only noted in the loop and counted once after it, with the score
    // after the whole turn, wherever GameOver stands among the events.
    bool over = false;
    for (const TurnEvent& e : events) {
        switch (e.kind) {
            case TurnEvent::Kind::Moved:
                add(moves, 1);
                break;
            case TurnEvent::Kind::Removed:
                add(gemsCleared, 1);
                break;
            case TurnEvent::Kind::ScoreChanged:
                add(linesCleared, e.lines);
                longestLine = std::max(longestLine, e.longestLine);
                break;
            case TurnEvent::Kind::GameOver:
                over = true;
                break;
            default:
                break;
        }
    }
    if (over) finishGame(scoreAfter);
}

void ModeStatistics::finishGame(int finalScore) {
    add(gamesFinished, 1);
    add(totalScore, finalScore);
    bestScore = std::max(bestScore, finalScore);
    lastScores.push_back(finalScore);
    // Drops as many of the oldest scores as there are too many: 51 entries lose the first one.
    if (lastScores.size() > LAST_SCORES)
        lastScores.erase(lastScores.begin(),
                         lastScores.begin() + std::ptrdiff_t(lastScores.size() - LAST_SCORES));
}

std::string GameStatistics::toJson() const {
    JsonValue modesJson = JsonValue::object();
    auto counts = [](const ModeStatistics& mode) {
        JsonValue m = JsonValue::object();
        for (const Member& c : kCounts) m[c.name] = mode.*c.field;
        m["lastScores"] = mode.lastScores;
        return m;
    };
    // Each mode is written under its number as text, "0" to "3", the same keys parse compares
    // with.
    for (int i = 0; i < MODES; ++i) modesJson[std::to_string(i)] = counts(modes[size_t(i)]);
    JsonValue out{{"version", VERSION}, {"modes", std::move(modesJson)}};
    // Written once a daily game was played, so other records stay as they were.
    if (!(daily == ModeStatistics{})) out["daily"] = counts(daily);
    return out.dump();
}

std::optional<GameStatistics> GameStatistics::parse(const std::string& text, std::string* why) {
    std::string reason;
    auto refuse = [&](std::string r) -> std::optional<GameStatistics> {
        if (why) *why = std::move(r);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check refuses.
    const JsonValue in = JsonValue::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) return refuse("it is not a JSON object");
    const auto version = in.find("version");
    if (version == in.end() || !version->is_number_integer() || *version != VERSION)
        return refuse("it is not of version " + std::to_string(VERSION));
    const auto modesIn = in.find("modes");
    if (modesIn == in.end() || !modesIn->is_object()) return refuse("it has no modes");
    GameStatistics out;
    // A mode the record leaves out keeps its empty counts, while a key that is no mode number
    // refuses the whole record.
    for (const auto& [key, value] : modesIn->items()) {
        int mode = -1;
        for (int i = 0; i < MODES; ++i)
            if (key == std::to_string(i)) mode = i;
        if (mode < 0) return refuse("it names an unknown mode \"" + key + "\"");
        if (!readMode(value, out.modes[size_t(mode)], reason))
            return refuse(std::string("mode ").append(key).append(": ").append(reason));
    }
    // The daily counts may be absent, since toJson leaves them out while they are empty.
    const auto dailyIn = in.find("daily");
    if (dailyIn != in.end() && !readMode(*dailyIn, out.daily, reason))
        return refuse("daily: " + reason);
    return out;
}

GameStatistics GameStatistics::load(engine::PrefStore& prefs) {
    if (!prefs.hasKey(KEY)) return {};
    const std::string text = prefs.getString(KEY);
    std::string why;
    if (std::optional<GameStatistics> stats = parse(text, &why)) return *stats;
    std::string aside = KEY_DAMAGED;
    // Looks for the first free key so that an earlier damaged record is not overwritten: with
    // "stats_damaged" and "stats_damaged_2" taken, the text goes under "stats_damaged_3".
    for (int n = 2; prefs.hasKey(aside); ++n)
        aside = std::string(KEY_DAMAGED) + "_" + std::to_string(n);
    engine::log::error("GameStatistics: the stored statistics are refused (" + why +
                       "); they are kept under \"" + aside + "\" and counting starts afresh");
    // The copy is set before the fresh record replaces the text under KEY, and the one flush below
    // commits both.
    prefs.setString(aside, text);
    GameStatistics fresh;
    fresh.store(prefs);
    prefs.flush();
    return fresh;
}

void GameStatistics::store(engine::PrefStore& prefs) const {
    prefs.setString(KEY, toJson());
}

void GameStatistics::update(engine::PrefStore& prefs, int mode,
                            const std::function<void(ModeStatistics&)>& change) {
    if (mode < 0 || mode > DAILY) return;
    GameStatistics stats = load(prefs);
    // DAILY equals MODES, one past the last index of `modes`, so it passes the range check above
    // and has to be told apart before the array is indexed.
    change(mode == DAILY ? stats.daily : stats.modes[size_t(mode)]);
    stats.store(prefs);
}

void GameStatistics::reset(engine::PrefStore& prefs, int mode) {
    update(prefs, mode, [](ModeStatistics& m) { m = ModeStatistics{}; });
    prefs.flush();
}

}  // namespace Zarnel

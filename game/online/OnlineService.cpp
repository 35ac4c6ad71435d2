/*
 * Registers the player with a leaderboard service over HTTP, sends finished games from a stored
 * outbox one at a time and puts leaderboard pages together. request() ties an Ask to each call,
 * and heard() passes the answer to the handler of that kind. Handlers report to answered(), which
 * sends the next waiting game when the service was reached and schedules a re-check when it was
 * not. Credentials and waiting games are stored per service origin in the preferences; the flags
 * that prevent doubled requests live in one State, which starts afresh with a new HTTP client.
 */
#include "game/online/OnlineService.h"

#include <algorithm>
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/scene/Engine.h"
#include "engine/time/Scheduler.h"
#include "engine/util/Log.h"
#include "game/persistence/GameData.h"

namespace Zarnel {

namespace {

using json = nlohmann::ordered_json;

// What is known between requests. It belongs to one HTTP client: a new engine (a new run,
// a test) starts from nothing.
struct State {
    uint64_t client = 0;  // the serial of the client it belongs to
    bool registering = false;
    bool registrationRefused = false;  // until the next confirmed name
    bool renaming = false;
    bool sending = false;
    bool offline = false;
    int64_t lastGame = -1;  // outbox id of the game that ended last
    std::optional<ServiceRank> lastRank;
    bool recheckDue = false;  // a background re-check of the outbox is scheduled
    double recheckPause = 0;  // the pause before the next re-check; 0: the first one's
};

engine::HttpClient* http() {
    return engine::Engine::exists() ? engine::Engine::current().http() : nullptr;
}

// Compares the client's serial on every access, so a flag such as "sending" left set by an earlier
// client cannot block the present one. The object is static: a reference to it stays valid, but
// its contents are reset by the first call after the client changed.
State& state() {
    static State s;
    const uint64_t client = http() ? http()->serial() : 0;
    if (s.client != client) {
        s = State{};
        s.client = client;
    }
    return s;
}

std::string dumpJson(const json& j) {
    // Invalid UTF-8, possible in a typed name, is replaced; the library's default would throw
    // here.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A string as a JSON string literal.
std::string quoted(const std::string& s) {
    return dumpJson(json(s));
}

json parseJson(const std::string& text) {
    // Bad text gives a discarded value instead of an exception. It is neither an object nor an
    // array, so callers must test the type before using the result.
    return json::parse(text, nullptr, false);
}

// Ids, tokens and board names go into URLs and headers: letters, digits and a few marks only.
bool plainWord(const std::string& s, size_t maxLength = 200) {
    if (s.empty() || s.size() > maxLength) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
    });
}

std::string stringMember(const json& j, const char* key) {
    auto it = j.find(key);
    // A missing member and one of another type both read as "".
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int64_t> intMember(const json& j, const char* key) {
    auto it = j.find(key);
    // A number written with a fraction, such as 12.0, parses as floating point and counts as
    // absent.
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

// The service's own words for a refusal, for the log.
std::string errorOf(const engine::HttpResponse& r) {
    // Without an answer there is no body to read, and the transport's own error is given.
    if (!r.answered()) return r.error;
    json j = parseJson(r.body);
    std::string e = j.is_object() ? stringMember(j, "error") : std::string();
    return e.empty() ? "no reason given" : e;
}

std::string profileName() {
    // The profile is loaded on demand, so this works even before anything else has read it.
    if (!GameData::userData) GameData::Load();
    return GameData::userData->displayName;
}

}  // namespace

std::string OnlineService::baseUrl() {
    if (!http() || !engine::Engine::exists()) return "";
    // An address set for this run takes precedence over the stored one.
    std::string url =
        runUrl.empty() ? engine::Engine::current().prefs().getString(KEY_SERVER_URL, "") : runUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (engine::httpOrigin(url).empty()) return "";
    // A base URL with a query or a fragment would swallow the paths put after it.
    if (url.find_first_of("?#") != std::string::npos) return "";
    // Spaces, control characters and DEL make the whole address unusable. An empty result here
    // also leaves origin() empty, and with it no credentials are found.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return "";
    return url;
}

std::string OnlineService::origin() {
    return engine::httpOrigin(baseUrl());
}

std::optional<OnlineService::Credentials> OnlineService::credentials() {
    const std::string o = origin();
    if (o.empty()) return std::nullopt;
    // The stored text is one object keyed by origin, each member holding "player", "token" and
    // "name". Switching to another service and back therefore finds the earlier registration
    // again.
    json all = parseJson(engine::Engine::current().prefs().getString(KEY_PLAYERS, "{}"));
    if (!all.is_object()) return std::nullopt;
    auto it = all.find(o);
    if (it == all.end() || !it->is_object()) return std::nullopt;
    Credentials c{stringMember(*it, "player"), stringMember(*it, "token"),
                  stringMember(*it, "name")};
    // A damaged entry reads as no credentials at all, which leads the callers to register anew.
    // The name is not tested, since it is sent in a JSON body and not in a URL or header.
    if (!plainWord(c.player) || !plainWord(c.token, 1000)) return std::nullopt;
    return c;
}

// Replaces the entry of the current origin, or erases it when given nothing; entries of other
// origins are kept. Stored text that is no object is replaced by a fresh one.
void OnlineService::storeCredentials(const std::optional<Credentials>& c) {
    auto& prefs = engine::Engine::current().prefs();
    json all = parseJson(prefs.getString(KEY_PLAYERS, "{}"));
    if (!all.is_object()) all = json::object();
    if (c) {
        json& e = all[origin()];
        e = json::object();
        e["player"] = c->player;
        e["token"] = c->token;
        e["name"] = c->name;
    } else
        all.erase(origin());
    prefs.setString(KEY_PLAYERS, dumpJson(all));
    prefs.flush();
}

std::string OnlineService::playerId() {
    auto c = credentials();
    return c ? c->player : std::string();
}

bool OnlineService::offline() {
    return state().offline;
}

// "reached" means that the service responded usefully enough to go on, which includes a refused
// game. Success resets the pause and drains the outbox further; sendNext() returns at once if a
// game is already under way, so calls from several handlers do no harm.
void OnlineService::answered(bool reached) {
    State& st = state();
    const bool wasOffline = st.offline;
    st.offline = !reached;
    if (reached && wasOffline) engine::log::info("OnlineService: the service answers again");
    if (reached) {
        st.recheckPause = 0;
        sendNext();
    } else {
        scheduleRecheck();
    }
}

bool OnlineService::gamesWaitHere() {
    const std::string o = origin();
    // Games recorded for another origin do not count; they stay stored until that origin is in use
    // again.
    const json box = loadOutbox();
    return std::any_of(box.begin(), box.end(),
                       [&o](const json& e) { return e["origin"].get<std::string>() == o; });
}

void OnlineService::scheduleRecheck() {
    State& st = state();
    // One re-check at a time, and none when nothing waits for this origin.
    if (st.recheckDue || !enabled() || !gamesWaitHere()) return;
    // The pause doubles with each failure in a row: a first pause of p is followed by 2p, 4p and
    // so on up to the longest one.
    st.recheckPause = st.recheckPause <= 0 ? RECHECK_FIRST_PAUSE
                                           : std::min(st.recheckPause * 2, RECHECK_LONGEST_PAUSE);
    st.recheckDue = true;
    const uint64_t client = st.client;
    // On game time, so a headless run's simulated time passes the pause as a player's does.
    engine::Engine::current().scheduler().invoke(
        nullptr, "onlineRecheck",
        [client] {
            // The state is fetched again instead of captured, and the serial shows whether it
            // still belongs to the same client. The flag is cleared before sending, so that
            // another failure can schedule the next re-check.
            State& now = state();
            if (now.client != client) return;  // another run's client
            now.recheckDue = false;
            sendNext();
        },
        st.recheckPause, -1);
}

void OnlineService::start() {
    if (!enabled()) return;
    const std::string name = profileName();
    auto c = credentials();
    if (!c) {
        // Waiting games need no call here: once the registration succeeds, answered() starts
        // sending them.
        if (!name.empty()) registerPlayer(name);
        return;
    }
    // The stored name is the last one the service accepted, so a difference means that a change
    // has not reached it yet.
    if (!name.empty() && c->name != name) rename(*c, name);
    sendNext();
}

void OnlineService::nameConfirmed(const std::string& name) {
    state().registrationRefused = false;
    if (!enabled()) return;
    auto c = credentials();
    if (!c)
        registerPlayer(name);
    else if (c->name != name)
        rename(*c, name);
}

// What a request was for. Every answer comes back through one callback to heard(), which hands it
// to the handler of its kind.
struct OnlineService::Ask {
    // The kind decides which of the members below are filled; the others keep their defaults.
    enum Kind { Register, Rename, Submit, RankSize, Top, Around } kind;
    std::string name;                // Register, Rename: the name sent
    Credentials who;                 // Rename, Submit: the player asking
    int64_t game = 0;                // Submit, RankSize: the game's outbox id
    std::shared_ptr<PageJoin> join;  // Top, Around: the page being put together
};

// A page is the answers to two requests, the top and the rows around the player.
struct OnlineService::PageJoin {
    // Counts the answers still missing; pagePart() takes one off for each.
    int left = 2;
    engine::HttpResponse top, around;
    std::function<void(const ServicePage&)> done;
    std::string board;
};

void OnlineService::request(const std::string& method, const std::string& path,
                            const std::string& body, const std::string& token, int attempts,
                            Ask ask) {
    engine::HttpRequest r;
    r.method = method;
    r.url = baseUrl() + path;
    r.headers.emplace_back("Accept", "application/json");
    if (!body.empty()) r.headers.emplace_back("Content-Type", "application/json");
    if (!token.empty()) r.headers.emplace_back("Authorization", "Bearer " + token);
    r.body = body;
    r.maxAttempts = attempts;
    // The callback owns its copy of the Ask, which keeps a shared PageJoin alive until the last of
    // its answers has come.
    http()->send(std::move(r), [ask = std::move(ask)](const engine::HttpResponse& answer) {
        heard(ask, answer);
    });
}

void OnlineService::heard(const Ask& ask, const engine::HttpResponse& r) {
    switch (ask.kind) {
        case Ask::Register:
            return registered(ask.name, r);
        case Ask::Rename:
            return renamed(ask.who, ask.name, r);
        case Ask::Submit:
            return submitted(ask.game, ask.who, r);
        case Ask::RankSize: {
            ServicePage page;
            State& st = state();
            // The size is taken only if that game is still the last one, as another may have ended
            // in the meantime. It is never set below the rank: a total of 40 with a rank of 41
            // gives 41.
            if (r.status == 200 && parsePage(r.body, page) && ask.game == st.lastGame &&
                st.lastRank)
                st.lastRank->total = std::max(page.total, st.lastRank->rank);
            return;
        }
        case Ask::Top:
        case Ask::Around:
            (ask.kind == Ask::Top ? ask.join->top : ask.join->around) = r;
            return pagePart(ask.join);
    }
}

namespace {

// The service's refusal as one log line.
void logRefusal(const char* what, const engine::HttpResponse& r, const char* after = "") {
    engine::log::error(std::string("OnlineService: the service refused ") + what + " (" +
                       std::to_string(r.status) + "): " + errorOf(r) + after);
}

// Why a request waits, as one log line.
void logWait(const char* what, const engine::HttpResponse& r) {
    engine::log::info(std::string("OnlineService: ") + what +
                      " waits, the service is out of reach (" +
                      (r.answered() ? std::to_string(r.status) : r.error) + ")");
}

}  // namespace

void OnlineService::registerPlayer(const std::string& name) {
    State& st = state();
    // sendNext() comes here whenever credentials are missing, so these tests keep it from sending
    // a second registration, repeating a refused one or registering without a name.
    if (st.registering || st.registrationRefused || name.empty()) return;
    st.registering = true;
    const std::string country = engine::Engine::current().platform().localeRegion();
    request("POST", "/v1/players",
            "{\"name\":" + quoted(name) + ",\"country\":" + quoted(country) + "}", "", 0,
            {Ask::Register, name, {}, 0, nullptr});
}

void OnlineService::registered(const std::string& name, const engine::HttpResponse& r) {
    State& st = state();
    // Cleared before anything else, since the steps below may lead to a new registration.
    st.registering = false;
    if (r.status == 201) {
        json j = parseJson(r.body);
        Credentials c;
        if (j.is_object()) c = {stringMember(j, "player"), stringMember(j, "token"), name};
        if (!plainWord(c.player) || !plainWord(c.token, 1000)) {
            engine::log::error("OnlineService: the service's registration answer is unreadable");
            // The service was reached even though its answer is of no use, so this does not count
            // as offline.
            return answered(true);
        }
        storeCredentials(c);
        engine::log::info("OnlineService: registered as player " + c.player);
        // The player may have changed the name while the request was under way; the profile is
        // read again and the newer name sent after it.
        const std::string now = profileName();
        if (!now.empty() && now != name) rename(c, now);
        return answered(true);
    }
    // A final refusal blocks further tries until nameConfirmed() lifts the flag. A transient
    // answer, or none, is treated as being out of reach and tried again later.
    if (r.answered() && !r.transient()) {
        st.registrationRefused = true;
        return logRefusal("the registration", r);
    }
    logWait("registration", r);
    answered(false);
}

void OnlineService::rename(const Credentials& c, const std::string& name) {
    State& st = state();
    if (st.renaming) return;
    st.renaming = true;
    request("PATCH", "/v1/players/" + c.player, "{\"name\":" + quoted(name) + "}", c.token, 0,
            {Ask::Rename, name, c, 0, nullptr});
}

void OnlineService::renamed(const Credentials& c, const std::string& name,
                            const engine::HttpResponse& r) {
    state().renaming = false;
    if (r.status == 200) {
        // The name is stored only once the service has taken it. After a failure the stored name
        // still differs from the profile's, and start() sends the change again.
        Credentials now = c;
        now.name = name;
        storeCredentials(now);
        return answered(true);
    }
    // The token is no longer accepted, so the player is registered anew under the profile's
    // present name.
    if (r.status == 401) return forgetPlayer();
    if (r.answered() && !r.transient()) return logRefusal("the new name", r);
    answered(false);
}

void OnlineService::forgetPlayer() {
    engine::log::info("OnlineService: the service no longer knows this player");
    // The outbox is left alone: its entries name an origin and no player, so the waiting games are
    // sent with the next registration's token.
    storeCredentials(std::nullopt);
    registerPlayer(profileName());
}

json OnlineService::loadOutbox() {
    json box = parseJson(engine::Engine::current().prefs().getString(KEY_OUTBOX, "[]"));
    if (!box.is_array()) return json::array();
    // Every entry let through has an integer id and string members "log" and "origin". Other
    // methods read these without testing, so an entry must not reach them by another way.
    json out = json::array();
    for (auto& e : box)
        if (e.is_object() && intMember(e, "id") && e.contains("log") && e["log"].is_string() &&
            e.contains("origin") && e["origin"].is_string())
            out.push_back(e);
    return out;
}

void OnlineService::storeOutbox(const json& outbox) {
    auto& prefs = engine::Engine::current().prefs();
    prefs.setString(KEY_OUTBOX, dumpJson(outbox));
    prefs.flush();
}

int OnlineService::outboxSize() {
    if (!engine::Engine::exists()) return 0;
    return static_cast<int>(loadOutbox().size());
}

void OnlineService::gameFinished(const std::string& logJson) {
    if (!enabled()) return;
    State& st = state();
    auto& prefs = engine::Engine::current().prefs();
    // A finished game that is resumed and ends again brings the same log, and is not queued twice.
    if (prefs.getString(KEY_LAST_LOG, "") == logJson) return;
    prefs.setString(KEY_LAST_LOG, logJson);
    // The counter is stored, so ids go on rising across runs and a late answer is not matched to a
    // different game.
    const int64_t id = int64_t(prefs.getInt(KEY_GAME_COUNTER, 0)) + 1;
    prefs.setInt(KEY_GAME_COUNTER, static_cast<int>(id));
    json box = loadOutbox();
    json entry = json::object();
    entry["id"] = id;
    entry["origin"] = origin();
    entry["log"] = logJson;
    box.push_back(std::move(entry));
    // New games are added at the back, so the front is the oldest. The limit covers the games of
    // all origins together.
    while (box.size() > size_t(OUTBOX_LIMIT)) {
        engine::log::error("OnlineService: the outbox is full; its oldest game is dropped");
        box.erase(box.begin());
    }
    storeOutbox(box);
    st.lastGame = id;
    // The rank of the game before must not be shown for this one while its answer is awaited.
    st.lastRank.reset();
    sendNext();
}

std::optional<ServiceRank> OnlineService::lastGameRank() {
    return state().lastRank;
}

void OnlineService::sendNext() {
    State& st = state();
    // One game is under way at a time, which keeps the order of play and avoids sending the same
    // entry twice.
    if (st.sending || !enabled()) return;
    auto c = credentials();
    if (!c) {
        // The game stays in the outbox; a successful registration comes back here through
        // answered().
        registerPlayer(profileName());
        return;
    }
    const std::string o = origin();
    json box = loadOutbox();
    // The first match is the oldest game waiting for this origin.
    auto it = std::find_if(box.begin(), box.end(),
                           [&o](const json& e) { return e["origin"].get<std::string>() == o; });
    if (it == box.end()) return;
    const int64_t id = *intMember(*it, "id");
    st.sending = true;
    request("POST", "/v1/games", (*it)["log"].get<std::string>(), c->token, 0,
            {Ask::Submit, "", *c, id, nullptr});
}

void OnlineService::submitted(int64_t id, const Credentials& c, const engine::HttpResponse& r) {
    State& st = state();
    st.sending = false;
    // A 401 concerns the player and not the game, so it is no refusal: the game is kept for the
    // next registration.
    const bool refused = r.answered() && !r.transient() && r.status != 401;
    if (r.status == 201 || refused) {
        json box = loadOutbox();
        // Removed by id and not by position, because games may have been added or dropped while
        // the request was under way.
        box.erase(std::remove_if(box.begin(), box.end(),
                                 [id](const json& e) { return *intMember(e, "id") == id; }),
                  box.end());
        storeOutbox(box);
    }
    if (r.status == 201) {
        json j = parseJson(r.body);
        auto rank = j.is_object() ? intMember(j, "rank") : std::nullopt;
        const std::string board = j.is_object() ? stringMember(j, "board") : "";
        // Older games sent from the outbox get ranks too, but only the game that ended last has
        // its rank kept. The total stays 0 until the second request brings it.
        if (id == st.lastGame && rank) {
            st.lastRank = ServiceRank{*rank, 0};
            // The board's size comes with a page around the player.
            if (plainWord(board))
                request("GET", "/v1/leaderboards/" + board + "?around=" + c.player + "&count=1", "",
                        "", 1, {Ask::RankSize, "", {}, id, nullptr});
        }
        return answered(true);
    }
    if (r.status == 401) return forgetPlayer();
    if (refused) {
        logRefusal("a finished game", r, "; it is dropped");
        // The service did answer, so the next waiting game is sent; one refused game does not hold
        // up the rest.
        return answered(true);
    }
    logWait("a finished game", r);
    answered(false);
}

// Returns false, with the page untouched, when the body is no object or has no list of entries. A
// single bad row is skipped and the others are kept; a missing level becomes -1 and a missing
// total 0.
bool OnlineService::parsePage(const std::string& body, ServicePage& page) {
    json j = parseJson(body);
    if (!j.is_object()) return false;
    auto entries = j.find("entries");
    if (entries == j.end() || !entries->is_array()) return false;
    page.board = stringMember(j, "board");
    page.total = intMember(j, "total").value_or(0);
    page.entries.clear();
    for (const json& e : *entries) {
        if (!e.is_object()) continue;
        auto rank = intMember(e, "rank");
        auto score = intMember(e, "score");
        if (!rank || !score) continue;  // a row is drawn from its rank and score
        ServiceEntry row;
        row.rank = *rank;
        row.score = *score;
        row.level = static_cast<int>(intMember(e, "level").value_or(-1));
        row.player = stringMember(e, "player");
        row.name = stringMember(e, "name");
        row.country = stringMember(e, "country");
        row.date = stringMember(e, "date");
        page.entries.push_back(std::move(row));
    }
    page.outcome = ServicePage::Outcome::Ok;
    return true;
}

void OnlineService::fetchPage(const std::string& board,
                              std::function<void(const ServicePage&)> done) {
    if (!enabled() || !plainWord(board)) {
        ServicePage failed;
        failed.board = board;
        // The callback runs here before fetchPage() returns, so a caller must be ready for it at
        // once.
        return done(failed);
    }
    auto join = std::make_shared<PageJoin>();
    join->done = std::move(done);
    join->board = board;
    const std::string player = playerId();
    const std::string path = "/v1/leaderboards/" + board;
    // Asks for enough rows to fill a page alone, for a player who has no rows of their own;
    // pagePart() cuts them down when the other half arrives.
    request("GET", path + "?top=" + std::to_string(AROUND_COUNT + TOP_COUNT), "", "", 2,
            {Ask::Top, "", {}, 0, join});
    // With no second request its part is counted off here; otherwise one answer would stay missing
    // and the callback would never run.
    if (player.empty()) return pagePart(join);
    request("GET", path + "?around=" + player + "&count=" + std::to_string(AROUND_COUNT), "", "", 2,
            {Ask::Around, "", {}, 0, join});
}

void OnlineService::pagePart(const std::shared_ptr<PageJoin>& join) {
    // The two answers may come in either order, and the later one builds the page.
    if (--join->left > 0) return;
    ServicePage page;
    const engine::HttpResponse& top = join->top;
    // The top request alone decides the outcome. If only the rows around the player failed, the
    // longer top list is shown as it is.
    if (!top.answered()) {
        page.outcome = ServicePage::Outcome::Offline;
        page.board = join->board;
        answered(false);
        return join->done(page);
    }
    if (top.status == 404) {
        // A board nobody has played yet.
        page.outcome = ServicePage::Outcome::Ok;
    } else if (top.status != 200 || !parsePage(top.body, page)) {
        page.outcome = ServicePage::Outcome::Failed;
    } else {
        ServicePage around;
        if (join->around.status == 200 && parsePage(join->around.body, around)) {
            // The top three, then the rows around the player below them (both come by rank).
            if (page.entries.size() > size_t(TOP_COUNT)) page.entries.resize(TOP_COUNT);
            // Ranks up to the last one kept are skipped, so no row appears twice: a top of 1, 2, 3
            // and a surrounding 2, 3, 4, 5 give 1 to 5.
            const int64_t last = page.entries.empty() ? 0 : page.entries.back().rank;
            for (auto& row : around.entries)
                if (row.rank > last) page.entries.push_back(row);
            page.total = std::max(page.total, around.total);
        }
    }
    // Set last, since parsePage() writes the answer's own board name and a 404 brings none.
    page.board = join->board;
    // Called before the callback, so that offline() is already up to date when the page is handed
    // over.
    answered(true);
    join->done(page);
}

std::string OnlineService::shownPref(const std::string& key, const std::string& value) {
    if (key != KEY_PLAYERS) return value;
    json all = parseJson(value);
    // Text that cannot be read might still contain a token, so it is hidden as a whole. Only the
    // returned copy is changed, not the stored value.
    if (!all.is_object()) return "(hidden)";
    for (auto& [o, player] : all.items())
        if (player.is_object() && player.contains("token")) player["token"] = "(hidden)";
    return dumpJson(all);
}

}  // namespace Zarnel

#pragma once
// The game's side of the leaderboard service: where it is, the player's
// registration there, the finished games on their way to it and the pages
// the leaderboard screen shows. Everything goes through the engine's HTTP
// client and is heard on the frame loop; nothing waits for an answer.
//
// Where: the run's own setting (--server, the page's ?server= or its build
// setting), else the preference "serverUrl"; none, or no network in the
// engine, and the game keeps to this device as it always did.
//
// The player: registered with the first confirmed name (or at the next start
// when the name came before the service), renamed when the name changes. Its
// id and token are kept per service origin under "onlinePlayers" and go only
// to that origin; the token is never logged, shown or put in an event, and
// the runner's view of the store hides it.
//
// Finished games: each log waits in the outbox ("onlineOutbox", the last 50,
// flushed at once so that a crash keeps it) until the service has taken it.
// They are sent one after another at the start, after a game, and whenever
// the service answers again; while the service fails they are tried again in
// the background after growing pauses (RECHECK_*), so that a player who plays
// on for an hour still has them taken once the service is back. An answer of
// 201 or a refusal (4xx other than 429) ends a game's wait, a refusal with a
// line in the log; no answer, a 5xx or a 429 leave it waiting. A 401 means
// the service no longer knows this player: the registration is forgotten and
// made again, the games wait.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace Zarnel {

// One row of a service page, as the service sends it.
struct ServiceEntry {
    int64_t rank = 0;
    std::string player;
    std::string name;
    std::string country;
    int level = 0;
    int64_t score = 0;
    std::string date;  // "YYYY-MM-DD"
};

struct ServicePage {
    enum class Outcome { Ok, Offline, Failed };
    Outcome outcome = Outcome::Failed;
    std::string board;
    int64_t total = 0;
    std::vector<ServiceEntry> entries;  // by rank, each rank once
};

struct ServiceRank {
    int64_t rank = 0;
    int64_t total = 0;
};

class OnlineService {
public:
    static constexpr const char* KEY_SERVER_URL = "serverUrl";
    static constexpr const char* KEY_PLAYERS = "onlinePlayers";
    static constexpr const char* KEY_OUTBOX = "onlineOutbox";
    static constexpr const char* KEY_GAME_COUNTER = "onlineGameCounter";
    // The log of the game that was put in the outbox last: a finished game resumed at the next
    // start ends again, and is not sent twice.
    static constexpr const char* KEY_LAST_LOG = "onlineLastLog";
    static constexpr int OUTBOX_LIMIT = 50;
    // While games wait and the service fails, the outbox is tried again in the background after
    // these pauses of game time: the first, then twice the one before, never longer than the
    // longest. Any answer of the service starts the pauses over.
    static constexpr double RECHECK_FIRST_PAUSE = 20;
    static constexpr double RECHECK_LONGEST_PAUSE = 300;
    // Rows asked for around the player, and from the top.
    static constexpr int AROUND_COUNT = 17;
    static constexpr int TOP_COUNT = 3;

    // The run's own service address (the command line or the page); wins over the preference.
    static inline std::string runUrl;

    // The service's base URL without a trailing '/', "" when none is set or the engine has no
    // network.
    static std::string baseUrl();
    static std::string origin();
    static bool enabled() { return !baseUrl().empty(); }

    // At the play scene's start: registers a named player the service does not know yet and
    // sends the waiting games.
    static void start();
    // The name panel confirmed a name: registers or renames.
    static void nameConfirmed(const std::string& name);
    // A game is over: its log joins the outbox (flushed) and the outbox is sent. Does nothing
    // without a service.
    static void gameFinished(const std::string& logJson);
    // Games waiting for the service in use (all of them when none is set).
    static int outboxSize();
    // The verified rank of the game that ended last, once the service has told it.
    static std::optional<ServiceRank> lastGameRank();
    // The player's id at the service in use, "" while unregistered.
    static std::string playerId();
    // The last request got no answer (the service is out of reach).
    static bool offline();

    // A page of `board` ("0".."3" or "daily-YYYY-MM-DD"): the rows around the player and the
    // top three, merged by rank (only the top when the player is not registered yet). `done`
    // runs on the frame loop, once.
    static void fetchPage(const std::string& board, std::function<void(const ServicePage&)> done);

    // The stored value of a key as the runner may show it: tokens hidden.
    static std::string shownPref(const std::string& key, const std::string& value);

    // The board of a game mode, and of a UTC day's daily game.
    static std::string modeBoard(int mode) { return std::to_string(mode); }
    static std::string dailyBoard(const std::string& day) { return "daily-" + day; }

    // Reads a page answer; false when it is not one.
    static bool parsePage(const std::string& body, ServicePage& page);

private:
    struct Credentials {
        std::string player, token, name;
    };
    static std::optional<Credentials> credentials();
    static void storeCredentials(const std::optional<Credentials>& c);
    struct Ask;
    struct PageJoin;
    static void request(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token, int attempts, Ask ask);
    static void heard(const Ask& ask, const engine::HttpResponse& r);
    static void registerPlayer(const std::string& name);
    static void registered(const std::string& name, const engine::HttpResponse& r);
    static void rename(const Credentials& c, const std::string& name);
    static void renamed(const Credentials& c, const std::string& name,
                        const engine::HttpResponse& r);
    static void forgetPlayer();
    static void sendNext();
    static void submitted(int64_t id, const Credentials& c, const engine::HttpResponse& r);
    static void pagePart(const std::shared_ptr<PageJoin>& join);
    static void answered(bool reached);
    static bool gamesWaitHere();
    static void scheduleRecheck();
    static nlohmann::ordered_json loadOutbox();
    static void storeOutbox(const nlohmann::ordered_json& outbox);
};

}  // namespace Zarnel

#include "server/Service.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>

#include "server/Secrets.h"
#include "server/Validation.h"

namespace server {
namespace {

using nlohmann::json;

HttpResponse answer(int status, const json& body) {
    return {status, body.dump(), {}};
}

HttpResponse refuse(int status, std::string_view why) {
    return answer(status, json{{"error", why}});
}

// The body as a JSON object, or nullopt when it is none.
std::optional<json> objectBody(const std::string& body) {
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// A whole number 1..100 of a query parameter.
std::optional<int> pageSize(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 100)
        return std::nullopt;
    return n;
}

json pageJson(const std::string& board, const Page& page) {
    json entries = json::array();
    for (const Entry& e : page.entries)
        entries.push_back({{"rank", e.rank},
                           {"player", e.player},
                           {"name", e.name},
                           {"country", e.country},
                           {"level", e.level},
                           {"score", e.score},
                           {"date", e.date}});
    return {{"board", board}, {"total", page.total}, {"entries", std::move(entries)}};
}

HttpResponse limited(int64_t seconds, std::string_view why) {
    HttpResponse r = refuse(429, why);
    r.headers.emplace_back("Retry-After", std::to_string(seconds));
    return r;
}

}  // namespace

Service::Service(Store& store, ServiceOptions options)
    : store_(store),
      options_(std::move(options)),
      byAddress_(options_.perAddress),
      byToken_(options_.perToken) {
    if (!options_.now)
        options_.now = [] {
            using namespace std::chrono;
            return duration<double>(system_clock::now().time_since_epoch()).count();
        };
}

HttpResponse Service::handle(const HttpRequest& request) {
    try {
        return route(request, options_.now());
    } catch (const std::exception&) {
        return refuse(500, "the store failed");
    }
}

HttpResponse Service::route(const HttpRequest& request, double now) {
    const std::string_view path = request.path;
    if (path == "/v1/health") {
        if (request.method != "GET") return refuse(405, "method not allowed");
        return answer(200, {{"ok", true}, {"store", store_.kind()}});
    }
    if (const int64_t wait = byAddress_.take(request.address, now))
        return limited(wait, "too many requests from this address");
    if (request.body.size() > options_.maxBody) return refuse(413, "the body is over 1 MB");

    constexpr std::string_view players = "/v1/players", boards = "/v1/leaderboards/";
    if (path == players) {
        if (request.method != "POST") return refuse(405, "method not allowed");
        return createPlayer(request, now);
    }
    if (path.substr(0, players.size() + 1) == "/v1/players/") {
        if (request.method != "PATCH") return refuse(405, "method not allowed");
        return renamePlayer(request, path.substr(players.size() + 1), now);
    }
    if (path == "/v1/games") {
        if (request.method != "POST") return refuse(405, "method not allowed");
        return submitGame(request, now);
    }
    if (path.substr(0, boards.size()) == boards) {
        if (request.method != "GET") return refuse(405, "method not allowed");
        return leaderboard(request, path.substr(boards.size()));
    }
    return refuse(404, "no such resource");
}

std::optional<HttpResponse> Service::authenticate(const HttpRequest& request, double now,
                                                  Player& out) {
    constexpr std::string_view bearer = "Bearer ";
    const std::string_view header = request.authorization;
    if (header.substr(0, bearer.size()) != bearer)
        return refuse(401, "a player's token is needed (Authorization: Bearer ...)");
    const std::string hash = sha256Hex(header.substr(bearer.size()));
    const auto player = store_.playerByToken(hash);
    if (!player) return refuse(401, "unknown token");
    if (const int64_t wait = byToken_.take(hash, now))
        return limited(wait, "too many requests with this token");
    out = *player;
    return std::nullopt;
}

HttpResponse Service::createPlayer(const HttpRequest& request, double now) {
    const auto body = objectBody(request.body);
    if (!body) return refuse(400, "the body is not a JSON object");
    const auto name = body->find("name");
    if (name == body->end() || !name->is_string()) return refuse(400, "\"name\" must be a string");
    const auto country = body->find("country");
    if (country != body->end() && !country->is_string())
        return refuse(400, "\"country\" must be a string");
    const std::string nameText = name->get<std::string>();
    const std::string countryText = country == body->end() ? "" : country->get<std::string>();
    if (!validName(nameText))
        return refuse(400, "a name has 2 to 16 characters and no control characters");
    if (!validCountry(countryText))
        return refuse(400, "\"country\" is an ISO 3166 alpha-2 code or \"\"");
    const std::string token = newToken();
    const Player p = store_.createPlayer(nameText, countryText, sha256Hex(token), int64_t(now));
    return answer(201, {{"player", p.id}, {"token", token}});
}

HttpResponse Service::renamePlayer(const HttpRequest& request, std::string_view id, double now) {
    Player me;
    if (auto refused = authenticate(request, now, me)) return *refused;
    if (!store_.playerKey(std::string(id))) return refuse(404, "no such player");
    if (id != me.id) return refuse(401, "this token belongs to another player");
    const auto body = objectBody(request.body);
    if (!body) return refuse(400, "the body is not a JSON object");
    const auto name = body->find("name");
    if (name == body->end() || !name->is_string()) return refuse(400, "\"name\" must be a string");
    const std::string nameText = name->get<std::string>();
    if (!validName(nameText))
        return refuse(400, "a name has 2 to 16 characters and no control characters");
    store_.rename(me.key, nameText);
    return answer(200, {{"player", me.id}, {"name", nameText}});
}

HttpResponse Service::submitGame(const HttpRequest& request, double now) {
    Player me;
    if (auto refused = authenticate(request, now, me)) return *refused;
    // The cheap refusals first: the log's shape and its day, before the replay.
    const auto body = objectBody(request.body);
    if (!body) return refuse(400, "the body is not a JSON object");
    const auto member = [&](const char* name) {
        const auto found = body->find(name);
        return found == body->end() ? nullptr : &*found;
    };
    const json *mode = member("mode"), *seed = member("seed"), *actions = member("actions"),
               *daily = member("daily");
    if (!mode || !mode->is_number_integer() || !seed || !seed->is_number_integer() || !actions ||
        !actions->is_array() || (daily && !daily->is_string()))
        return refuse(400,
                      "a game log has an integer \"mode\" and \"seed\", an \"actions\" "
                      "array and a \"daily\" text for a daily game");
    GameRecord record;
    record.player = me.key;
    record.received = int64_t(now);
    if (daily) {
        const auto day = dayNumber(daily->get<std::string>());
        if (!day) return refuse(422, "\"daily\" is not a YYYY-MM-DD date");
        // The day's board is open from 14 hours before its UTC start to 26 hours after its
        // end: the day's own hours in every time zone, and time to send a game played late.
        const double start = double(*day) * 86400;
        if (now < start - 14 * 3600 || now > start + 86400 + 26 * 3600)
            return refuse(422, "that day's board is closed");
        record.board = "daily-" + dateOf(*day);
        record.daily = true;
        record.date = dateOf(*day);
    }

    const CheckedGame game = options_.check(request.body);
    if (!game.valid) {
        json why{{"error", game.error.empty() ? "the game log was refused" : game.error}};
        if (game.action >= 0) why["action"] = game.action;
        return answer(422, why);
    }
    if (!game.finished) return refuse(422, "the game is still running");
    record.mode = mode->get<int>();
    if (!record.daily) {
        record.board = std::to_string(record.mode);
        record.date = dateOf(int64_t(std::floor(now / 86400)));
    }
    record.score = game.score;
    record.moves = game.moves;
    record.undos = game.undos;
    record.log = request.body;
    const Submitted s = store_.submit(record);
    return answer(
        201, {{"score", game.score}, {"rank", s.rank}, {"best", s.best}, {"board", record.board}});
}

HttpResponse Service::leaderboard(const HttpRequest& request, std::string_view name) {
    const auto board = parseBoard(name);
    if (!board) return refuse(404, "no such board");
    const auto top = request.query.find("top");
    const auto around = request.query.find("around");
    if (top != request.query.end()) {
        const auto n = pageSize(top->second);
        if (!n) return refuse(400, "\"top\" is a number 1..100");
        return answer(200, pageJson(board->name, store_.top(board->name, *n)));
    }
    if (around != request.query.end()) {
        const auto count = request.query.find("count");
        const auto n =
            count == request.query.end() ? std::optional<int>(10) : pageSize(count->second);
        if (!n) return refuse(400, "\"count\" is a number 1..100");
        const auto player = store_.playerKey(around->second);
        if (!player) return refuse(404, "no such player");
        const auto page = store_.around(board->name, *player, *n);
        if (!page) return refuse(404, "the player has no entry on this board");
        return answer(200, pageJson(board->name, *page));
    }
    return refuse(400, "give ?top=N or ?around=PLAYER&count=N");
}

}  // namespace server

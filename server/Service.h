#pragma once
// The service's HTTP API as one function from a request to its answer: routing,
// authentication, rate limits, validation, the replay of every game and the
// store's calls. It holds no state beyond the rate limiters' buckets, so any
// number of processes can serve one PostgreSQL store.
//
// Every answer is JSON; every refusal is {"error": "..."} with its status, and
// a refused request stores nothing. handle() never throws.
#include <cstdint>
#include <functional>
#include <string_view>

#include "server/CheckedGame.h"
#include "server/Http.h"
#include "server/RateLimiter.h"
#include "server/Store.h"

namespace server {

struct ServiceOptions {
    RateLimit perAddress{50, 200};  // every request, by the client's address
    RateLimit perToken{2, 30};      // requests that carry a player's token
    size_t maxBody = 1 << 20;       // larger bodies get 413
    // Seconds since the Unix epoch; tests set the clock.
    std::function<double()> now;
    // The replay of a game log; tests may give their own.
    std::function<CheckedGame(std::string_view)> check = checkGame;
};

class Service {
public:
    Service(Store& store, ServiceOptions options);

    HttpResponse handle(const HttpRequest& request);

private:
    HttpResponse route(const HttpRequest& request, double now);
    HttpResponse createPlayer(const HttpRequest& request, double now);
    HttpResponse renamePlayer(const HttpRequest& request, std::string_view id, double now);
    HttpResponse submitGame(const HttpRequest& request, double now);
    HttpResponse leaderboard(const HttpRequest& request, std::string_view board);
    // The player whose token the request carries, or the 401/429 answer.
    std::optional<HttpResponse> authenticate(const HttpRequest& request, double now, Player& out);

    Store& store_;
    ServiceOptions options_;
    RateLimiter byAddress_;
    RateLimiter byToken_;
};

}  // namespace server

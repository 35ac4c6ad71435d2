// The service's request handler, without sockets, on a real SQLite store: any
// request gets a JSON answer with a known status, never a crash, and a failure
// of its own (500) counts as a finding. An input is a request:
//   METHOD PATH[?QUERY]\n[TOKEN\n]BODY
// where a second line of exactly "TOKEN" sends the token of a player made at start.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "fuzz/FuzzTarget.h"
#include "server/Service.h"

namespace {

// Built once and shared by all inputs. The store is made from the pool and the service from the
// store, so they are created in that order and must be released in reverse.
struct World {
    std::filesystem::path folder;
    std::unique_ptr<server::DbPool> pool;
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::Service> service;
    std::string token, player;

    World() {
        // The process id in the name keeps fuzzers running side by side out of each other's
        // database. The folder is cleared first because an earlier process may have had the same
        // id.
        folder =
            std::filesystem::temp_directory_path() / ("zg-fuzz-server-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        pool = std::make_unique<server::DbPool>("sqlite:" + (folder / "board.sqlite").string());
        store = std::make_unique<server::Store>(*pool);
        store->migrate();
        server::ServiceOptions o;
        o.perAddress = {0, 0};
        o.perToken = {0, 0};
        // A fixed clock keeps answers that depend on the time the same from run to run: 20820
        // whole days plus 43200 seconds.
        o.now = [] { return 20820 * 86400.0 + 43200; };  // 2027-01-02 noon, UTC
        service = std::make_unique<server::Service>(*store, o);
        const auto made = nlohmann::json::parse(
            service->handle({"POST", "/v1/players", {}, "", R"({"name":"Fuzz"})", "127.0.0.1"})
                .body);
        token = made["token"];
        player = made["player"];
    }
    ~World() {
        // The database users go first, the pool last, and only then the files under them. The
        // removal takes an error code so that a failure does not throw out of the destructor.
        service.reset();
        store.reset();
        pool.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

World& world() {
    // Made on the first input and kept until the process ends, so what one request stores is still
    // there for the next.
    static World w;
    return w;
}

// Splits at "&" and then at the first "=", without percent-decoding. A repeated key keeps its
// first value, because emplace does not overwrite: "a=1&b&a=2" gives a as "1" and b as "".
std::map<std::string, std::string> parseQuery(std::string_view q) {
    std::map<std::string, std::string> out;
    while (!q.empty()) {
        const size_t amp = q.find('&');
        const std::string_view pair = q.substr(0, amp);
        const size_t eq = pair.find('=');
        out.emplace(std::string(pair.substr(0, eq)),
                    eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
        q = amp == std::string_view::npos ? "" : q.substr(amp + 1);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    std::string_view in = fuzz::text(data, size);
    server::HttpRequest r;
    r.address = "127.0.0.1";
    // Without a line break the whole input is the request line and the body stays empty.
    const size_t line = in.find('\n');
    const std::string_view first = in.substr(0, line);
    in = line == std::string_view::npos ? "" : in.substr(line + 1);
    const size_t space = first.find(' ');
    r.method = std::string(first.substr(0, space));
    std::string_view target = space == std::string_view::npos ? "" : first.substr(space + 1);
    const size_t question = target.find('?');
    r.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) r.query = parseQuery(target.substr(question + 1));
    // The player's id exists only at run time, so an input writes PLAYER as a whole query value to
    // name that player.
    for (auto& [key, value] : r.query)
        if (value == "PLAYER") value = w.player;
    // The six characters include the line break, so a body of just "TOKEN" with nothing after it
    // is sent as a body.
    if (in.substr(0, 6) == "TOKEN\n") {
        r.authorization = "Bearer " + w.token;
        in.remove_prefix(6);
    }
    r.body = std::string(in);

    const server::HttpResponse out = w.service->handle(r);
    static const std::set<int> known = {200, 201, 400, 401, 404, 405, 413, 422, 429};
    if (!known.count(out.status)) std::abort();
    // With exceptions off, malformed JSON comes back as a discarded value, which is no object and
    // so also aborts below.
    const auto body = nlohmann::json::parse(out.body, nullptr, false);
    if (!body.is_object()) std::abort();
    if (out.status >= 400 && !(body.contains("error") && body["error"].is_string())) std::abort();
    return 0;
}

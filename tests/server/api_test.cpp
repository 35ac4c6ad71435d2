// The API end to end: a real zarnel-gems-server on 127.0.0.1 over SQLite in a
// temporary folder and over a temporary PostgreSQL cluster, driven over HTTP.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

#include "server/Db.h"
#include "tests/server/ServerProcess.h"

namespace server {
namespace {

using nlohmann::json;
using namespace server::testing;

// One cluster for the whole run; each test gets a database of its own.
PostgresCluster& cluster() {
    static PostgresCluster c;
    return c;
}

class Api : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            url_ = "sqlite:" + (folder_.path() / "board.sqlite").string();
            return;
        }
        if (cluster().url().empty()) {
            ASSERT_FALSE(cluster().installed()) << cluster().why();
            GTEST_SKIP() << "no PostgreSQL: " << cluster().why();
        }
        static int databases = 0;
        const std::string name = "t" + std::to_string(++databases);
        openDb(cluster().url())->script("CREATE DATABASE " + name);
        url_ = cluster().url();
        url_.replace(url_.rfind('/') + 1, std::string::npos, name);
    }

    std::unique_ptr<ServerProcess> start(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--db",          url_, "--address-limit", "0",
                                         "--token-limit", "0"};
        args.insert(args.end(), more.begin(), more.end());
        auto s = std::make_unique<ServerProcess>(folder_.path(), args);
        EXPECT_TRUE(s->running()) << s->log();
        return s;
    }
    int64_t rows(const std::string& table) {
        return openDb(url_)->run("SELECT COUNT(*) FROM " + table).integer(0, 0);
    }

    TempFolder folder_{"api"};
    std::string url_;
};

struct Call {
    Call(std::string method, std::string path, std::string body = "", std::string token = "")
        : method(std::move(method)),
          path(std::move(path)),
          body(std::move(body)),
          token(std::move(token)) {}
    std::string method, path, body;
    std::string token;  // sent as "Authorization: Bearer <token>" when not empty
};

struct Answer {
    int status = 0;
    json body;
    std::string retryAfter;
};

Answer send(httplib::Client& c, const Call& call) {
    httplib::Headers headers;
    if (!call.token.empty()) headers.emplace("Authorization", "Bearer " + call.token);
    httplib::Result r = call.method == "GET" ? c.Get(call.path.c_str(), headers)
                        : call.method == "POST"
                            ? c.Post(call.path.c_str(), headers, call.body, "application/json")
                        : call.method == "PATCH"
                            ? c.Patch(call.path.c_str(), headers, call.body, "application/json")
                            : c.Delete(call.path.c_str(), headers);
    if (!r) return {};
    Answer a{r->status, json::parse(r->body, nullptr, false), r->get_header_value("Retry-After")};
    return a;
}

TEST_P(Api, PlayersAndTheirNames) {
    auto s = start();
    auto c = s->client();
    EXPECT_EQ(send(c, {"GET", "/v1/health"}).body, json({{"ok", true}, {"store", GetParam()}}));
    const Answer made = send(c, {"POST", "/v1/players", R"({"name":"Ana","country":"VN"})"});
    ASSERT_EQ(made.status, 201);
    const std::string id = made.body["player"], token = made.body["token"];
    EXPECT_EQ(token.size(), 64u);
    const Answer renamed = send(c, {"PATCH", "/v1/players/" + id, R"({"name":"Ana Lê"})", token});
    EXPECT_EQ(renamed.status, 200);
    EXPECT_EQ(renamed.body, json({{"player", id}, {"name", "Ana Lê"}}));
    EXPECT_EQ(openDb(url_)->run("SELECT name, country FROM players").text(0, 0), "Ana Lê");
    EXPECT_EQ(rows("players WHERE token_hash = '" + token + "'"), 0)
        << "the token is stored as its hash";
    EXPECT_TRUE(s->logShows("127.0.0.1 PATCH /v1/players/" + id + " 200")) << s->log();
    EXPECT_EQ(s->log().find(token), std::string::npos) << "the log shows no token";
}

TEST_P(Api, EveryRefusalIsJsonAndStoresNothing) {
    auto s = start();
    auto c = s->client();
    const Answer ana = send(c, {"POST", "/v1/players", R"({"name":"Ana"})"});
    const Answer bob = send(c, {"POST", "/v1/players", R"({"name":"Bob"})"});
    const std::string id = ana.body["player"], token = ana.body["token"];
    const std::string bobId = bob.body["player"];
    const std::string running = R"({"version":1,"mode":0,"seed":5,"actions":[]})";
    const std::string huge = R"({"name":")" + std::string(1100000, 'x') + R"("})";
    const struct {
        const char* what;
        Call call;
        int status;
        const char* error;  // a part of the error text
    } refusals[] = {
        {"malformed JSON", {"POST", "/v1/players", R"({"name":)"}, 400, "not a JSON object"},
        {"not an object", {"POST", "/v1/players", R"(["Ana"])"}, 400, "not a JSON object"},
        {"name of the wrong type",
         {"POST", "/v1/players", R"({"name":12})"},
         400,
         "must be a string"},
        {"name too short", {"POST", "/v1/players", R"({"name":"A"})"}, 400, "2 to 16"},
        {"name too long",
         {"POST", "/v1/players", R"({"name":"abcdefghijklmnopq"})"},
         400,
         "2 to 16"},
        {"control character", {"POST", "/v1/players", R"({"name":"A\u0007B"})"}, 400, "control"},
        {"bad country",
         {"POST", "/v1/players", R"({"name":"Ana","country":"Vietnam"})"},
         400,
         "ISO 3166"},
        {"rename without token", {"PATCH", "/v1/players/" + id, R"({"name":"Eve"})"}, 401, "token"},
        {"rename with a wrong token",
         {"PATCH", "/v1/players/" + id, R"({"name":"Eve"})", std::string(64, 'a')},
         401,
         "unknown token"},
        {"rename another player",
         {"PATCH", "/v1/players/" + bobId, R"({"name":"Eve"})", token},
         401,
         "another player"},
        {"rename an unknown player",
         {"PATCH", "/v1/players/0000000000000000", R"({"name":"Eve"})", token},
         404,
         "no such player"},
        {"rename to a bad name",
         {"PATCH", "/v1/players/" + id, R"({"name":""})", token},
         400,
         "2 to 16"},
        {"game without token", {"POST", "/v1/games", running}, 401, "token"},
        {"game with a wrong token", {"POST", "/v1/games", running, "nope"}, 401, "unknown token"},
        {"game log not JSON", {"POST", "/v1/games", "{", token}, 400, "not a JSON object"},
        {"game log of wrong types",
         {"POST", "/v1/games", R"({"mode":"0","seed":1,"actions":[]})", token},
         400,
         "integer"},
        {"game log the rules refuse",
         {"POST", "/v1/games", R"({"version":1,"mode":0,"seed":5,"actions":[[0,0]]})", token},
         422,
         ""},
        {"running game", {"POST", "/v1/games", running, token}, 422, ""},
        {"daily board closed",
         {"POST", "/v1/games",
          R"({"version":1,"mode":0,"seed":5,"actions":[],"daily":"2020-01-01"})", token},
         422,
         "closed"},
        {"daily not a date",
         {"POST", "/v1/games",
          R"({"version":1,"mode":0,"seed":5,"actions":[],"daily":"2020-02-30"})", token},
         422,
         "date"},
        {"body over 1 MB", {"POST", "/v1/players", huge}, 413, "1 MB"},
        {"unknown board", {"GET", "/v1/leaderboards/7?top=10"}, 404, "no such board"},
        {"top out of range", {"GET", "/v1/leaderboards/0?top=101"}, 400, "1..100"},
        {"count out of range",
         {"GET", "/v1/leaderboards/0?around=" + id + "&count=0"},
         400,
         "1..100"},
        {"around an unknown player",
         {"GET", "/v1/leaderboards/0?around=ffffffffffffffff"},
         404,
         "no such player"},
        {"around a player not on the board",
         {"GET", "/v1/leaderboards/0?around=" + id},
         404,
         "no entry"},
        {"neither top nor around", {"GET", "/v1/leaderboards/0"}, 400, "top"},
        {"unknown path", {"GET", "/v2/health"}, 404, "no such"},
        {"wrong method", {"DELETE", "/v1/players/" + id, "", token}, 405, "method"},
    };
    for (const auto& r : refusals) {
        const Answer a = send(c, r.call);
        EXPECT_EQ(a.status, r.status) << r.what << ": " << a.body.dump();
        ASSERT_TRUE(a.body.is_object() && a.body["error"].is_string())
            << r.what << ": " << a.body.dump();
        EXPECT_NE(a.body["error"].get<std::string>().find(r.error), std::string::npos)
            << r.what << ": " << a.body.dump();
        std::printf("%-34s %s %s -> %d %s\n", r.what, r.call.method.c_str(),
                    r.call.path.substr(0, 60).c_str(), a.status,
                    a.body.dump().substr(0, 120).c_str());
    }
    EXPECT_EQ(rows("players"), 2) << "refused requests stored a player";
    EXPECT_EQ(rows("players WHERE name = 'Eve'"), 0) << "a refused rename was stored";
    EXPECT_EQ(rows("games"), 0) << "a refused game was stored";
    EXPECT_EQ(rows("entries"), 0);
}

TEST_P(Api, RateLimitsAnswer429WithRetryAfter) {
    auto s = start({"--address-limit", "1/5", "--token-limit", "1/2"});
    auto c = s->client();
    int limited = 0;
    std::string retry;
    for (int i = 0; i < 8; ++i) {
        const Answer a = send(c, {"GET", "/v1/leaderboards/0?top=5"});
        if (a.status == 429) {
            ++limited;
            retry = a.retryAfter;
            EXPECT_EQ(a.body["error"], "too many requests from this address");
        }
    }
    EXPECT_GE(limited, 2);
    EXPECT_EQ(retry, "1");
}

TEST_P(Api, KillNineLosesNothingThatWasAnswered) {
    // Players are created from eight clients at once while the service is killed; every
    // player whose creation was answered must be there, with a working token, afterwards.
    auto s = start();
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> answered;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&, t] {
            auto c = s->client();
            for (int i = 0; i < 2000 && !stop; ++i) {
                const Answer a =
                    send(c, {"POST", "/v1/players",
                             json{{"name", "P" + std::to_string(t * 10000 + i)}}.dump()});
                if (a.status != 201) continue;
                std::lock_guard lock(mutex);
                answered.emplace_back(a.body["player"], a.body["token"]);
            }
        });
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        if (answered.size() >= 100) break;
    }
    s->kill9();
    stop = true;
    for (auto& t : clients) t.join();
    if (GetParam() == "sqlite") {
        EXPECT_EQ(openDb(url_)->run("PRAGMA integrity_check").text(0, 0), "ok");
    }
    auto again = start();
    auto c = again->client();
    for (const auto& [id, token] : answered) {
        const Answer a = send(c, {"PATCH", "/v1/players/" + id, R"({"name":"Back"})", token});
        ASSERT_EQ(a.status, 200) << "an answered player was lost: " << a.body.dump();
    }
    std::printf(
        "kill -9 (%s): %zu players answered before the kill, all there afterwards; %lld stored\n",
        GetParam().c_str(), answered.size(), static_cast<long long>(rows("players")));
}

INSTANTIATE_TEST_SUITE_P(Stores, Api, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace server

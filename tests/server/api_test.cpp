// The API end to end: a real zarnel-gems-server on 127.0.0.1 over SQLite in a
// temporary folder and over a temporary PostgreSQL cluster, driven over HTTP.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

#include "server/Db.h"
#include "tests/server/GameLogs.h"
#include "tests/server/ServerProcess.h"

namespace server {
namespace {

using nlohmann::json;
using namespace server::testing;

// One cluster for the whole run; each test gets a database of its own.
PostgresCluster& cluster() {
    // Built on the first call, so a run limited to the sqlite tests starts no cluster. As a static
    // it is destroyed at normal exit, which stops PostgreSQL and removes its folder.
    static PostgresCluster c;
    return c;
}

// The parameter names the store, "sqlite" or "postgresql". GoogleTest builds a new fixture for
// each test, so the folder and the database are never shared between tests.
class Api : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            url_ = "sqlite:" + (folder_.path() / "board.sqlite").string();
            return;
        }
        // An empty url means the cluster did not start. If the programs are installed, that is a
        // failure, and the ASSERT leaves SetUp; if they are not, the test is skipped.
        if (cluster().url().empty()) {
            ASSERT_FALSE(cluster().installed()) << cluster().why();
            GTEST_SKIP() << "no PostgreSQL: " << cluster().why();
        }
        // Static, because the cluster outlives the fixture: the databases are t1, t2 and so on,
        // and no name comes twice in a run.
        static int databases = 0;
        const std::string name = "t" + std::to_string(++databases);
        openDb(cluster().url())->script("CREATE DATABASE " + name);
        url_ = cluster().url();
        // Swaps what follows the last slash: ".../postgres" becomes ".../t1". The CREATE DATABASE
        // above had to run through the cluster's own url, since t1 did not exist yet.
        url_.replace(url_.rfind('/') + 1, std::string::npos, name);
    }

    // Starts a service on this test's store; two calls in one test give two processes on the same
    // data. `more` goes after the defaults, so the rate limit test can give the same options again
    // and counts on the later ones taking effect.
    std::unique_ptr<ServerProcess> start(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--db",          url_, "--address-limit", "0",
                                         "--token-limit", "0"};
        args.insert(args.end(), more.begin(), more.end());
        auto s = std::make_unique<ServerProcess>(folder_.path(), args);
        // EXPECT and not ASSERT, as ASSERT needs a function that returns void. The caller gets the
        // object even when the service did not come up, with the log in the failure message.
        EXPECT_TRUE(s->running()) << s->log();
        return s;
    }
    // Counts over a connection of its own, beside the running service. `table` is pasted into the
    // SQL, so it may carry a condition, as in rows("players WHERE name = 'Eve'"); pass only text
    // the test itself made.
    int64_t rows(const std::string& table) {
        return openDb(url_)->run("SELECT COUNT(*) FROM " + table).integer(0, 0);
    }

    // A member, so it outlives the ServerProcess objects local to a test body: the services are
    // stopped before their store and logs are removed.
    TempFolder folder_{"api"};
    std::string url_;
};

// The constructor's defaults let a request be written as a braced list with the body and token
// left off, which the table of refusals relies on.
struct Call {
    Call(std::string method, std::string path, std::string body = "", std::string token = "")
        : method(std::move(method)),
          path(std::move(path)),
          body(std::move(body)),
          token(std::move(token)) {}
    std::string method, path, body;
    std::string token;  // sent as "Authorization: Bearer <token>" when not empty
};

// Status 0 stands for no HTTP answer at all, for instance when the service was killed during the
// request.
struct Answer {
    int status = 0;
    json body;
    std::string retryAfter;
};

// Sends one request and waits for its answer. A method other than GET, POST or PATCH goes out as
// DELETE.
Answer send(httplib::Client& c, const Call& call) {
    httplib::Headers headers;
    if (!call.token.empty()) headers.emplace("Authorization", "Bearer " + call.token);
    httplib::Result r = call.method == "GET" ? c.Get(call.path.c_str(), headers)
                        : call.method == "POST"
                            ? c.Post(call.path.c_str(), headers, call.body, "application/json")
                        : call.method == "PATCH"
                            ? c.Patch(call.path.c_str(), headers, call.body, "application/json")
                            : c.Delete(call.path.c_str(), headers);
    // A failed connection gives an empty Answer instead of an exception, so client threads can go
    // on after the kill and simply see a status that is not 201.
    if (!r) return {};
    // Parsing with exceptions off turns a body that is not JSON into a discarded value; the checks
    // then fail on it with a message instead of the test ending in a throw.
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
    // Looks for the raw token in the hash column: a store that kept it as sent would give 1 here.
    EXPECT_EQ(rows("players WHERE token_hash = '" + token + "'"), 0)
        << "the token is stored as its hash";
    // Must come before the next check: the line of a request is written after its answer, so only
    // once it shows is the log of a request that carried the token complete enough to search.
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
    // A well-formed log with no moves. With a good token it is refused because the game is still
    // running; with a missing or wrong token the 401 has to come first.
    const std::string running = R"({"version":1,"mode":0,"seed":5,"actions":[]})";
    // 1,100,000 letters and 11 characters of JSON around them, so the body is over the limit
    // whether a megabyte is counted as 1,000,000 or 1,048,576 bytes.
    const std::string huge = R"({"name":")" + std::string(1100000, 'x') + R"("})";
    // One row for each refusal. The range rows sit just outside their limits: names of 1 and 17
    // letters against 2 to 16, top=101 and count=0 against 1..100. The date 2020-02-30 has the
    // right form but is no day of the calendar.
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
        {"more undos than a game is dealt",
         {"POST", "/v1/games", R"({"version":1,"mode":0,"seed":5,"undos":50,"actions":[]})", token},
         422,
         "undos outside 0..3"},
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
        // An ASSERT, because the next check takes the error as a string, which would throw on
        // another type. is_object() is asked first, since indexing an array by a key throws too.
        ASSERT_TRUE(a.body.is_object() && a.body["error"].is_string())
            << r.what << ": " << a.body.dump();
        EXPECT_NE(a.body["error"].get<std::string>().find(r.error), std::string::npos)
            << r.what << ": " << a.body.dump();
        std::printf("%-34s %s %s -> %d %s\n", r.what, r.call.method.c_str(),
                    r.call.path.substr(0, 60).c_str(), a.status,
                    a.body.dump().substr(0, 120).c_str());
    }
    // The two are Ana and Bob, created before the table ran.
    EXPECT_EQ(rows("players"), 2) << "refused requests stored a player";
    // The row count would not show a wrong rename, so the rename rows with a valid name use Eve, a
    // name no player was created with.
    EXPECT_EQ(rows("players WHERE name = 'Eve'"), 0) << "a refused rename was stored";
    EXPECT_EQ(rows("games"), 0) << "a refused game was stored";
    EXPECT_EQ(rows("entries"), 0);
}

TEST_P(Api, RateLimitsAnswer429WithRetryAfter) {
    // These come after the zeros that start() passes. The requests below carry no token, so it is
    // the address limit that answers, as the error text confirms.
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
    // A lower bound and not an exact number, because how many of the 8 are refused depends on how
    // fast the loop runs.
    EXPECT_GE(limited, 2);
    EXPECT_EQ(retry, "1");
}

// Finished games of the greedy bot in the hard mode, each with its verified score.
struct ScoredLog {
    std::string log;
    int64_t score;
};
const std::vector<ScoredLog>& botGames() {
    // Played once, on the first call. Initialising a static is thread-safe, so client threads may
    // call this together: one plays the games, the others wait, and afterwards the list is only
    // read.
    static const std::vector<ScoredLog> games = [] {
        std::vector<ScoredLog> out;
        // Tries seeds 1, 2, 3 and on until 12 games have ended. One that is not over is passed by,
        // as the service would answer it with 422.
        for (uint32_t seed = 1; out.size() < 12; ++seed) {
            const std::string log = botGame(3, seed);
            const Zarnel::Verification v = Zarnel::verifyGameLog(log);
            if (v.gameOver) out.push_back({log, v.score});
        }
        return out;
    }();
    return games;
}

struct Joined {
    std::string id, token;
};
// Creates a player through the API. value() makes a refusal give an empty id and token, so the
// failed EXPECT is reported here and later requests fail on their own checks.
Joined join(httplib::Client& c, const std::string& name) {
    const Answer a = send(c, {"POST", "/v1/players", json{{"name", name}}.dump()});
    EXPECT_EQ(a.status, 201) << a.body.dump();
    return {a.body.value("player", ""), a.body.value("token", "")};
}

// The request and its answer as the report shows them.
Answer shown(httplib::Client& c, const Call& call) {
    // Sent once; the rest only prints. The body is cut to 90 characters because game logs are
    // long, and the token is replaced by a note.
    Answer a = send(c, call);
    std::string body = call.body.size() > 90 ? call.body.substr(0, 90) + "..." : call.body;
    // The temporary string behind c_str() lives until the end of this whole statement, so printf
    // may read it; kept in a pointer for a later statement it would dangle.
    std::printf("> %s %s%s%s\n< %d %s\n", call.method.c_str(), call.path.c_str(),
                call.token.empty() ? "" : " (Bearer token)",
                body.empty() ? "" : (" " + body).c_str(), a.status, a.body.dump().c_str());
    return a;
}

TEST_P(Api, GamesFromTheHeadlessGameRankOnTheirBoards) {
    // The seeds differ because headlessGame names its folder after the seed: 11, 12 and 13 keep
    // the data of the three games apart.
    const std::string played = headlessGame(folder_.path(), "3", 11);
    const std::string undone = headlessGame(folder_.path(), "1", 12, 5);
    const std::string daily = headlessGame(folder_.path(), "daily", 13);
    // The day is read from the log and not from the clock, so the board's name below still fits if
    // midnight passes during the test.
    const std::string day = json::parse(daily).value("daily", "");
    ASSERT_TRUE(Zarnel::verifyGameLog(played).gameOver)
        << "the headless game's game did not end: " << played;
    ASSERT_TRUE(Zarnel::verifyGameLog(undone).gameOver)
        << "the headless game's game did not end: " << undone;
    // The undo is planned only when the game reaches its fifth move; this makes sure the log
    // really holds one.
    ASSERT_NE(undone.find("\"undo\""), std::string::npos) << undone;
    const Zarnel::Verification v = Zarnel::verifyGameLog(played);

    auto s = start();
    auto c = s->client();
    const Joined ana = join(c, "Ana"), bob = join(c, "Bob");
    const Answer first = shown(c, {"POST", "/v1/games", played, ana.token});
    EXPECT_EQ(first.status, 201);
    EXPECT_EQ(first.body, json({{"score", v.score}, {"rank", 1}, {"best", true}, {"board", "3"}}));
    // The same game again by another player, claiming a score: the replay's counts, and the
    // later of two equal games ranks lower.
    json claimed = json::parse(played);
    claimed["score"] = 999999;
    // `best` is about the player's own games: this is Bob's first on the board, so it is true
    // although he ranks second.
    EXPECT_EQ(shown(c, {"POST", "/v1/games", claimed.dump(), bob.token}).body,
              json({{"score", v.score}, {"rank", 2}, {"best", true}, {"board", "3"}}));
    const Answer withUndo = shown(c, {"POST", "/v1/games", undone, ana.token});
    EXPECT_EQ(withUndo.status, 201);
    EXPECT_EQ(withUndo.body["board"], "1");
    EXPECT_EQ(withUndo.body["score"], Zarnel::verifyGameLog(undone).score);
    EXPECT_EQ(shown(c, {"POST", "/v1/games", daily, ana.token}).body,
              json({{"score", Zarnel::verifyGameLog(daily).score},
                    {"rank", 1},
                    {"best", true},
                    {"board", "daily-" + day}}));
    EXPECT_EQ(shown(c, {"POST", "/v1/games", daily, ana.token}).body["best"], false)
        << "only the first daily game counts";
    // A move changed: the replay refuses it and names the action.
    json tampered = json::parse(played);
    // The third action gets its destination as its start too: a move [12,40] would become [40,40].
    // Actions are counted from 0, so the refusal must name 2.
    tampered["actions"][2] = json::array({tampered["actions"][2][1], tampered["actions"][2][1]});
    const Answer refused = shown(c, {"POST", "/v1/games", tampered.dump(), bob.token});
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.body["action"], 2) << refused.body.dump();

    const Answer top = shown(c, {"GET", "/v1/leaderboards/3?top=10"});
    ASSERT_EQ(top.status, 200) << s->log();
    ASSERT_EQ(top.body["entries"].size(), 2u);
    EXPECT_EQ(top.body["total"], 2);
    EXPECT_EQ(top.body["entries"][0]["player"], ana.id);
    EXPECT_EQ(top.body["entries"][1]["name"], "Bob");
    EXPECT_EQ(top.body["entries"][1]["level"], 3);
    const Answer around = shown(c, {"GET", "/v1/leaderboards/3?around=" + bob.id + "&count=3"});
    ASSERT_EQ(around.status, 200) << s->log();
    // Only two players are on the board, so a window of 3 around Bob holds them both and must
    // equal the top page.
    EXPECT_EQ(around.body["entries"], top.body["entries"]);
    shown(c, {"GET", "/v1/leaderboards/daily-" + day + "?around=" + ana.id + "&count=10"});
    shown(c, {"PATCH", "/v1/players/" + ana.id, R"({"name":"Ana Lê"})", ana.token});
    // Ana's new name shows on a board she had joined before the rename, with no further game sent.
    EXPECT_EQ(shown(c, {"GET", "/v1/leaderboards/1?top=1"}).body["entries"][0]["name"], "Ana Lê");
    // Ana's hard, undo and daily games, Bob's copy, and the repeated daily game, which is stored
    // although it does not count as best. The tampered one is not among them.
    EXPECT_EQ(rows("games"), 5);
}

TEST_P(Api, TwoProcessesOnOneStoreServeTheSameRanks) {
    auto a = start(), b = start();
    auto ca = a->client(), cb = b->client();
    std::vector<Joined> players;
    // Even players are created through one process and odd ones through the other, so half of the
    // tokens come from each.
    for (int i = 0; i < 16; ++i) players.push_back(join(i % 2 ? cb : ca, playerName(i)));
    // Four clients at once, each game through the one process or the other.
    std::vector<std::thread> clients;
    std::atomic<int> accepted{0};
    for (int t = 0; t < 4; ++t)
        clients.emplace_back([&, t] {
            auto c1 = a->client(), c2 = b->client();
            // 48 games, 12 for each thread. A step of 4 keeps i odd or even, so threads 0 and 2
            // write through the first process while 1 and 3 write through the second. A player's
            // three games stay in one thread.
            for (size_t i = size_t(t); i < players.size() * 3; i += 4) {
                // Player 0 sends i = 0, 16 and 32, which pick games 0, 4 and 8 of the 12. Players
                // 4, 8 and 12 send the same three, so groups of four end with equal scores and the
                // order among equals is put to the test as well.
                const ScoredLog& g = botGames()[(i * 7) % botGames().size()];
                const Answer r = send(i % 2 ? c2 : c1, {"POST", "/v1/games", g.log,
                                                        players[i % players.size()].token});
                if (r.status == 201) ++accepted;
            }
        });
    for (auto& t : clients) t.join();
    // 16 players with 3 games each. A game that does not beat the player's earlier one is answered
    // 201 too, and writes that meet in the store must not surface as errors.
    EXPECT_EQ(accepted, 48);
    const Answer topA = send(ca, {"GET", "/v1/leaderboards/3?top=100"});
    const Answer topB = send(cb, {"GET", "/v1/leaderboards/3?top=100"});
    EXPECT_EQ(topA.body, topB.body);
    // One entry for each player, 16 and not 48.
    ASSERT_EQ(topA.body["entries"].size(), players.size());
    for (const auto& e : topA.body["entries"]) {
        const std::string path =
            "/v1/leaderboards/3?around=" + e["player"].get<std::string>() + "&count=1";
        // A player looked up alone must give the same entry as the page does, from both processes.
        EXPECT_EQ(send(ca, {"GET", path}).body["entries"][0], e);
        EXPECT_EQ(send(cb, {"GET", path}).body["entries"][0], e);
    }
    std::printf(
        "two processes (%s): %d games from 4 clients through both; the top page and all %zu "
        "ranks are the same from each\n",
        GetParam().c_str(), accepted.load(), players.size());
}

TEST_P(Api, KillNineLosesNothingThatWasAnswered) {
    // Eight clients create players and send games while the service is killed; every player and
    // every game that was answered must be there afterwards.
    auto s = start();
    std::mutex mutex;
    std::vector<Joined> joined;
    std::vector<std::pair<Joined, int64_t>> games;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&, t] {
            auto c = s->client();
            // `stop` spares the threads the rest of their 2000 rounds once the service is gone.
            // With i below 2000, t * 10000 + i gives each player a different name, at most six
            // characters long.
            for (int i = 0; i < 2000 && !stop; ++i) {
                const Answer a = send(
                    c, {"POST", "/v1/players", json{{"name", playerName(t * 10000 + i)}}.dump()});
                if (a.status != 201) continue;
                const Joined p{a.body["player"], a.body["token"]};
                {
                    std::lock_guard lock(mutex);
                    // Recorded only after the 201, and before the game is sent: a kill between the
                    // two leaves a player who must survive without a game. The lock is held just
                    // for the push, so the requests of the eight clients overlap.
                    joined.push_back(p);
                }
                const ScoredLog& g = botGames()[size_t(t + i) % botGames().size()];
                if (send(c, {"POST", "/v1/games", g.log, p.token}).status != 201) continue;
                std::lock_guard lock(mutex);
                games.emplace_back(p, g.score);
            }
        });
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        // Waits for 100 answered games so that the kill falls in the middle of the work. The lock
        // ends with each round, so the clients can record while this thread sleeps.
        if (games.size() >= 100) break;
    }
    // Before `stop` is set, so that the clients are still sending when the process dies. Only the
    // service is killed; the PostgreSQL cluster runs on.
    s->kill9();
    stop = true;
    // After the joins no other thread touches `joined` and `games`, so they are read without the
    // lock from here on.
    for (auto& t : clients) t.join();
    if (GetParam() == "sqlite") {
        // Checked before the second service opens the file. SQLite answers a sound database with
        // the single row "ok".
        EXPECT_EQ(openDb(url_)->run("PRAGMA integrity_check").text(0, 0), "ok");
    }
    // The same store with a new process. The first object has already forgotten its pid, so its
    // destructor sends no signal.
    auto again = start();
    auto c = again->client();
    for (const Joined& p : joined) {
        // A rename needs both the player and the token, so a 200 shows that the two survived
        // together.
        const Answer a = send(c, {"PATCH", "/v1/players/" + p.id, R"({"name":"Back"})", p.token});
        ASSERT_EQ(a.status, 200) << "an answered player was lost: " << a.body.dump();
    }
    for (const auto& [p, score] : games) {
        const Answer a = send(c, {"GET", "/v1/leaderboards/3?around=" + p.id + "&count=1"});
        ASSERT_EQ(a.status, 200) << "an answered game was lost: " << a.body.dump();
        // Each player sent one game at most, so the score on the board must be exactly that
        // game's.
        EXPECT_EQ(a.body["entries"][0]["score"], score);
    }
    // The counts behind the ranks agree with the entries after the kill.
    const Answer top = send(c, {"GET", "/v1/leaderboards/3?top=1"});
    // Compared with the stored entries and not with games.size(), because a game may have been
    // stored just before the kill without its answer arriving. The games are all of mode 3, so the
    // whole table belongs to this board.
    EXPECT_EQ(top.body["total"], rows("entries"));
    std::printf(
        "kill -9 (%s): %zu players and %zu games answered before the kill, all there "
        "afterwards; %lld players and %lld games stored\n",
        GetParam().c_str(), joined.size(), games.size(), static_cast<long long>(rows("players")),
        static_cast<long long>(rows("games")));
}

// Runs each Api test once for each store and ends its name with the store's instead of an index.
// The same strings are compared in SetUp and expected from /v1/health.
INSTANTIATE_TEST_SUITE_P(Stores, Api, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace server

namespace server {
namespace {

TEST(ServerProgram, APortInUseIsAnErrorUnlessPortsAreShared) {
    TempFolder folder("port");
    const std::string db = "sqlite:" + (folder.path() / "board.sqlite").string();
    // Declared after the folder, so it is destroyed first and the service stops before its files
    // go. It listens on a port the system chose, read from its log.
    ServerProcess first(folder.path(), {"--db", db});
    ASSERT_TRUE(first.running()) << first.log();
    const auto out = (folder.path() / "second.log").string();
    // runProgram returns only when the second service has ended. Status 1 is its own error exit; a
    // program that could not be executed would give 127, and one ended by a signal -1.
    EXPECT_EQ(runProgram({ZG_SERVER_EXE, "--port", std::to_string(first.port()), "--db", db}, out),
              1)
        << "a second service took the port: " << readFile(out);
    EXPECT_NE(readFile(out).find("cannot listen"), std::string::npos) << readFile(out);
    EXPECT_EQ(runProgram({ZG_SERVER_EXE, "--help"}), 0);
    // A bad argument has a status of its own, 2, apart from the 1 of a port that cannot be opened.
    EXPECT_EQ(runProgram({ZG_SERVER_EXE, "--port", "x"}), 2);
}

}  // namespace
}  // namespace server

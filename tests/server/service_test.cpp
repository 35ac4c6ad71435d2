// The service's handler on a real SQLite store, without sockets, with a clock
// and a game check of the test's own: what ranks, what counts, what is kept.
// The game check reads {"score", "finished", "valid"} from the body, so each
// case states the verified figures it needs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <random>
#include <thread>

#include "server/Service.h"

namespace server {
namespace {

using nlohmann::json;

// Stands in for the real game check, so a case can choose its verified figures directly. An empty
// body object counts as a valid, finished game with score 0. Setting "valid" to false gives the
// error "bad move" at action 7, while a valid game carries action -1.
CheckedGame fakeCheck(std::string_view body) {
    const json j = json::parse(body);
    CheckedGame g;
    g.valid = j.value("valid", true);
    g.error = g.valid ? "" : "bad move";
    g.action = g.valid ? -1 : 7;
    g.score = j.value("score", 0);
    g.finished = j.value("finished", true);
    return g;
}

// Only the two limits differ from the default options. The first number of a RateLimit is how many
// requests come back per second and the second is how many may be made at once. Tests that are not
// about limits pass {0, 0} and then send far more calls at one frozen time than a small limit
// would let through.
ServiceOptions limits(RateLimit perAddress, RateLimit perToken) {
    ServiceOptions o;
    o.perAddress = perAddress;
    o.perToken = perToken;
    return o;
}

// 2027-01-02T12:00:00Z
constexpr double kNoon = 20820 * 86400.0 + 12 * 3600;

// Runs each test on its own database file with a clock that stands still. Helpers go through
// call(), which builds a request and hands it straight to the Service, and count() reads the
// tables behind the service's back. The clock moves only when a test changes now_.
class ServiceTest : public ::testing::Test {
protected:
    // The process id and the test's name in the path keep tests that run at the same time off each
    // other's files. The directory is cleared before migrate(), so leftovers of a crashed run with
    // the same id cannot reach the new tables.
    ServiceTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("zg-service-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          pool_("sqlite:" + (dir_ / "board.sqlite").string()),
          store_(pool_) {
        std::filesystem::remove_all(dir_);
        store_.migrate();
    }
    ~ServiceTest() override { std::filesystem::remove_all(dir_); }

    // Puts a new Service on the same store, so players and games already saved stay while the
    // limits change. The clock and the check are always replaced, whatever the options held. The
    // clock is a lambda that reads now_ at each call, so a test can move time without building the
    // service again.
    Service& service(ServiceOptions o = {}) {
        o.now = [this] { return now_; };
        o.check = fakeCheck;
        service_ = std::make_unique<Service>(store_, o);
        return *service_;
    }

    HttpResponse call(const std::string& method, const std::string& path,
                      const std::string& body = "", const std::string& token = "",
                      std::map<std::string, std::string> query = {}) {
        // A test that needs its own limits calls service() first; otherwise the first request
        // starts one with the default options. An empty token leaves the authorization text empty
        // instead of sending a bare "Bearer ". Requests made here share one address and so one
        // per-address allowance.
        if (!service_) service();
        HttpRequest r{method, path,       std::move(query), token.empty() ? "" : "Bearer " + token,
                      body,   "127.0.0.1"};
        return service_->handle(r);
    }

    struct Joined {
        std::string id, token;
    };
    // Names need not be unique: several tests join the same name again and still expect 201. The
    // returned id finds the player on a board, and the token authorizes that player's games and
    // renames.
    Joined join(const std::string& name) {
        const HttpResponse r =
            call("POST", "/v1/players", json{{"name", name}, {"country", "VN"}}.dump());
        EXPECT_EQ(r.status, 201) << r.body;
        const json j = json::parse(r.body);
        return {j["player"], j["token"]};
    }
    // The game is taken by value, so the fields added here never reach the caller's object. Seed
    // and actions are fillers, because fakeCheck does not look at them. The body is returned for
    // refusals too, which lets a test read the "error" text after passing the status it expects.
    json submit(const Joined& p, json game, int status = 201) {
        game["seed"] = 1;
        game["actions"] = json::array();
        if (!game.contains("mode")) game["mode"] = 0;
        const HttpResponse r = call("POST", "/v1/games", game.dump(), p.token);
        EXPECT_EQ(r.status, status) << game.dump() << " -> " << r.body;
        return json::parse(r.body);
    }
    json board(const std::string& name, std::map<std::string, std::string> query) {
        const HttpResponse r = call("GET", "/v1/leaderboards/" + name, "", "", std::move(query));
        EXPECT_EQ(r.status, 200) << r.body;
        return json::parse(r.body);
    }
    // The table name is pasted into the SQL, so pass only literal names of existing tables.
    int64_t count(const std::string& table) {
        return pool_.take()->run("SELECT COUNT(*) FROM " + table).integer(0, 0);
    }

    // The order of these members matters: pool_ is built from dir_ and store_ from pool_. service_
    // comes after store_, so it is destroyed before the store it uses.
    std::filesystem::path dir_;
    DbPool pool_;
    Store store_;
    std::unique_ptr<Service> service_;
    // Seconds since the Unix epoch, in UTC.
    double now_ = kNoon;
};

// Five games go to mode 1 and one to mode 2. Ana's 200 is answered with rank 2, the place her kept
// 300 holds below Bob's 500. The claimed score of 9999 sent with it has no effect, since the
// answer shows the checked 200.
TEST_F(ServiceTest, EachPlayerKeepsTheBestGameAndTiesGoToTheEarlierGame) {
    service(limits({0, 0}, {0, 0}));
    const Joined ana = join("Ana"), bob = join("Bob"), cam = join("Cam");
    EXPECT_EQ(submit(ana, {{"mode", 1}, {"score", 300}}),
              json({{"score", 300}, {"rank", 1}, {"best", true}, {"board", "1"}}));
    EXPECT_EQ(submit(bob, {{"mode", 1}, {"score", 500}})["rank"], 1);
    // A worse game is kept but changes nothing; a better one replaces the entry.
    EXPECT_EQ(submit(ana, {{"mode", 1}, {"score", 200}, {"score_claimed", 9999}}),
              json({{"score", 200}, {"rank", 2}, {"best", false}, {"board", "1"}}));
    EXPECT_EQ(submit(cam, {{"mode", 1}, {"score", 500}})["rank"], 2)
        << "an equal score ranks below the earlier game";
    EXPECT_EQ(submit(ana, {{"mode", 1}, {"score", 500}})["rank"], 3)
        << "improving to a tie ranks below both earlier games";
    EXPECT_EQ(submit(ana, {{"mode", 2}, {"score", 10}})["board"], "2")
        << "each mode has its own board";

    // Ana played this mode three times but has one entry, so the total counts players and not
    // games.
    const json top = board("1", {{"top", "10"}});
    EXPECT_EQ(top["total"], 3);
    ASSERT_EQ(top["entries"].size(), 3u);
    std::vector<std::string> order;
    for (const auto& e : top["entries"]) order.push_back(e["name"]);
    EXPECT_EQ(order, (std::vector<std::string>{"Bob", "Cam", "Ana"}));
    // The whole entry is compared, so a field added to or dropped from the answer fails here. The
    // date comes from the test clock, and the level equals the mode played.
    EXPECT_EQ(top["entries"][0], json({{"rank", 1},
                                       {"player", bob.id},
                                       {"name", "Bob"},
                                       {"country", "VN"},
                                       {"level", 1},
                                       {"score", 500},
                                       {"date", "2027-01-02"}}));
    EXPECT_EQ(count("games"), 6) << "every accepted game is kept";

    // A new name shows on every board at once.
    EXPECT_EQ(call("PATCH", "/v1/players/" + bob.id, R"({"name":"Bobby"})", bob.token).status, 200);
    EXPECT_EQ(board("1", {{"top", "1"}})["entries"][0]["name"], "Bobby");
}

// The clock starts at noon of the day being played, well inside the window. The second game scores
// 900 against 120, yet the entry keeps 120: on a daily board the first game counts and not the
// best one.
TEST_F(ServiceTest, TheFirstDailyGameCountsWithinItsWindow) {
    service(limits({0, 0}, {0, 0}));
    const Joined ana = join("Ana");
    const json day = {{"mode", 2}, {"daily", "2027-01-02"}};
    json first = day, second = day;
    first["score"] = 120;
    second["score"] = 900;
    EXPECT_EQ(submit(ana, first),
              json({{"score", 120}, {"rank", 1}, {"best", true}, {"board", "daily-2027-01-02"}}));
    EXPECT_EQ(submit(ana, second),
              json({{"score", 900}, {"rank", 1}, {"best", false}, {"board", "daily-2027-01-02"}}))
        << "a later daily game is kept but not ranked";
    const json page = board("daily-2027-01-02", {{"around", ana.id}, {"count", "5"}});
    EXPECT_EQ(page["entries"][0]["score"], 120);
    EXPECT_EQ(page["entries"][0]["level"], 2);
    EXPECT_EQ(board("2", {{"top", "5"}})["total"], 0) << "a daily game is not on the mode's board";

    // The day's board is open from 14 h before its start (UTC) to 26 h after its end.
    const double start = 20820 * 86400.0;
    // Both ends are inclusive, and each is tested one second to either side. For 2027-01-02 the
    // board opens at 2027-01-01T10:00:00Z and closes after 2027-01-04T02:00:00Z.
    const struct {
        double now;
        int status;
    } window[] = {
        {start - 14 * 3600 - 1, 422},
        {start - 14 * 3600, 201},
        {start + 86400 + 26 * 3600, 201},
        {start + 86400 + 26 * 3600 + 1, 422},
    };
    for (const auto& w : window) {
        now_ = w.now;
        // A fresh player is needed for each time, because a second daily game by the same player
        // would not be ranked. The total of 3 below is therefore Ana and the two accepted late
        // players.
        const Joined p = join("Late");
        json g = day;
        g["score"] = 5;
        submit(p, g, w.status);
    }
    EXPECT_EQ(board("daily-2027-01-02", {{"top", "100"}})["total"], 3);
}

TEST_F(ServiceTest, RanksMatchTheSortedBoardAcrossScoreBuckets) {
    // Scores around the bucket edges (64, 4096, 262144) and far apart, with many ties: every
    // rank the counts give must be the player's place in the sorted board.
    service(limits({0, 0}, {0, 0}));
    // The fixed seed gives the same scores on each run and platform, since the output of mt19937
    // is set by the C++ standard.
    std::mt19937 random(7);
    const std::vector<int64_t> edges = {0,    1,      63,     64,     65,      4095,      4096,
                                        4097, 262143, 262144, 262145, 1 << 24, 2000000000};
    struct Placed {
        Joined who;
        int64_t score;
        int order;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 120; ++i) {
        // Every third player takes the next edge score. That makes 40 picks from 13 edges, so each
        // edge occurs at least three times and ties are certain at the places where bucket counts
        // could go wrong.
        const int64_t score =
            i % 3 == 0 ? edges[size_t(i / 3) % edges.size()] : int64_t(random() % 300000);
        placed.push_back({join("P" + std::to_string(i)), score, i});
        EXPECT_EQ(submit(placed.back().who, {{"mode", 0}, {"score", score}})["score"], score);
    }
    // This is the expected board: higher scores first, then the earlier game. std::sort does not
    // keep equal elements in order, so the submission number has to break the ties.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    const json top = board("0", {{"top", "100"}});
    EXPECT_EQ(top["total"], 120);
    for (size_t i = 0; i < placed.size(); ++i) {
        const json page = board("0", {{"around", placed[i].who.id}, {"count", "5"}});
        const auto mine =
            std::find_if(page["entries"].begin(), page["entries"].end(),
                         [&](const json& e) { return e["player"] == placed[i].who.id; });
        // Must be an ASSERT, because the next check dereferences the iterator.
        ASSERT_NE(mine, page["entries"].end());
        EXPECT_EQ((*mine)["rank"], int64_t(i) + 1) << "score " << placed[i].score;
        // The page is consecutive ranks in order, five of them, the player's among them.
        ASSERT_EQ(page["entries"].size(), 5u);
        // Ranks start at 1 and the vector at 0, so rank r belongs to placed[r - 1].
        for (size_t k = 0; k < 5; ++k) {
            const int64_t rank = page["entries"][k]["rank"];
            EXPECT_EQ(page["entries"][k]["player"], placed[size_t(rank - 1)].who.id);
            if (k) {
                EXPECT_EQ(rank, page["entries"][k - 1]["rank"].get<int64_t>() + 1);
            }
        }
        if (i < 100) {
            EXPECT_EQ(top["entries"][i]["player"], placed[i].who.id);
        }
    }
    // The first and last player's pages lean to the side that has entries.
    EXPECT_EQ(board("0", {{"around", placed.front().who.id}, {"count", "4"}})["entries"][0]["rank"],
              1);
    // With 120 players, the last page of four holds ranks 117 to 120.
    EXPECT_EQ(board("0", {{"around", placed.back().who.id}, {"count", "4"}})["entries"][0]["rank"],
              117);
}

TEST_F(ServiceTest, GamesSentAtOnceAreAllStoredAndRankedAsOne) {
    // Sixteen players send twenty games each from their own threads; games that wait for the
    // disk together share a transaction, and each keeps its own answer.
    service(limits({0, 0}, {0, 0}));
    std::vector<Joined> players;
    for (int i = 0; i < 16; ++i) players.push_back(join("P" + std::to_string(i)));
    std::vector<std::thread> threads;
    // Sized before the threads start, so the outer vector never moves. Each thread appends only to
    // its own inner vector and needs no lock.
    std::vector<std::vector<json>> answers(players.size());
    for (size_t t = 0; t < players.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                json g = {{"mode", 0},
                          {"score", int(t) * 100 + i},
                          {"seed", 1},
                          {"actions", json::array()}};
                // The threads share one Service and call handle() at the same time. Results are
                // only collected here and checked after the join.
                const HttpResponse r = service_->handle(
                    {"POST", "/v1/games", {}, "Bearer " + players[t].token, g.dump(), "127.0.0.1"});
                answers[t].push_back(json::parse(r.body));
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(count("games"), 320);
    for (size_t t = 0; t < players.size(); ++t)
        for (int i = 0; i < 20; ++i) {
            // The score t * 100 + i differs for every game sent, so an answer handed to the wrong
            // request shows up at once. Scores rise with i, which makes each game the player's new
            // best.
            ASSERT_EQ(answers[t][size_t(i)]["score"], int(t) * 100 + i)
                << answers[t][size_t(i)].dump();
            EXPECT_EQ(answers[t][size_t(i)]["best"], true) << "each game beat the player's last";
        }
    const json top = board("0", {{"top", "16"}});
    EXPECT_EQ(top["total"], 16);
    // The top entry is player 15's last game, 15 * 100 + 19 = 1519, and the scores step down by
    // 100 to 19.
    for (size_t r = 0; r < 16; ++r) EXPECT_EQ(top["entries"][r]["score"], int(15 - r) * 100 + 19);
    // Printed and not checked, because how many games meet in one transaction depends on thread
    // timing.
    std::printf("largest batch: %zu games in one transaction\n", store_.largestBatch());
}

TEST_F(ServiceTest, RateLimitsPerAddressAndPerTokenSayWhenToComeBack) {
    // Three requests at once are allowed per address: the join and two board reads use them up and
    // the fourth is refused. The clock stands still, so nothing is regained in between. One
    // request returns per second, hence Retry-After 1.
    service(limits({1, 3}, {1, 2}));
    EXPECT_EQ(call("POST", "/v1/players", R"({"name":"Ana"})").status, 201);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(call("GET", "/v1/leaderboards/0", "", "", {{"top", "1"}}).status, 200);
    const HttpResponse over = call("GET", "/v1/leaderboards/0", "", "", {{"top", "1"}});
    EXPECT_EQ(over.status, 429);
    ASSERT_EQ(over.headers.size(), 1u);
    EXPECT_EQ(over.headers[0], std::make_pair(std::string("Retry-After"), std::string("1")));
    now_ += 1;
    EXPECT_EQ(call("GET", "/v1/health").status, 200) << "health is never limited";

    // The new service drops the address limit, so only the token's allowance of two can refuse the
    // third game. Joining sends no token and uses none of it.
    service(limits({0, 0}, {1, 2}));
    const Joined ana = join("Ana");
    submit(ana, {{"score", 1}});
    submit(ana, {{"score", 2}});
    EXPECT_EQ(submit(ana, {{"score", 3}}, 429)["error"], "too many requests with this token");
    EXPECT_EQ(count("games"), 2) << "a limited request stores nothing";
    // One second gives back one request, which is enough for the next game.
    now_ += 1;
    submit(ana, {{"score", 4}});
}

}  // namespace
}  // namespace server

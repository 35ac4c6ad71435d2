// The game's side of the leaderboard service on a transport whose answers the
// test gives: registration and credentials per origin, the outbox, and the
// leaderboard screen's service source. The real service is exercised by the
// scenario tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/scenes/LeaderboardLayer.h"
#include "engine/net/HttpClient.h"
#include "engine/util/DateTime.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/EndGameControl.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/OnlineService.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"
#include "tests/game/ShellFixture.h"
#include "tests/game/log_lines.h"

namespace Zarnel::testing {
namespace {

using json = nlohmann::json;

// Requests wait until the test answers them; answers are heard at the next frame.
class FakeHttp : public engine::HttpClient {
public:
    // Answered calls stay in the list, so a test can still look through past requests and compare
    // the total count.
    struct Call {
        engine::HttpRequest request;
        engine::HttpCallback done;
        bool answered = false;
    };
    // waiting() hands out pointers into this vector, and a later send() may reallocate it, so read
    // what you need from a Call before the next frame or service call.
    std::vector<Call> calls;
    void send(engine::HttpRequest request, engine::HttpCallback done) override {
        calls.push_back({std::move(request), std::move(done)});
    }
    // The list is moved out before any callback runs, because a callback may send again or lead to
    // more answers. Those land in the emptied ready_ and are heard at the next poll instead of
    // changing the vector being walked.
    void poll() override {
        auto ready = std::move(ready_);
        ready_.clear();
        for (auto& f : ready) f();
    }
    // Counts the calls not yet answered by the test. A call leaves the count as soon as answer()
    // marks it, even though its callback only runs at the next poll.
    int inFlight() const override {
        int n = 0;
        for (const auto& c : calls) n += c.answered ? 0 : 1;
        return n;
    }
    // The oldest unanswered request whose method and URL start as given, or null.
    Call* waiting(const std::string& method, const std::string& urlStart) {
        // rfind with position 0 can only match at the start, which makes it a prefix test. The
        // tests use this to leave out query values such as the number of rows asked for.
        for (auto& c : calls)
            if (!c.answered && c.request.method == method && c.request.url.rfind(urlStart, 0) == 0)
                return &c;
        return nullptr;
    }
    // Answers the call that waiting() finds and returns false if there is none. Status 0 means
    // that no response came, and only then is the error text filled. The callback is copied into
    // the queued function, so it doesn't depend on calls staying where it is in memory.
    bool answer(const std::string& method, const std::string& urlStart, int status,
                const std::string& body = "") {
        Call* c = waiting(method, urlStart);
        if (!c) return false;
        c->answered = true;
        engine::HttpResponse r;
        r.status = status;
        r.body = body;
        if (status == 0) r.error = "Connection refused";
        ready_.push_back([done = c->done, r] { done(r); });
        return true;
    }
    // Names are compared letter by letter, case included. A missing header and an empty one both
    // give "", so comparing with "" is enough to show that no token was sent.
    static std::string header(const engine::HttpRequest& r, const std::string& name) {
        for (const auto& [n, v] : r.headers)
            if (n == name) return v;
        return "";
    }

private:
    std::vector<std::function<void()>> ready_;
};

// Has no slash at its end, while SetUp() stores it with one. The URLs expected below contain a
// single slash there, so the service has to drop the stored one.
constexpr const char* kService = "http://127.0.0.1:9";
constexpr const char* kLog = R"({"version":1,"mode":0,"seed":7,"actions":[]})";
// Another game's log.
std::string logOf(int seed) {
    // The seed is the only thing that differs, which is enough for the outbox to tell two games
    // apart. The same seed gives the same text and therefore the same game.
    return R"({"version":1,"mode":0,"seed":)" + std::to_string(seed) + R"(,"actions":[]})";
}

// Runs the online code against a FakeHttp and the fixture's own store. What lies in prefs survives
// boot(); the engine, the transport with its recorded calls and the loaded user data do not.
class OnlineTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        boot();
        prefs->setString(OnlineService::KEY_SERVER_URL, std::string(kService) + "/");
    }
    void TearDown() override {
        // runUrl is static and would otherwise outlive the test, sending the next one to the wrong
        // origin.
        OnlineService::runUrl.clear();
        ShellTest::TearDown();
    }
    // A new engine on a new transport, on the same store: the game started again.
    void boot() {
        // The engine holds a raw pointer to the transport, so it has to go before the old FakeHttp
        // is replaced below.
        eng.reset();
        http = std::make_unique<FakeHttp>();
        eng = std::make_unique<engine::Engine>(engine::EngineServices{.renderer = &renderer,
                                                                      .prefs = prefs.get(),
                                                                      .platform = &platform,
                                                                      .images = &png,
                                                                      .resources = &assets,
                                                                      .http = http.get()},
                                               kCanvas);
        eng->setScreenSize(renderer.w, renderer.h);
        // The user data is static too. Without this reset the restarted game would still see the
        // values loaded before the restart rather than those in the store.
        GameData::userData.reset();
    }
    // Loads before changing the name, so the other stored fields are written back as they were.
    void named(const std::string& name) {
        GameData::Load(*prefs);
        GameData::userData->displayName = name;
        GameData::Save(*prefs);
    }
    // Writes the credentials as an earlier registration would have left them, keyed by origin. The
    // name stored with them equals the display name, so there is no rename to send and the first
    // request of a test is the one it is about.
    void registered(const std::string& name = "Ana") {
        named(name);
        json players = {{kService, {{"player", "p1"}, {"token", "s3cret"}, {"name", name}}}};
        prefs->setString(OnlineService::KEY_PLAYERS, players.dump());
    }
    // Not part of SetUp(), as the outbox tests need no screens. A later boot() replaces the engine
    // these objects were created on, so the layer has to be built after the last one.
    void buildScreens() {
        eng->createObject("ResourceManager").addComponent<ResourceManager>();
        layer = scenes::buildLeaderboardLayer(canvas());
    }
    std::string storedPlayers() { return prefs->getString(OnlineService::KEY_PLAYERS, "{}"); }

    std::unique_ptr<FakeHttp> http;
    scenes::LeaderboardLayer layer;
};

// Goes through three steps on one store: register at the first origin, move to a second one, then
// come back under another name. The token from the first answer may only appear in the last step.
TEST_F(OnlineTest, TheFirstNameRegistersAndTheTokenGoesOnlyToItsOwnOrigin) {
    buildScreens();
    layer.ui_inputName->Show(true);
    frames(2);
    EXPECT_TRUE(layer.ui_inputName->txt_privacy->gameObject().activeSelf())
        << "the name panel says what the service sees";
    layer.ui_inputName->inputField->setText("Ana");
    layer.ui_inputName->OnClick_continue();
    FakeHttp::Call* reg = http->waiting("POST", std::string(kService) + "/v1/players");
    ASSERT_NE(reg, nullptr) << "a confirmed name registers the player";
    // The country is sent even when empty, and the whole body is compared, so an extra field in
    // the request fails here.
    EXPECT_EQ(json::parse(reg->request.body), json({{"name", "Ana"}, {"country", ""}}));
    EXPECT_EQ(FakeHttp::header(reg->request, "Authorization"), "");
    EXPECT_DOUBLE_EQ(reg->request.timeoutSeconds, 5);
    ASSERT_TRUE(http->answer("POST", kService, 201, R"({"player":"p1","token":"s3cret"})"));
    // The answer is only queued until this frame polls the transport; before it there is no player
    // id.
    frames(1);
    EXPECT_EQ(OnlineService::playerId(), "p1");
    EXPECT_NE(storedPlayers().find("s3cret"), std::string::npos);
    // shownPref() has to hide the token but keep the player id, so both are looked for in the same
    // text.
    const std::string shown = OnlineService::shownPref(OnlineService::KEY_PLAYERS, storedPlayers());
    EXPECT_EQ(shown.find("s3cret"), std::string::npos) << "the runner's view shows the token";
    EXPECT_NE(shown.find("p1"), std::string::npos);

    // Another service gets its own registration, never the first one's token.
    OnlineService::runUrl = "https://other.example";
    // The stored URL still names the first service; runUrl wins over it for as long as it is set.
    OnlineService::start();
    FakeHttp::Call* other = http->waiting("POST", "https://other.example/v1/players");
    ASSERT_NE(other, nullptr) << "a second service registers the player anew";
    // Checks every request sent to the second origin so far, not just the registration, since a
    // token leaking into any other call would be as bad.
    for (const auto& c : http->calls) {
        if (c.request.url.rfind("https://other.example", 0) == 0) {
            EXPECT_EQ(FakeHttp::header(c.request, "Authorization"), "") << c.request.url;
        }
    }

    // Back at the first one, a new name renames the player there.
    OnlineService::runUrl.clear();
    named("Bob");
    OnlineService::start();
    // The player id in the path and the token below come from the first registration, which shows
    // that going to another origin didn't overwrite the credentials of this one.
    FakeHttp::Call* rename = http->waiting("PATCH", std::string(kService) + "/v1/players/p1");
    ASSERT_NE(rename, nullptr) << "a changed name renames the player";
    EXPECT_EQ(FakeHttp::header(rename->request, "Authorization"), "Bearer s3cret");
    EXPECT_EQ(json::parse(rename->request.body), json({{"name", "Bob"}}));
}

// Covers the name panel, the calls into OnlineService and the URLs that count as no service at
// all.
TEST_F(OnlineTest, WithoutAServiceNothingIsSentAndNothingWaits) {
    // SetUp() stored a service URL; this takes it away again before the screens are built.
    prefs->deleteKey(OnlineService::KEY_SERVER_URL);
    buildScreens();
    UI_InputName& panel = *layer.ui_inputName;
    // Read before Show(), while the card still has the height that includes the privacy line. The
    // panel has to take off exactly privacyRoom when it hides the line.
    const float withLine = panel.card->sizeDelta.y;
    panel.Show(true);
    frames(2);
    EXPECT_FALSE(panel.txt_privacy->gameObject().activeSelf()) << "no service, no privacy line";
    EXPECT_FLOAT_EQ(panel.card->sizeDelta.y, withLine - panel.privacyRoom)
        << "without the line the name card keeps its old size";
    panel.OnClick_close();
    named("Ana");
    OnlineService::start();
    OnlineService::nameConfirmed("Ana");
    OnlineService::gameFinished(kLog);
    EXPECT_TRUE(http->calls.empty());
    // Games finished without a service aren't kept for later either: the outbox stays empty
    // instead of filling up for a service that may never be set.
    EXPECT_EQ(OnlineService::outboxSize(), 0);
    // One example for each reason to refuse: a scheme other than HTTP, a query, a user and
    // password inside the URL, and text that is no URL.
    for (const char* bad : {"ftp://x", "http://h/?q=1", "http://us:pw@h", "not a url"}) {
        prefs->setString(OnlineService::KEY_SERVER_URL, bad);
        EXPECT_FALSE(OnlineService::enabled()) << bad;
    }
}

// One answer to a submitted game and what it must leave behind. A status of 0 stands for no
// answer. outboxAfter is 0 where the answer settles the game, taken or refused, and 1 where it has
// to be tried again.
struct SubmitCase {
    const char* name;
    int status;
    const char* body;
    int outboxAfter;
    bool credentialsKept;
    bool refusalLogged;
};

TEST_F(OnlineTest, AFinishedGameWaitsUntilTheServiceTakesOrRefusesIt) {
    const SubmitCase cases[] = {
        {"taken", 201, R"({"score":120,"rank":1234,"best":true,"board":"0"})", 0, true, false},
        {"refused by the verifier", 422, R"({"error":"action 3: no path","action":3})", 0, true,
         true},
        {"malformed", 400, R"({"error":"bad json"})", 0, true, true},
        {"no answer", 0, "", 1, true, false},
        {"the service fails", 503, "", 1, true, false},
        {"too many requests", 429, R"({"error":"slow down"})", 1, true, false},
        {"the player is unknown there", 401, R"({"error":"token"})", 1, false, false},
    };
    int seed = 0;
    for (const SubmitCase& c : cases) {
        // Empties the outbox before the restart, so the game of the case before isn't sent first.
        // registered() then writes the credentials afresh.
        prefs->deleteKey(OnlineService::KEY_OUTBOX);
        boot();
        registered();
        // Made anew for each case, so a refusal logged in one isn't counted in the next.
        ErrorLines errors;
        const std::string log = logOf(++seed);
        OnlineService::gameFinished(log);
        // The game has to be in the store before any answer comes, or closing the game while the
        // request is under way would lose it.
        EXPECT_EQ(OnlineService::outboxSize(), 1) << c.name << ": the game waits in the store";
        FakeHttp::Call* post = http->waiting("POST", std::string(kService) + "/v1/games");
        ASSERT_NE(post, nullptr) << c.name;
        EXPECT_EQ(post->request.body, log) << c.name << ": the log goes as it was written";
        EXPECT_EQ(FakeHttp::header(post->request, "Authorization"), "Bearer s3cret") << c.name;
        ASSERT_TRUE(http->answer("POST", std::string(kService) + "/v1/games", c.status, c.body));
        frames(1);
        EXPECT_EQ(OnlineService::outboxSize(), c.outboxAfter) << c.name;
        EXPECT_EQ(!OnlineService::playerId().empty(), c.credentialsKept) << c.name;
        bool logged = false;
        // Other error lines are allowed; only one that contains "refused" counts as the report of
        // a refusal.
        for (const auto& line : errors.lines) logged |= line.find("refused") != std::string::npos;
        EXPECT_EQ(logged, c.refusalLogged) << c.name;
        // Only the 401 case gets here. The credentials are dropped but the game stays, and it
        // can't be sent until the new registration is answered.
        if (!c.credentialsKept) {
            EXPECT_NE(http->waiting("POST", std::string(kService) + "/v1/players"), nullptr)
                << c.name << ": the player registers again and the game waits for it";
        }
        EXPECT_EQ(http->waiting("POST", std::string(kService) + "/v1/games"), nullptr)
            << c.name << ": the same game was sent again at once";
    }
}

TEST_F(OnlineTest, TheGameOverScreenShowsTheVerifiedRank) {
    registered();
    OnlineService::gameFinished(kLog);
    // The request is under way but unanswered, so there is no rank yet. Nothing is guessed from
    // the local score.
    EXPECT_EQ(OnlineService::lastGameRank(), std::nullopt);
    ASSERT_TRUE(http->answer("POST", kService, 201,
                             R"({"score":120,"rank":1234,"best":true,"board":"0"})"));
    frames(1);
    ASSERT_TRUE(OnlineService::lastGameRank());
    EXPECT_EQ(OnlineService::lastGameRank()->rank, 1234);
    // The answer to the game carries the rank but not the size of the board, so a second request
    // fetches the total. Until it arrives only the rank is known.
    ASSERT_TRUE(http->answer("GET", std::string(kService) + "/v1/leaderboards/0?around=p1", 200,
                             R"({"board":"0","total":56789,"entries":[]})"));
    frames(1);
    EXPECT_EQ(OnlineService::lastGameRank()->total, 56789);

    eng->createObject("ResourceManager").addComponent<ResourceManager>();
    Languages::setLang("English");
    EXPECT_EQ(EndGameControl::rankText(ServiceRank{1234, 56789}), "#1,234 of 56,789");
    EXPECT_EQ(EndGameControl::rankText(ServiceRank{7, 0}), "#7") << "a rank without the total";
    EXPECT_EQ(EndGameControl::rankText(std::nullopt), "");
    // A signed 32-bit int ends at 2,147,483,647, so both numbers would turn negative if they
    // passed through one on the way to the text.
    EXPECT_EQ(EndGameControl::rankText(ServiceRank{3000000000, 3000000001}),
              "#3,000,000,000 of 3,000,000,001")
        << "ranks past 32 bits are not cut";
}

TEST_F(OnlineTest, TheOutboxKeepsTheLastFiftyGamesAndSendsThemOneAfterAnother) {
    registered();
    ErrorLines errors;
    // The result of answer() isn't checked on purpose: after a failure a finished game may have to
    // wait out a pause, and the loop holds whether or not a request was made.
    for (int i = 0; i < 55; ++i) {
        OnlineService::gameFinished(logOf(i));
        OnlineService::gameFinished(logOf(i));  // the same game ending again after a restart
        http->answer("POST", kService, 0);      // out of reach
        frames(1);
    }
    EXPECT_EQ(OnlineService::outboxSize(), OnlineService::OUTBOX_LIMIT);
    const json box = json::parse(prefs->getString(OnlineService::KEY_OUTBOX));
    // Ids count up from 1 and the repeated log gets none of its own. Of the 55 games the first
    // five are dropped to keep 50, which leaves id 6 in front. Were the repeats counted, the
    // number would be much higher.
    EXPECT_EQ(box.front()["id"], 6) << "the oldest games go first";

    // The next start: the service answers again and takes them, one request at a time.
    boot();
    // After the restart start() has to begin sending by itself, without a newly finished game to
    // set it off.
    OnlineService::start();
    int sent = 0;
    // The guard turns an outbox that never empties into a failed test instead of an endless loop;
    // 200 frames leave room for 50 games.
    for (int guard = 0; guard < 200 && OnlineService::outboxSize() > 0; ++guard) {
        EXPECT_LE(http->inFlight(), 1) << "two games on the wire at once";
        if (http->answer("POST", std::string(kService) + "/v1/games", 201,
                         R"({"score":0,"rank":9,"best":false,"board":"0"})"))
            ++sent;
        // Lookups that follow a taken game count as in flight too. Answering them keeps the check
        // above meaningful, and the 404 shows that a failed lookup doesn't hold up the next game.
        http->answer("GET", kService, 404);
        frames(1);
    }
    EXPECT_EQ(sent, OnlineService::OUTBOX_LIMIT);
    EXPECT_EQ(OnlineService::outboxSize(), 0);
}

TEST_F(OnlineTest, WhileTheServiceFailsTheOutboxIsTriedAgainInTheBackgroundWithGrowingPauses) {
    registered();
    OnlineService::gameFinished(kLog);
    const std::string games = std::string(kService) + "/v1/games";
    // This first failure comes before the loop and starts the 20 s pause that the loop then
    // measures.
    ASSERT_TRUE(http->answer("POST", games, 0));
    frames(1);
    // Out of reach, failing, out of reach again, busy, ...: each pause twice the one before,
    // up to the longest. Nothing is sent between the tries.
    const int failures[] = {0, 503, 0, 429, 0, 0};
    // Doubling goes 20, 40, 80, 160 and would give 320 next, which is cut to 300. The sixth entry
    // shows that it stays there. failures[i] is the answer to the try that ends pauses[i].
    const double pauses[] = {20, 40, 80, 160, 300, 300};
    for (size_t i = 0; i < std::size(pauses); ++i) {
        // Each pause is checked from half a second before its end to half a second after. The next
        // one starts at the frame that hears the failure, so this slack doesn't add up over the
        // loop.
        seconds(pauses[i] - 0.5);
        EXPECT_EQ(http->inFlight(), 0) << "a try before the pause of " << pauses[i] << " s ended";
        seconds(1);
        ASSERT_NE(http->waiting("POST", games), nullptr) << "no try after " << pauses[i] << " s";
        EXPECT_EQ(http->inFlight(), 1);
        ASSERT_TRUE(http->answer("POST", games, failures[i]));
        frames(1);
        EXPECT_EQ(OnlineService::outboxSize(), 1);
    }
    // The service is back: the game is taken, and then nothing more is asked.
    seconds(300);
    ASSERT_TRUE(
        http->answer("POST", games, 201, R"({"score":0,"rank":9,"best":false,"board":"0"})"));
    frames(1);
    http->answer("GET", kService, 200, R"({"board":"0","total":9,"entries":[]})");
    frames(1);
    EXPECT_EQ(OnlineService::outboxSize(), 0);
    // From here the count must stand still for 900 s, three times the longest pause, so a retry
    // timer left running would show.
    const size_t asked = http->calls.size();
    seconds(900);
    EXPECT_EQ(http->calls.size(), asked) << "a re-check with an empty outbox";
}

// Holds four rows though the screen shows three from the top, so the fourth must be left out. The
// second has no name and has to appear as "Unknown".
constexpr const char* kTop = R"({"board":"0","total":123460,"entries":[
    {"rank":1,"player":"a","name":"Zoë","country":"FR","level":0,"score":9876543,"date":"2027-01-01"},
    {"rank":2,"player":"b","name":"","country":"","level":0,"score":900000,"date":"2027-01-01"},
    {"rank":3,"player":"c","name":"Kim","country":"KR","level":0,"score":800000,"date":"2027-01-02"},
    {"rank":4,"player":"d","name":"Dee","country":"DE","level":0,"score":700000,"date":"2027-01-02"}]})";
// The registered player p1 is the last row here, and the ranks are large enough to need grouping.
constexpr const char* kAround = R"({"board":"0","total":123460,"entries":[
    {"rank":123455,"player":"x","name":"Xu","country":"CN","level":0,"score":120,"date":"2027-01-02"},
    {"rank":123456,"player":"p1","name":"Ana","country":"VN","level":0,"score":110,"date":"2027-01-02"}]})";

TEST_F(OnlineTest, TheScreenShowsTheTopThreeAndTheRowsAroundThePlayer) {
    registered();
    buildScreens();
    layer.leaderboard->Show();
    seconds(0.6);
    EXPECT_TRUE(layer.leaderboard->go_tabs->activeSelf()) << "the board tabs show with a service";
    EXPECT_TRUE(layer.leaderboard->icon_load->gameObject().activeInHierarchy());
    ASSERT_NE(http->waiting("GET", std::string(kService) + "/v1/leaderboards/0?top="), nullptr);
    ASSERT_NE(http->waiting("GET", std::string(kService) + "/v1/leaderboards/0?around=p1&count="),
              nullptr);
    http->answer("GET", std::string(kService) + "/v1/leaderboards/0?top=", 200, kTop);
    http->answer("GET", std::string(kService) + "/v1/leaderboards/0?around=", 200, kAround);
    frames(2);
    // Two frames after the answers only the first of five rows is there; the half second below is
    // enough for the rest.
    EXPECT_EQ(layer.leaderboard->rows().size(), 1u) << "rows appear one by one";
    seconds(0.5);
    std::vector<std::string> ranks, names;
    std::vector<bool> mine;
    for (auto* row : layer.leaderboard->rows()) {
        ranks.push_back(row->txt_rank->text());
        names.push_back(row->txt_name->text());
        mine.push_back(row->isMainPlayer());
    }
    // Three rows from the top followed by the two around the player. Rank 4 is missing although
    // the service sent it.
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "123,455", "123,456"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Zoë", "Unknown", "Kim", "Xu", "Ana"}));
    EXPECT_EQ(mine, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(layer.leaderboard->rows()[0]->txt_score->text(), "9,876,543");
    EXPECT_EQ(layer.leaderboard->rows()[0]->txt_nation->text(), "FR");
    const auto& shown = layer.leaderboard->shown();
    EXPECT_EQ(shown["source"], "service");
    EXPECT_EQ(shown["board"], "0");
    EXPECT_EQ(shown["entries"][4]["player"], "p1");
    EXPECT_EQ(shown["entries"][4]["date"], "2027-01-02");

    // Today's daily game has its own board.
    engine::setNowOverride(engine::LocalDateTime{2027, 1, 2, 10, 0, 0, 0});
    // The board's name is built from the local date, which the override fixes so that the expected
    // URL doesn't depend on the day the test runs.
    layer.leaderboard->OnClick_Tab(UI_LeaderBoard::DAILY_TAB);
    EXPECT_NE(http->waiting("GET", std::string(kService) + "/v1/leaderboards/daily-2027-01-02?"),
              nullptr);
    // The override holds for the whole process and would set the clock of later tests.
    engine::setNowOverride(std::nullopt);
}

// Every number the player reads about ranks, in each language's own grouping: the game-over
// rank and the leaderboard's ranks and scores.
TEST_F(OnlineTest, RanksAndScoresAreGroupedAsEachLanguageWritesNumbers) {
    // The same three numbers are expected in each language, so a case differs only in its
    // separators and in the words around the rank.
    struct Case {
        const char* lang;
        const char* gameOver;  // rank 1,234 of 56,789
        const char* rank;      // 123,456
        const char* score;     // 9,876,543
    };
    // French separates groups with U+202F, a narrow no-break space, and Russian with U+00A0, a
    // no-break space. They are written as escapes because they look like a plain space in the
    // source, which would not match.
    const Case cases[] = {
        {"English", "#1,234 of 56,789", "123,456", "9,876,543"},
        {"French", "#1\u202f234 sur 56\u202f789", "123\u202f456", "9\u202f876\u202f543"},
        {"German", "Platz 1.234 von 56.789", "123.456", "9.876.543"},
        {"Spanish", "#1.234 de 56.789", "123.456", "9.876.543"},
        {"Vietnamese", "Hạng 1.234 trên 56.789", "123.456", "9.876.543"},
        {"Russian", "Место 1\u00a0234 из 56\u00a0789", "123\u00a0456", "9\u00a0876\u00a0543"},
    };
    registered();
    buildScreens();
    for (const Case& c : cases) {
        Languages::setLang(c.lang);
        EXPECT_EQ(EndGameControl::rankText(ServiceRank{1234, 56789}), c.gameOver) << c.lang;
        // The screen is opened again for each language, because the rows take their texts when
        // they are built from the answers.
        layer.leaderboard->Show();
        seconds(0.6);
        ASSERT_TRUE(
            http->answer("GET", std::string(kService) + "/v1/leaderboards/0?top=", 200, kTop));
        ASSERT_TRUE(http->answer("GET", std::string(kService) + "/v1/leaderboards/0?around=", 200,
                                 kAround));
        seconds(0.5);
        const auto& rows = layer.leaderboard->rows();
        // Stops here if a row is missing, as the lines below index up to 4.
        ASSERT_EQ(rows.size(), 5u) << c.lang;
        EXPECT_EQ(rows[4]->txt_rank->text(), c.rank) << c.lang;
        EXPECT_EQ(rows[0]->txt_score->text(), c.score) << c.lang;
        // Closed and given a second, so the next Show() starts from a closed screen and sends both
        // requests anew.
        layer.leaderboard->OnClick_Back();
        seconds(1);
    }
    // The language is shared state; later tests expect English texts.
    Languages::setLang("English");
}

TEST_F(OnlineTest, OfflineTheScreenSaysSoAndShowsThisDevicesGames) {
    registered();
    // Stored before the screen opens; this is the only game the fallback has to show.
    LocalLeaderboard::Record(*prefs, {"Ana", 0, 4321, "2027/01/01"});
    buildScreens();
    layer.leaderboard->Show();
    seconds(0.6);
    // Two answers for the two requests, the top rows and the rows around the player. The first
    // call takes the older one and the second finds the other.
    http->answer("GET", kService, 0);
    http->answer("GET", kService, 0);
    seconds(0.5);
    ASSERT_TRUE(layer.leaderboard->txt_status->gameObject().activeSelf());
    EXPECT_EQ(layer.leaderboard->txt_status->text(), "Offline — showing this device's scores");
    ASSERT_EQ(layer.leaderboard->rows().size(), 1u);
    EXPECT_EQ(layer.leaderboard->rows()[0]->txt_score->text(), "4,321");
    EXPECT_TRUE(layer.leaderboard->rows()[0]->isMainPlayer());
    EXPECT_EQ(layer.leaderboard->shown()["source"], "local");
    EXPECT_TRUE(OnlineService::offline());

    // A service that answers with a failure says so too.
    layer.leaderboard->OnClick_Tab(0);
    http->answer("GET", kService, 500);
    http->answer("GET", kService, 500);
    seconds(0.5);
    EXPECT_EQ(layer.leaderboard->txt_status->text(),
              "The leaderboard could not be loaded — showing this device's scores");
}

}  // namespace
}  // namespace Zarnel::testing

// The HTTP seam without a network: retries with their pauses on a given
// clock, what an origin is, and the country of a locale name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/RetryingHttpClient.h"
#include "engine/platform/Locale.h"

namespace {

// A transport whose answers the test gives, heard at the next poll.
class ScriptedTransport : public engine::HttpClient {
public:
    std::vector<engine::HttpResponse> answers;  // one per attempt, in order
    int sent = 0;
    void send(engine::HttpRequest, engine::HttpCallback done) override {
        engine::HttpResponse r =
            sent < int(answers.size()) ? answers[size_t(sent)] : engine::HttpResponse{};
        ++sent;
        ready_.push_back([done, r] { done(r); });
    }
    void poll() override {
        auto ready = std::move(ready_);
        ready_.clear();
        for (auto& f : ready) f();
    }
    int inFlight() const override { return int(ready_.size()); }

private:
    std::vector<std::function<void()>> ready_;
};

engine::HttpResponse answer(int status, double retryAfter = 0) {
    engine::HttpResponse r;
    r.status = status;
    r.retryAfterSeconds = retryAfter;
    if (status == 0) r.error = "Connection refused";
    return r;
}

struct RetryCase {
    const char* name;
    std::vector<int> statuses;  // the transport's answers, one per attempt
    int maxAttempts;            // the request's own limit, 0 for the policy's 3
    int attempts;               // attempts made
    int heard;                  // the status the caller hears
    double lastPauseStartsAt;   // when the last attempt may go, on the clock
};

TEST(RetryingHttpClient, AsksAgainOnlyForTransientAnswersWithGrowingPauses) {
    const RetryCase cases[] = {
        {"an answer at once", {200}, 0, 1, 200, 0},
        {"a refusal is final", {422}, 0, 1, 422, 0},
        {"no answer, then one", {0, 201}, 0, 2, 201, 1},
        {"a failing service three times", {503, 500, 502}, 0, 3, 502, 3},
        {"too many requests, then an answer", {429, 429, 200}, 0, 3, 200, 3},
        {"the request allows one attempt", {0}, 1, 1, 0, 0},
        {"a 404 is no reason to ask again", {404}, 0, 1, 404, 0},
    };
    for (const RetryCase& c : cases) {
        double now = 0;
        auto transport = std::make_unique<ScriptedTransport>();
        ScriptedTransport* t = transport.get();
        for (int s : c.statuses) t->answers.push_back(answer(s));
        engine::RetryingHttpClient client(std::move(transport), [&now] { return now; });
        engine::HttpRequest request;
        request.maxAttempts = c.maxAttempts;
        int heard = -1, calls = 0;
        double lastAttemptAt = 0;
        client.send(request, [&](const engine::HttpResponse& r) {
            heard = r.status;
            ++calls;
        });
        for (int frame = 0; frame < 60 * 20 && calls == 0; ++frame) {
            const int before = t->sent;
            client.poll();
            if (t->sent != before) lastAttemptAt = now;
            now += 1.0 / 60;
        }
        EXPECT_EQ(calls, 1) << c.name << ": the caller hears exactly one answer";
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(t->sent, c.attempts) << c.name;
        EXPECT_NEAR(lastAttemptAt, c.lastPauseStartsAt, 0.05)
            << c.name << ": pauses of 1 s, then 2 s, on the client's clock";
        EXPECT_EQ(client.inFlight(), 0) << c.name;
    }
}

TEST(RetryingHttpClient, WaitsAsLongAsRetryAfterSaysAndCountsTheWaitAsInFlight) {
    double now = 0;
    auto transport = std::make_unique<ScriptedTransport>();
    ScriptedTransport* t = transport.get();
    t->answers = {answer(429, 10), answer(201)};
    engine::RetryingHttpClient client(std::move(transport), [&now] { return now; });
    int heard = 0;
    client.send({}, [&](const engine::HttpResponse& r) { heard = r.status; });
    client.poll();
    EXPECT_EQ(client.inFlight(), 1) << "an attempt waiting for its pause is still in flight";
    EXPECT_DOUBLE_EQ(client.nextAttemptAt(), 10);
    now = 9.9;
    client.poll();
    EXPECT_EQ(t->sent, 1) << "asked again before Retry-After had passed";
    now = 10;
    client.poll();
    client.poll();
    EXPECT_EQ(heard, 201);
    EXPECT_EQ(client.inFlight(), 0);
}

TEST(HttpOrigin, IsSchemeHostAndPortInLowerCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8781", "http://127.0.0.1:8781"},
        {"HTTPS://Board.Example.org/v1/?x#y", "https://board.example.org"},
        {"http://host:80/base/path", "http://host:80"},
        {"ftp://host", ""},
        {"http://", ""},
        {"http://user:secret@host/", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (auto [url, origin] : cases) EXPECT_EQ(engine::httpOrigin(url), origin) << url;
}

TEST(Locale, RegionIsTheTwoLetterPartAfterTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"vi_VN.UTF-8", "VN"}, {"en-US", "US"}, {"de_de", "DE"}, {"zh_Hant_TW", "TW"},
        {"sr_RS@latin", "RS"}, {"fr", ""},      {"C", ""},       {"POSIX", ""},
        {"C.UTF-8", ""},       {"es-419", ""},  {"", ""},        {"en_US_POSIX", "US"},
    };
    for (auto [locale, region] : cases) EXPECT_EQ(engine::regionOfLocale(locale), region) << locale;
}

}  // namespace

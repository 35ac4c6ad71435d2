#pragma once
// Asks again, with growing pauses, when a request gets no answer or a
// transient one (a 5xx, a 429): a transport's failure that a second try may
// mend. The pauses are on the clock it is given (the platform's, so that a
// headless run's simulated time passes them), are waited on the frame loop
// (poll), and respect a Retry-After. The caller hears only the last answer.
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

struct RetryPolicy {
    int attempts = 3;          // in all, the first one included
    double firstPause = 1;     // seconds before the second attempt
    double factor = 2;         // each pause this much longer than the one before
    double longestPause = 30;  // a Retry-After beyond this is cut to it
};

class RetryingHttpClient : public HttpClient {
public:
    RetryingHttpClient(std::unique_ptr<HttpClient> transport, std::function<double()> clock,
                       RetryPolicy policy = {});
    void send(HttpRequest request, HttpCallback done) override;
    void poll() override;
    // The transport's requests and those waiting for their next attempt.
    int inFlight() const override;
    void waitForAnswer(double seconds) override;
    // When the next waiting attempt is due on the clock, or a negative number when none waits.
    double nextAttemptAt() const;

private:
    struct Pending {
        HttpRequest request;
        HttpCallback done;
        int attempt = 1;
        double dueAt = 0;
    };
    void attempt(const std::shared_ptr<Pending>& p);
    void answered(const std::shared_ptr<Pending>& p, const HttpResponse& r);

    std::unique_ptr<HttpClient> transport_;
    std::function<double()> clock_;
    RetryPolicy policy_;
    std::vector<std::shared_ptr<Pending>> waiting_;
};

}  // namespace engine

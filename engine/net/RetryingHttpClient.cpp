/*
 * Wraps another HTTP client and resends requests that end in a transient answer. Each request
 * lives in a shared Pending that alternates between the transport and the waiting list until an
 * answer is final or its attempts run out.
 */
#include "engine/net/RetryingHttpClient.h"

#include <algorithm>

namespace engine {

RetryingHttpClient::RetryingHttpClient(std::unique_ptr<HttpClient> transport,
                                       std::function<double()> clock, RetryPolicy policy)
    : transport_(std::move(transport)), clock_(std::move(clock)), policy_(policy) {}

void RetryingHttpClient::send(HttpRequest request, HttpCallback done) {
    auto p = std::make_shared<Pending>();
    p->request = std::move(request);
    p->done = std::move(done);
    attempt(p);
}

void RetryingHttpClient::attempt(const std::shared_ptr<Pending>& p) {
    // The callback shares ownership of the Pending, whose request stays intact for further
    // attempts.
    transport_->send(p->request, [this, p](const HttpResponse& r) { answered(p, r); });
}

void RetryingHttpClient::answered(const std::shared_ptr<Pending>& p, const HttpResponse& r) {
    // A request can lower the policy's number of attempts but not raise it: 5 against a policy of
    // 3 gives 3.
    const int attempts = p->request.maxAttempts > 0
                             ? std::min(p->request.maxAttempts, policy_.attempts)
                             : policy_.attempts;
    if (!r.transient() || p->attempt >= attempts) {
        if (p->done) p->done(r);
        return;
    }
    double pause = policy_.firstPause;
    for (int i = 1; i < p->attempt; ++i) pause *= policy_.factor;
    // Retry-After can lengthen the pause, not shorten it. After the second attempt the default
    // pause is 1 * 2 = 2 seconds; a Retry-After of 60 raises it to 60, cut to 30.
    pause = std::min(std::max(pause, r.retryAfterSeconds), policy_.longestPause);
    ++p->attempt;
    p->dueAt = clock_() + pause;
    waiting_.push_back(p);
}

void RetryingHttpClient::poll() {
    // Polling the transport first lets answers arriving now queue their retries before the list is
    // examined.
    transport_->poll();
    if (waiting_.empty()) return;
    const double now = clock_();
    // The due ones leave the list before any is sent: a send may add to it.
    std::vector<std::shared_ptr<Pending>> due, later;
    for (auto& p : waiting_) (p->dueAt > now ? later : due).push_back(std::move(p));
    waiting_ = std::move(later);
    for (auto& p : due) attempt(p);
}

int RetryingHttpClient::inFlight() const {
    // A request between attempts has already left the transport's count, so the two sums don't
    // overlap.
    return transport_->inFlight() + static_cast<int>(waiting_.size());
}

void RetryingHttpClient::waitForAnswer(double seconds) {
    // An attempt waiting for its pause needs the clock to move, not the wire.
    transport_->waitForAnswer(waiting_.empty() ? seconds : 0);
}

double RetryingHttpClient::nextAttemptAt() const {
    double next = -1;
    for (const auto& p : waiting_)
        if (next < 0 || p->dueAt < next) next = p->dueAt;
    return next;
}

}  // namespace engine

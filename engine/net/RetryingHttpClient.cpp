#include "engine/net/RetryingHttpClient.h"

#include <algorithm>
#include <cmath>

namespace engine {

RetryingHttpClient::RetryingHttpClient(std::unique_ptr<HttpClient> transport,
                                       std::function<double()> clock, RetryPolicy policy)
    : transport_(std::move(transport)), clock_(std::move(clock)), policy_(policy) {}

void RetryingHttpClient::send(HttpRequest request, HttpCallback done) {
    auto p = std::make_shared<Pending>();
    p->request = std::move(request);
    p->done = std::move(done);
    attempt(std::move(p));
}

void RetryingHttpClient::attempt(std::shared_ptr<Pending> p) {
    HttpRequest copy = p->request;
    transport_->send(std::move(copy), [this, p](const HttpResponse& r) {
        const int attempts = p->request.maxAttempts > 0
                                 ? std::min(p->request.maxAttempts, policy_.attempts)
                                 : policy_.attempts;
        if (!r.transient() || p->attempt >= attempts) {
            if (p->done) p->done(r);
            return;
        }
        double pause = policy_.firstPause * std::pow(policy_.factor, p->attempt - 1);
        pause = std::min(std::max(pause, r.retryAfterSeconds), policy_.longestPause);
        ++p->attempt;
        p->dueAt = clock_() + pause;
        waiting_.push_back(p);
    });
}

void RetryingHttpClient::poll() {
    transport_->poll();
    if (waiting_.empty()) return;
    const double now = clock_();
    std::vector<std::shared_ptr<Pending>> due;
    auto split = std::stable_partition(waiting_.begin(), waiting_.end(),
                                       [now](const auto& p) { return p->dueAt > now; });
    due.assign(split, waiting_.end());
    waiting_.erase(split, waiting_.end());
    for (auto& p : due) attempt(p);
}

int RetryingHttpClient::inFlight() const {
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

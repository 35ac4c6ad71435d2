#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace server {

int64_t RateLimiter::take(const std::string& key, double now) {
    if (limit_.rate <= 0) return 0;
    std::lock_guard lock(mutex_);
    // Forget full buckets now and then: a forgotten key starts full again.
    const double refill = limit_.burst / limit_.rate;
    if (buckets_.size() > 10000 && now - lastSweep_ > refill) {
        std::erase_if(buckets_, [&](const auto& kv) { return now - kv.second.last >= refill; });
        lastSweep_ = now;
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{limit_.burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens = std::min(limit_.burst, b.tokens + (now - b.last) * limit_.rate);
        b.last = std::max(b.last, now);
    }
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return 0;
    }
    return std::max<int64_t>(1, int64_t(std::ceil((1 - b.tokens) / limit_.rate)));
}

}  // namespace server

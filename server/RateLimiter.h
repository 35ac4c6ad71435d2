#pragma once
// Token buckets by key (a client's address, a player's token hash): each key
// holds up to `burst` requests and earns `rate` a second. Buckets that have
// filled up again are forgotten, so a flood of new keys cannot grow memory
// without bound. Thread-safe.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

struct RateLimit {
    double rate = 0;   // requests earned per second; 0 turns the limit off
    double burst = 0;  // requests held at most
};

class RateLimiter {
public:
    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    // Takes one request from `key`'s bucket at time `now` (seconds). Returns 0
    // when allowed, else the whole seconds until the next request would be.
    int64_t take(const std::string& key, double now);

private:
    struct Bucket {
        double tokens;
        double last;
    };
    RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    double lastSweep_ = 0;
};

}  // namespace server

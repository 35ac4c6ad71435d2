#pragma once
// The network seam: an asynchronous HTTP client. The game asks, and hears the
// answer later on the frame loop; nothing it does waits for the network. A
// backend carries the requests (a worker thread on the desktop and headless,
// the browser's fetch in the page); the engine calls poll() at the start of
// every frame, which is where every callback runs.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The whole exchange, connecting included; past it the request ends without an answer.
    double timeoutSeconds = 5;
    // How often a client that retries may send it in all; 0: as often as its policy says.
    int maxAttempts = 0;
};

struct HttpResponse {
    // The answer's status; 0 when there was none (no connection, timed out, refused by the
    // transport), and `error` says why.
    int status = 0;
    std::string body;
    std::string error;
    // The answer's Retry-After in seconds, 0 when it had none.
    double retryAfterSeconds = 0;

    bool answered() const { return status > 0; }
    // Worth asking again later: no answer, a failure of the service, or "too many requests".
    bool transient() const { return status == 0 || status == 429 || status >= 500; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    HttpClient();
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Tells one client from every other made in this process, also from one made later at
    // the same address: what is known about requests in flight belongs to one client.
    uint64_t serial() const { return serial_; }

    // Starts a request and returns at once. `done` runs exactly once, from a later poll(),
    // unless the client is destroyed first (then it never runs).
    virtual void send(HttpRequest request, HttpCallback done) = 0;
    // Runs the callbacks of the requests that have ended since the last poll, on the caller's
    // thread (the frame loop).
    virtual void poll() = 0;
    // Requests sent whose callback has not run yet.
    virtual int inFlight() const = 0;
    // Blocks for at most `seconds` of real time until a request has ended and waits for poll(),
    // for runs that advance time themselves (the headless runner). Returns at once when nothing
    // is on the wire.
    virtual void waitForAnswer(double /*seconds*/) {}

private:
    uint64_t serial_;
};

// The origin of an http(s) URL: scheme, host and port as written, lower case
// ("http://127.0.0.1:8781"), without a trailing path; "" when the URL is not http(s).
std::string httpOrigin(const std::string& url);

}  // namespace engine

#pragma once
// HTTP for the desktop game and the headless runner: libcurl's multi
// interface on one worker thread, so that any number of requests run at once
// and none ever blocks a frame. send() hands a request to the worker;
// answers wait in a queue until poll() runs their callbacks on the frame loop.
// Only http and https are spoken, redirects are not followed (a request with
// a player's token goes to the origin it names and nowhere else), and an
// answer is read up to 4 MB.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/net/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    // Stops the worker; requests still on the wire end without their callbacks.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, HttpCallback done) override;
    void poll() override;
    int inFlight() const override { return inFlight_; }
    void waitForAnswer(double seconds) override;

    static constexpr size_t kMaxAnswerBytes = 4u << 20;

private:
    struct Job;
    void work();

    std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<std::unique_ptr<Job>> queued_;  // sent, not yet taken by the worker
    std::deque<std::unique_ptr<Job>> done_;    // answered, callback not yet run
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*
    int inFlight_ = 0;       // frame loop only
    std::thread worker_;
};

}  // namespace engine

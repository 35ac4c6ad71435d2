#pragma once
// HTTP in the page: each request goes to the browser's fetch (backends/web/net.js) with an
// abort timer, asked again after 1 s and 2 s as RetryingHttpClient does natively (no answer, a
// 5xx or a 429; Retry-After respected); the browser answers between frames and the answers wait
// here until poll() runs their callbacks on the frame loop. Redirects are refused, so a request
// carrying a player's token reaches the origin it names and no other.
#include <map>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine::web {

class WebHttpClient : public HttpClient {
public:
    WebHttpClient();
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    void send(HttpRequest request, HttpCallback done) override;
    void poll() override;
    int inFlight() const override { return static_cast<int>(waiting_.size()); }

    // The browser's answer to request `id` (net.js calls it through zg_http_done).
    void answered(int id, HttpResponse response);

private:
    int nextId_ = 1;
    std::map<int, HttpCallback> waiting_;
    std::vector<std::pair<int, HttpResponse>> ready_;
};

}  // namespace engine::web

/*
 * Matches the browser's answers to the callbacks of their requests by a running id. send stores
 * the callback and starts the fetch, zg_http_done turns the page's answer into a response and
 * queues it, and poll later delivers it. A request stays in waiting_, and so counts as in flight,
 * until poll takes it out.
 */
#include "backends/web/WebHttpClient.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <utility>

// clang-format off
EM_JS(void, zg_http_send, (int id, const char* method, const char* url, const char* headers,
                           const char* body, int bodyLength, int timeoutMs, int attempts), {
    ZG.net.send(id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(headers),
                UTF8ToString(body, bodyLength), timeoutMs, attempts);
});
// clang-format on

namespace engine::web {

namespace {
WebHttpClient* g_client = nullptr;
}

WebHttpClient::WebHttpClient() {
    g_client = this;
}

WebHttpClient::~WebHttpClient() {
    if (g_client == this) g_client = nullptr;
}

void WebHttpClient::send(HttpRequest request, HttpCallback done) {
    const int id = nextId_++;
    // Stored before the page gets the request, since answered drops ids it cannot find here.
    waiting_[id] = std::move(done);
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    // A header name given twice keeps its last value.
    for (const auto& [name, value] : request.headers) headers[name] = value;
    const std::string headerText =
        headers.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    zg_http_send(id, request.method.c_str(), request.url.c_str(), headerText.c_str(),
                 request.body.c_str(), static_cast<int>(request.body.size()),
                 static_cast<int>(request.timeoutSeconds * 1000), request.maxAttempts);
}

void WebHttpClient::answered(int id, HttpResponse response) {
    if (waiting_.count(id)) ready_.emplace_back(id, std::move(response));
}

void WebHttpClient::poll() {
    // Takes the batch out first: callbacks may send requests, and answers queued meanwhile wait
    // for the next poll instead of disturbing this loop.
    auto ready = std::move(ready_);
    ready_.clear();
    for (auto& [id, response] : ready) {
        auto it = waiting_.find(id);
        // A second answer to the same id in one batch ends here, so a callback runs at most once.
        if (it == waiting_.end()) continue;
        HttpCallback done = std::move(it->second);
        // Erased before the call, so the callback sees inFlight without its own request and may
        // change the map through send.
        waiting_.erase(it);
        if (done) done(response);
    }
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void zg_http_done(int id, int status, const char* body,
                                                  const char* error, double retryAfter) {
    // An answer arriving after the client is gone is dropped.
    if (!engine::web::g_client) return;
    engine::HttpResponse r;
    r.status = status;
    // Copies the text, so nothing keeps the page's pointers after return; null becomes empty.
    r.body = body ? body : "";
    r.error = error ? error : "";
    r.retryAfterSeconds = retryAfter;
    engine::web::g_client->answered(id, std::move(r));
}

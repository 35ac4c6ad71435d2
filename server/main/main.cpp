// zarnel-gems-server: the game-backend service. Parses the command line, opens
// and migrates the store, and serves the API over HTTP with cpp-httplib's
// thread pool. One log line per request on standard output: time, address,
// method, path, status (never a header or a body, so never a token).
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "server/Service.h"
#include "server/main/Options.h"

namespace {

using namespace server;

std::mutex logMutex;

void logLine(const httplib::Request& req, const httplib::Response& res,
             const std::string& address) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(logMutex);
    std::printf("%s %s %s %s %d\n", stamp, address.c_str(), req.method.c_str(), req.path.c_str(),
                res.status);
}

// The client's address: the socket's, or behind a proxy of our own the last
// address it added to X-Forwarded-For.
std::string clientAddress(const httplib::Request& req, bool forwardedFor) {
    if (forwardedFor && req.has_header("X-Forwarded-For")) {
        std::string list = req.get_header_value("X-Forwarded-For");
        const auto comma = list.rfind(',');
        std::string last = comma == std::string::npos ? list : list.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        last.erase(last.find_last_not_of(' ') + 1);
        if (!last.empty()) return last;
    }
    return req.remote_addr;
}

void allowOrigin(const Options& o, const httplib::Request& req, httplib::Response& res) {
    if (o.cors.empty() || !req.has_header("Origin")) return;
    const std::string origin = req.get_header_value("Origin");
    const bool any = std::find(o.cors.begin(), o.cors.end(), "*") != o.cors.end();
    if (!any && std::find(o.cors.begin(), o.cors.end(), origin) == o.cors.end()) return;
    res.set_header("Access-Control-Allow-Origin", any ? "*" : origin);
    res.set_header("Vary", "Origin");
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    if (!o.error.empty()) {
        std::fprintf(stderr, "zarnel-gems-server: %s\n%s", o.error.c_str(), usage());
        return 2;
    }
    if (o.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("zarnel-gems-server %s\n", ZG_VERSION);
        return 0;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    DbPool pool(o.db);
    Store store(pool);
    try {
        store.migrate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnel-gems-server: %s\n", e.what());
        return 1;
    }
    ServiceOptions so;
    so.perAddress = o.perAddress;
    so.perToken = o.perToken;
    Service service(store, so);

    // Signals end the service cleanly: the thread that waits for them stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    httplib::Server http;
    const size_t threads = o.threads > 0 ? size_t(o.threads)
                                         : std::max<size_t>(8, std::thread::hardware_concurrency());
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(1 << 20);
    http.set_keep_alive_max_count(10000);
    http.set_tcp_nodelay(true);
    // The library shares the port with any other process by default (SO_REUSEPORT), so a
    // second service started by mistake would quietly take half the requests: only on request.
    http.set_socket_options([reuse = o.reusePort](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (reuse) setsockopt(sock, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    });
    auto serve = [&](const httplib::Request& req, httplib::Response& res) {
        HttpRequest r;
        r.method = req.method;
        r.path = req.path;
        for (const auto& [key, value] : req.params) r.query.emplace(key, value);
        r.authorization = req.get_header_value("Authorization");
        r.body = req.body;
        r.address = clientAddress(req, o.forwardedFor);
        const HttpResponse out = service.handle(r);
        res.status = out.status;
        for (const auto& [key, value] : out.headers) res.set_header(key, value);
        res.set_content(out.body, "application/json");
        allowOrigin(o, req, res);
    };
    for (auto add : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put,
                     &httplib::Server::Patch, &httplib::Server::Delete})
        (http.*add)(".*", serve);
    http.Options(".*", [&](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        allowOrigin(o, req, res);
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
    // Answers the library gives itself (413 for a large body, 400 for a bad request line) in
    // the API's shape.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* why = res.status == 413 ? "the body is over 1 MB" : "bad request";
        res.set_content(std::string("{\"error\":\"") + why + "\"}", "application/json");
    });
    http.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        logLine(req, res, clientAddress(req, o.forwardedFor));
    });

    int port = o.port;
    if (port == 0) {
        port = http.bind_to_any_port(o.bind);
    } else if (!http.bind_to_port(o.bind, port)) {
        port = -1;
    }
    if (port < 0) {
        std::fprintf(stderr, "zarnel-gems-server: cannot listen on %s:%d\n", o.bind.c_str(),
                     o.port);
        return 1;
    }
    std::printf("zarnel-gems-server %s listening on %s:%d, store %s\n", ZG_VERSION, o.bind.c_str(),
                port, store.kind().c_str());
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.stop();
    });
    http.listen_after_bind();
    std::printf("zarnel-gems-server stopped\n");
    stopper.detach();
    return 0;
}

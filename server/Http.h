#pragma once
// A request and its answer as plain values: the service's handler is a pure
// function from one to the other, so tests and the fuzzer drive it without
// sockets, and the HTTP front end only copies fields across.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;                        // "GET", "POST", ...
    std::string path;                          // without the query
    std::map<std::string, std::string> query;  // decoded parameters
    std::string authorization;                 // the Authorization header, "" when absent
    std::string body;
    std::string address;  // the client's address, for rate limits
};

struct HttpResponse {
    int status = 200;
    std::string body;  // JSON
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace server

#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace engine {

HttpClient::HttpClient() {
    static uint64_t made = 0;
    serial_ = ++made;
}

std::string httpOrigin(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    size_t start = 0;
    if (lower.rfind("http://", 0) == 0)
        start = 7;
    else if (lower.rfind("https://", 0) == 0)
        start = 8;
    else
        return "";
    size_t end = lower.find_first_of("/?#", start);
    if (end == std::string::npos) end = lower.size();
    // An origin needs a host; user names and passwords in a URL are refused outright.
    std::string authority = lower.substr(start, end - start);
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    return lower.substr(0, end);
}

}  // namespace engine

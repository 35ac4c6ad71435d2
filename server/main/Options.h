#pragma once
// The command line of zarnel-gems-server.
#include <string>
#include <vector>

#include "server/RateLimiter.h"

namespace server {

struct Options {
    std::string bind = "127.0.0.1";
    int port = 8781;  // 0 picks a free one
    std::string db;   // "" = the default SQLite file
    std::vector<std::string> cors;
    int threads = 0;  // 0 = one per core, at least 8
    RateLimit perAddress{50, 200};
    RateLimit perToken{2, 30};
    bool forwardedFor = false;
    bool reusePort = false;  // several processes share the port (SO_REUSEPORT)
    bool help = false;
    bool version = false;
    std::string error;  // set when the command line is wrong
};

Options parseOptions(int argc, char** argv);
const char* usage();
// sqlite:$XDG_DATA_HOME/zarnel-gems-server/board.sqlite (or under ~/.local/share).
std::string defaultDb();

}  // namespace server

/*
 * Turns the command line into an Options value in one pass from left to right, stopping at the
 * first mistake. Nothing is printed and the process is not ended here: a mistake is left as text
 * in Options::error, which the caller must check before using the other fields. Numbers and rate
 * limits go through two strict helpers, and the database URL is filled in from the environment at
 * the end if none was given.
 */
#include "server/main/Options.h"

#include <charconv>
#include <cstdlib>

namespace server {
namespace {

// from_chars takes no leading space or plus sign and reports overflow; the end check refuses
// trailing text such as "80x". A minus sign is accepted, so callers check the range themselves.
bool number(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "RATE/BURST", or "0" for no limit.
bool limit(const std::string& text, RateLimit& out) {
    // Only the exact text "0" turns the limit off; "0/5" fails the rate check below.
    if (text == "0") {
        out = {0, 0};
        return true;
    }
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    int rate = 0, burst = 0;
    // "50/200" splits into rate 50 and burst 200. Both must be whole numbers, and out keeps its
    // old value when either is refused.
    if (!number(text.substr(0, slash), rate) || !number(text.substr(slash + 1), burst) ||
        rate <= 0 || burst < 1)
        return false;
    out = {double(rate), double(burst)};
    return true;
}

}  // namespace

const char* usage() {
    // The defaults in this text are written by hand and have to match the initialisers in Options
    // and the choices in defaultDb().
    return "usage: zarnel-gems-server [--port P] [--bind ADDR] [--db URL] [--cors ORIGIN]...\n"
           "                          [--threads N] [--address-limit RATE/BURST]\n"
           "                          [--token-limit RATE/BURST] [--forwarded-for] [--reuse-port]\n"
           "                          [--help] [--version]\n"
           "  --port P          port to listen on (default 8781; 0 picks a free one and\n"
           "                    prints it)\n"
           "  --bind ADDR       address to listen on (default 127.0.0.1)\n"
           "  --db URL          sqlite:FILE or postgresql://... (default\n"
           "                    sqlite:$XDG_DATA_HOME/zarnel-gems-server/board.sqlite)\n"
           "  --cors ORIGIN     let pages from ORIGIN call the API (repeatable; * for any)\n"
           "  --threads N       request threads (default: one per core, at least 8)\n"
           "  --address-limit R/B  requests a second per client address, and the burst\n"
           "                    (default 50/200; 0 for none)\n"
           "  --token-limit R/B requests a second per player token (default 2/30; 0 for none)\n"
           "  --forwarded-for   take the client's address from X-Forwarded-For (behind a\n"
           "                    reverse proxy of your own only)\n"
           "  --reuse-port      let several processes listen on the same port (the kernel\n"
           "                    spreads the connections); without it a port in use is an error\n";
}

std::string defaultDb() {
    std::string url("sqlite:");
    // A variable that is set but empty counts as unset. With neither variable, the path starts at
    // the working directory: ./zarnel-gems-server/board.sqlite.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        url += xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        url += home;
        url += "/.local/share";
    } else {
        url += '.';
    }
    url += "/zarnel-gems-server/board.sqlite";
    return url;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own i, so the value is not read again as an option. The next
        // argument is taken as it stands, even with leading dashes, so "--port -1" reaches the
        // range check and is refused there.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                o.error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help and --version, so a later mistake still sets error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--forwarded-for") {
            o.forwardedFor = true;
        } else if (a == "--reuse-port") {
            o.reusePort = true;
        } else if (a == "--port") {
            // value() has already set the error, so leaving the loop is enough.
            if (!value(v)) break;
            if (!number(v, o.port) || o.port < 0 || o.port > 65535) o.error = "bad --port " + v;
        } else if (a == "--bind") {
            if (!value(o.bind)) break;
        } else if (a == "--db") {
            if (!value(o.db)) break;
        } else if (a == "--cors") {
            if (!value(v)) break;
            // Each --cors adds an origin; for the other options that take a value, the last one
            // given wins.
            o.cors.push_back(v);
        } else if (a == "--threads") {
            if (!value(v)) break;
            // An explicit 0 is refused; the automatic count comes only from leaving the option
            // out.
            if (!number(v, o.threads) || o.threads < 1 || o.threads > 1024)
                o.error = "bad --threads " + v;
        } else if (a == "--address-limit") {
            if (!value(v)) break;
            if (!limit(v, o.perAddress))
                o.error = "bad --address-limit " + v + " (RATE/BURST or 0)";
        } else if (a == "--token-limit") {
            if (!value(v)) break;
            if (!limit(v, o.perToken)) o.error = "bad --token-limit " + v + " (RATE/BURST or 0)";
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) break;
    }
    // An empty --db value also gets the default.
    if (o.db.empty()) o.db = defaultDb();
    return o;
}

}  // namespace server

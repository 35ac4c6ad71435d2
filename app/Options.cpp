#include "app/Options.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace app {

std::string usage() {
    return "usage: zarnel-gems [--window WxH] [--data-dir DIR] [--assets DIR] [--seed N] [--fps]\n"
           "                   [--autoplay] [--quit-after-frames N] [--target-fps N]\n"
           "       zarnel-gems --headless [--data-dir DIR] [--seed N] [--now YYYY-MM-DDTHH:MM:SS]\n"
           "                   [--assets DIR] [--render] --script FILE|-\n"
           "       zarnel-gems --bot N [--mode 0..3] [--seed N]\n";
}

std::string parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& v) -> bool {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!next(o.script)) return "--script needs a file or -";
        } else if (a == "--data-dir") {
            if (!next(o.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--assets") {
            if (!next(o.assetsDir)) return "--assets needs a folder";
        } else if (a == "--seed") {
            // Digits only, within 64 bits (no exceptions: the web build has none).
            errno = 0;
            char* end = nullptr;
            if (!next(v) || v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])))
                return "--seed needs a number";
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (errno == ERANGE || !end || *end != '\0') return "--seed needs a number";
            o.seed = seed;
        } else if (a == "--now") {
            engine::LocalDateTime t;
            char tail = 0;
            if (!next(v) ||
                std::sscanf(v.c_str(), "%d-%d-%dT%d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour,
                            &t.minute, &t.second, &tail) != 6 ||
                t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
                t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
                return "--now needs a local time such as 2026-03-14T15:09:26";
            o.now = t;
        } else if (a == "--window") {
            if (!next(v) || std::sscanf(v.c_str(), "%dx%d", &o.windowW, &o.windowH) != 2 ||
                o.windowW < 100 || o.windowH < 100)
                return "--window needs WxH, for example 540x960";
        } else if (a == "--fps") {
            o.showFps = true;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--quit-after-frames") {
            if (!next(v)) return "--quit-after-frames needs a number";
            o.quitAfterFrames = std::atoi(v.c_str());
        } else if (a == "--target-fps") {
            if (!next(v) || std::atoi(v.c_str()) <= 0) return "--target-fps needs a number";
            o.forceFps = std::atoi(v.c_str());
        } else if (a == "--bot") {
            if (!next(v) || std::atoi(v.c_str()) <= 0) return "--bot needs a number of games";
            o.botGames = std::atoi(v.c_str());
        } else if (a == "--mode") {
            if (!next(v) || v.size() != 1 || v[0] < '0' || v[0] > '3')
                return "--mode needs a mode 0..3";
            o.botMode = v[0] - '0';
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            return "unknown argument: " + a;
        }
    }
    if (o.headless && o.script.empty()) return "--headless needs --script FILE|-";
    return "";
}

std::string findAssets(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path() / "assets";
    return dir.string();
}

}  // namespace app

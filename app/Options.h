#pragma once
// The command line of zarnel-gems: what it parses into, the usage and help
// texts, and where the assets are looked for. main() parses once at start;
// App, the scenario runner, the bot and the desktop loop read the result and
// never change it. The measuring options (--autoplay, --quit-after-frames,
// --target-fps, --bot) are there for the benchmarks (bench/figures.py).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/DateTime.h"

namespace app {

struct Options {
    bool headless = false;
    std::string script;  // "-" for standard input
    std::string dataDir;
    std::string assetsDir;
    std::string server;  // --server: the leaderboard service of this run
    std::optional<uint64_t> seed;
    std::optional<engine::LocalDateTime> now;  // --now: the local clock stands still there
    int windowW = 540, windowH = 960;
    bool windowGiven = false;  // --window: that size rather than the remembered one
    bool showFps = false;
    bool announce = false;     // the window: announcements on standard output, one line each
    bool render = false;       // headless: draw every frame, not only for screenshots
    std::string colourScheme;  // --colour-scheme light|dark: the system's scheme ("" the desktop's)
    double step = 0;           // headless: > 0, the fixed step of a frame in seconds (1/60 else)
    bool autoplay = false;     // the window: a player plays random moves (long measurements)
    int quitAfterFrames = 0;   // > 0: leave after that many frames (start-up measurements)
    int forceFps = 0;    // > 0: hold the frame rate there whatever the game asks (measurements)
    int botGames = 0;    // > 0: the greedy bot plays that many games on the rules alone
    int botMode = 2;     // the bot's mode (normal)
    std::string verify;  // --verify FILE|-: check one game log on the rules and leave
    std::string replay;  // --replay FILE: play a logged game back in the window
    bool help = false;
    bool version = false;
};

// Parses the command line; returns an error message or "".
std::string parseOptions(int argc, char** argv, Options& out);
std::string usage();
// Every option and the keys.
std::string help();
std::string version();
// The folder holding GameText.tsv, sounds/ and fonts/: --assets, else beside the executable (a
// build tree), else PREFIX/share/zarnel-gems for an executable installed as PREFIX/bin.
std::string findAssets(const std::string& given, const char* argv0);

}  // namespace app

/*
 * Turns the command line into an Options value, supplies the version, usage and help texts, and
 * finds the folder the game's assets are read from. parseOptions goes through the arguments from
 * left to right and stops at the first one it cannot accept, returning a message; an empty string
 * means success. The texts are separate from the parser, so an option added or changed there has
 * to be changed in usage and help by hand. findAssets works apart from the parser and takes the
 * folder given on the command line, if any, as its argument.
 */
#include "app/Options.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace app {

// Starting from a std::string makes each + join text, which two bare string literals cannot do.
std::string version() {
    return std::string("zarnel-gems ") + ZG_VERSION + "\n";
}

// help() places this text between its title line and the option list, so the synopsis is kept in
// one place.
std::string usage() {
    return "usage: zarnel-gems [--window WxH] [--data-dir DIR] [--assets DIR] [--seed N] [--fps]\n"
           "                   [--server URL] [--announce] [--autoplay] [--quit-after-frames N]\n"
           "                   [--target-fps N] [--replay FILE] [--colour-scheme light|dark]\n"
           "       zarnel-gems --headless [--data-dir DIR] [--seed N] [--now YYYY-MM-DDTHH:MM:SS]\n"
           "                   [--assets DIR] [--server URL] [--render] [--step SECONDS]\n"
           "                   [--colour-scheme light|dark]\n"
           "                   --script FILE|-\n"
           "       zarnel-gems --bot N [--mode 0..3] [--seed N]\n"
           "       zarnel-gems --verify FILE|-\n";
}

std::string help() {
    return "Zarnel Gems: line up five or more gems of one colour.\n\n" + usage() +
           "\n"
           "Options:\n"
           "  --window WxH         open the window at this size (it still fits the display);\n"
           "                       otherwise it opens where and as large as it was left\n"
           "  --data-dir DIR       keep progress, settings, the log and screenshots in DIR\n"
           "                       (default $XDG_DATA_HOME/zarnel-gems or\n"
           "                       ~/.local/share/zarnel-gems)\n"
           "  --assets DIR         read the text table, sounds and fonts from DIR\n"
           "  --seed N             seed the random source (the same seed deals the same gems)\n"
           "  --fps                show the frame-rate readout from the start\n"
           "  --server URL         the leaderboard service (http or https) for this run; else\n"
           "                       the preference serverUrl; without one the leaderboard shows\n"
           "                       this device's games only\n"
           "  --announce           print what changes on screen, one line each, on standard\n"
           "                       output (for desktop screen-reader bridges)\n"
           "  --headless           run without a window, driven by a scenario script\n"
           "  --script FILE|-      the scenario script (- for standard input); with --headless\n"
           "  --now TIME           with --headless: stop the clock at YYYY-MM-DDTHH:MM:SS, so\n"
           "                       the dates the game writes are the same on every run\n"
           "  --render             with --headless: draw every frame (normally only screenshots)\n"
           "  --step SECONDS       with --headless: the fixed time step of a frame (default 1/60)\n"
           "  --colour-scheme light|dark  the system's colour scheme, which the theme follows\n"
           "                       until the player chooses day or night (default: the\n"
           "                       desktop's GTK style; dark headless)\n"
           "  --autoplay           let a player play random moves in the window (measurements)\n"
           "  --bot N              let a greedy bot play N games on the rules alone and print\n"
           "                       its figures\n"
           "  --mode 0..3          the bot's mode: kid, relax, normal, hard (default 2)\n"
           "  --replay FILE        watch the game log in FILE played back on the board, with\n"
           "                       pause, step and faster (the running game waits meanwhile)\n"
           "  --verify FILE|-      replay one game log on the rules and print one JSON line:\n"
           "                       its score, moves, undos and board, or why it is refused\n"
           "                       (exit status 1); - reads standard input\n"
           "  --quit-after-frames N  leave after N frames (start-up measurements)\n"
           "  --target-fps N       hold the frame rate at N whatever the game asks "
           "(measurements)\n"
           "  --version            print the version and leave\n"
           "  -h, --help           print this help and leave\n"
           "\n"
           "Keys:\n"
           "  Escape               close the topmost panel, let go of a picked gem, or open the\n"
           "                       menu while playing\n"
           "  Enter                answer Yes or OK in a dialog, confirm the name\n"
           "  Ctrl+Z               undo the last move\n"
           "  Ctrl+A               select the whole name while typing it\n"
           "  F3                   show or hide the frame-rate readout\n"
           "  F12                  save a screenshot into the data folder\n"
           "  Arrow keys           move the cell cursor over the board\n"
           "  Space, Enter         pick the gem under the cursor, or place the picked one\n"
           "  Tab                  move through the buttons of an open panel\n"
           "\n"
           "The mouse and touch both play: press a gem, then a free cell.\n";
}

// Options may come in any order, and a repeated one overwrites the earlier value: "--seed 1 --seed
// 2" leaves 2. Fields are written as the arguments are read, so after an error o may be partly
// filled and should not be used.
std::string parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it again as an option. At the end of the line it returns false and leaves v
        // unchanged. The value is passed on as it stands, which lets "-" through for standard
        // input.
        auto next = [&](std::string& v) -> bool {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        // Fresh for each argument, so it is still empty when next finds no value.
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!next(o.script)) return "--script needs a file or -";
        } else if (a == "--data-dir") {
            if (!next(o.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--assets") {
            if (!next(o.assetsDir)) return "--assets needs a folder";
        } else if (a == "--server") {
            // rfind with position 0 can only match at the very start, so it serves as a "starts
            // with" test and does not search the rest of the string.
            if (!next(o.server) ||
                (o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0))
                return "--server needs an http:// or https:// address";
        } else if (a == "--seed") {
            // Digits only, within 64 bits (no exceptions: the web build has none).
            errno = 0;
            char* end = nullptr;
            // The first character must be a digit because strtoull itself accepts leading blanks
            // and a sign, and would turn "-1" into the largest 64-bit number.
            if (!next(v) || v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])))
                return "--seed needs a number";
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull reports overflow only through errno, which it does not clear on success,
            // hence the reset above. The end pointer catches trailing text: "12x" stops at the x
            // and is refused.
            if (errno == ERANGE || !end || *end != '\0') return "--seed needs a number";
            o.seed = seed;
        } else if (a == "--now") {
            engine::LocalDateTime t;
            // Receives any character after the seconds. "2026-03-14T15:09:26" fills six fields and
            // passes; with a "Z" added it fills seven, and the test for exactly six refuses it.
            char tail = 0;
            if (!next(v) ||
                std::sscanf(v.c_str(), "%d-%d-%dT%d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour,
                            &t.minute, &t.second, &tail) != 6 ||
                t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
                t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
                return "--now needs a local time such as 2026-03-14T15:09:26";
            // Stored only once all the fields have passed, so a refused time never reaches o.
            o.now = t;
        } else if (a == "--window") {
            // Both numbers must be read and be at least 100: "540x960" passes, "540" fills only
            // one field and "80x960" is too narrow.
            if (!next(v) || std::sscanf(v.c_str(), "%dx%d", &o.windowW, &o.windowH) != 2 ||
                o.windowW < 100 || o.windowH < 100)
                return "--window needs WxH, for example 540x960";
            // Tells a size asked for on the command line from the default one; runDesktop passes
            // it to the window along with the remembered position.
            o.windowGiven = true;
        } else if (a == "--fps") {
            o.showFps = true;
        } else if (a == "--announce") {
            o.announce = true;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--colour-scheme") {
            if (!next(v) || (v != "light" && v != "dark"))
                return "--colour-scheme needs light or dark";
            o.colourScheme = v;
        } else if (a == "--step") {
            // Stays null when no value follows, and the test below checks that before it looks at
            // the character end points to.
            char* end = nullptr;
            if (next(v)) o.step = std::strtod(v.c_str(), &end);
            // The range is written as a negated "inside" test so that NaN, which strtod accepts as
            // text, is refused too: each comparison with NaN is false. The empty check is needed
            // because an empty value leaves end at the terminating zero, just as a complete number
            // does.
            if (v.empty() || !end || *end != '\0' || !(o.step >= 0.001 && o.step <= 0.25))
                return "--step needs seconds between 0.001 and 0.25";
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--quit-after-frames") {
            if (!next(v)) return "--quit-after-frames needs a number";
            o.quitAfterFrames = std::atoi(v.c_str());
        } else if (a == "--target-fps") {
            // atoi gives 0 for text that does not begin with a number, so "abc", "0" and "-5" are
            // all refused by the one comparison.
            if (!next(v) || std::atoi(v.c_str()) <= 0) return "--target-fps needs a number";
            o.forceFps = std::atoi(v.c_str());
        } else if (a == "--bot") {
            if (!next(v) || std::atoi(v.c_str()) <= 0) return "--bot needs a number of games";
            o.botGames = std::atoi(v.c_str());
        } else if (a == "--mode") {
            if (!next(v) || v.size() != 1 || v[0] < '0' || v[0] > '3')
                return "--mode needs a mode 0..3";
            // The value is known to be a single character from '0' to '3', so subtracting '0'
            // gives the number: '2' becomes 2.
            o.botMode = v[0] - '0';
        } else if (a == "--replay") {
            // An empty name is refused here because runDesktop takes an empty replay to mean that
            // the option was not given.
            if (!next(o.replay) || o.replay.empty()) return "--replay needs a game log file";
        } else if (a == "--verify") {
            if (!next(o.verify) || o.verify.empty()) return "--verify needs a file or -";
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag and parsing goes on, so an unknown argument after --help is still
            // reported as an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            return "unknown argument: " + a;
        }
    }
    // Checked after the loop, because --script may come before or after --headless.
    if (o.headless && o.script.empty()) return "--headless needs --script FILE|-";
    return "";
}

// A folder given by the caller is returned without looking inside it. Otherwise the folder beside
// the executable is tried first, then the installed one.
std::string findAssets(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    // Passing an error_code makes the filesystem calls below report failure through it instead of
    // throwing.
    std::error_code ec;
    // On Linux this link names the running executable, whatever the current folder is and however
    // the game was started. If it cannot be read, argv0 is used, taken relative to the current
    // folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path beside = exe.parent_path() / "assets";
    // The build tree keeps them beside the executable; an installed game under
    // PREFIX/share/zarnel-gems, the executable being PREFIX/bin/zarnel-gems.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "zarnel-gems";
    // A folder counts only if it holds the text table. For /usr/bin/zarnel-gems the candidates are
    // /usr/bin/assets and then /usr/share/zarnel-gems.
    for (const fs::path& dir : {beside, installed})
        if (fs::is_regular_file(dir / "GameText.tsv", ec)) return dir.string();
    // With no table in either place the first candidate is still returned, so the result is a path
    // but no proof that the assets exist.
    return beside.string();
}

}  // namespace app

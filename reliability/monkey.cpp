// Random pointer and key events over every screen of the real game (the
// scenario runner, commands through a pipe), with the board's invariants
// checked after every turn-sized burst of events:
//   - 81 cells, full-size codes 0..7 or 100, small-gem codes 0..7;
//   - at most three small gems;
//   - the score never negative, and it moves only as the rules let it: up by
//     what lines give (at least five gems) or to a score the game had before
//     (a loaded slot), down only to 0 (a new game) or to a score the game had
//     before (an undo, a loaded slot);
//   - the game never exits early, and prints no sanitizer report.
//
// monkey --game EXE --assets DIR [--events N] [--workers W] [--seed S]
// Prints one line of figures; exits 1 on any violation.
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reliability/Child.h"
#include "reliability/GameState.h"
#include "reliability/SanitizerReport.h"
#include "reliability/Workers.h"

namespace {

namespace fs = std::filesystem;
using reliability::GameState;

struct Settings : reliability::Options {
    long events = 100000;
    int eventsPerRun = 20000;  // a fresh process now and then: starts and resumes get tested too
};

struct Figures {
    std::atomic<long> events{0}, checks{0}, violations{0}, runs{0};
};

std::mutex g_screensLock;
std::set<std::string> g_screens;
constexpr const char* PROGRAM = "monkey";

void report(const std::string& what) {
    reliability::report(PROGRAM, what);
}

constexpr int kWidth = 270, kHeight = 480;

class Worker : reliability::WorkerBase<Settings, Figures> {
public:
    Worker(const Settings& s, Figures& f, int id) : WorkerBase(PROGRAM, s, f, id, 104729) {}

    void run() {
        while (figures_.events.load() < settings_.events) oneRun();
    }

private:
    void violation(const std::string& what) {
        figures_.violations++;
        report(what + " (data folder " + dir_.string() + ")");
    }

    // One random event as a runner command.
    std::string randomEvent() {
        const int x = static_cast<int>(rng_() % kWidth), y = static_cast<int>(rng_() % kHeight);
        const int kind = static_cast<int>(rng_() % 100);
        if (kind < 55) return "tap " + std::to_string(x) + " " + std::to_string(y);
        if (kind < 70) return "tap-cell " + std::to_string(rng_() % 81);
        if (kind < 76) return "press " + std::to_string(x) + " " + std::to_string(y);
        if (kind < 82) return "move " + std::to_string(x) + " " + std::to_string(y);
        if (kind < 88) return "release " + std::to_string(x) + " " + std::to_string(y);
        if (kind < 93) {
            static const char* keys[] = {"Escape", "Return", "Backspace", "Ctrl+Z", "a", "Tab"};
            return std::string("key ") + keys[rng_() % 6];
        }
        if (kind < 96) {
            static const char* texts[] = {"Ana", "<size=20000>W", "Zoë", "x", "<b>"};
            return std::string("type ") + texts[rng_() % 5];
        }
        return "wait " + std::to_string(0.1 * static_cast<double>(rng_() % 20));
    }

    void check(const GameState& s) {
        figures_.checks++;
        int smalls = 0;
        for (int i = 0; i < Zarnel::TOTALSLOT; ++i) {
            const int c = s.board[i];
            if (!(c == 0 || c == Zarnel::CELL_RESERVED || Zarnel::isGemType(c)))
                violation("cell " + std::to_string(i) + " holds code " + std::to_string(c));
            if (s.small[i] != 0 && !Zarnel::isGemType(s.small[i]))
                violation("small gem code " + std::to_string(s.small[i]));
            smalls += s.small[i] != 0;
        }
        if (smalls > 3) violation(std::to_string(smalls) + " small gems");
        if (s.score < 0) violation("score " + std::to_string(s.score));
        if (last_) {
            const int before = last_->score;
            if (s.score > before && s.score - before < 5 && !seenScores_.count(s.score))
                violation("score rose by " + std::to_string(s.score - before));
            if (s.score < before && s.score != 0 && !seenScores_.count(s.score))
                violation("score fell from " + std::to_string(before) + " to " +
                          std::to_string(s.score) + ", a score the game never had");
        }
        seenScores_.insert(s.score);
        last_ = s;
    }

    // The panels, dialogs and screens the events have reached.
    void noteScreens(const std::string& line) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) return;
        std::lock_guard<std::mutex> lock(g_screensLock);
        if (j.contains("menu") && j["menu"].contains("active"))
            for (const auto& panel : j["menu"]["active"])
                if (panel.is_string()) g_screens.insert(panel.get<std::string>());
        if (j.contains("leaderboard")) {
            if (j["leaderboard"].value("open", false)) g_screens.insert("leaderboard");
            if (j["leaderboard"].value("namePanel", false)) g_screens.insert("name panel");
        }
        if (j.value("gameOver", 0) > 0) g_screens.insert("game over");
    }

    void oneRun() {
        const std::string errFile = (dir_ / "stderr.log").string();
        fs::remove(errFile);
        figures_.runs++;
        reliability::Child game(gameArgs(), errFile);
        mustHaveStarted(game);
        auto ask = [&](const std::string& command) -> std::optional<std::string> {
            if (!game.send(command)) return std::nullopt;
            return game.readLine(120000);
        };
        ask("size " + std::to_string(kWidth) + " " + std::to_string(kHeight));
        // The first run meets the first-start flow (language, mode chooser); later ones resume.
        if (!ask("start")) {
            violation("the game ended while it started");
            return;
        }
        // Resuming is a load: the score may be anything the store kept.
        last_.reset();
        for (int e = 0; e < settings_.eventsPerRun && figures_.events.load() < settings_.events;
             ++e) {
            const std::string event = randomEvent();
            if (!ask(event)) {
                violation("the game ended at \"" + event + "\"");
                break;
            }
            figures_.events++;
            if (e % 8 == 7) {
                auto line = ask("board");
                if (!line) {
                    violation("the game ended");
                    break;
                }
                if (auto s = reliability::fromBoardLine(*line))
                    check(*s);
                else
                    violation("no board in " + line->substr(0, 200));
                noteScreens(*line);
            }
        }
        game.endScript();
        game.drain();
        const int status = game.wait();
        // Random commands include invalid ones on purpose (a key the runner does not know):
        // the runner then exits 1 after a clean quit; anything else is a failure.
        if (status != 0 && status != 1)
            violation("the game exited with status " + std::to_string(status));
        std::stringstream err;
        err << std::ifstream(errFile).rdbuf();
        for (const std::string& line : reliability::sanitizerLines(err.str()))
            violation("sanitizer: " + line);
    }

    std::optional<reliability::GameState> last_;
    std::set<int> seenScores_{0};
};

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (s.take(a, v)) continue;
        if (a == "--events") s.events = std::atol(v.c_str());
        if (a == "--events-per-run") s.eventsPerRun = std::max(100, std::atoi(v.c_str()));
    }
    if (s.game.empty() || s.assets.empty()) {
        std::fprintf(
            stderr,
            "usage: monkey --game EXE --assets DIR [--events N] [--workers W] [--seed S]\n");
        return 2;
    }
    Figures f;
    const double seconds =
        reliability::runWorkers(s.workers, [&](int w) { Worker(s, f, w).run(); });
    std::string screens;
    for (const auto& name : g_screens) screens += (screens.empty() ? "" : ", ") + name;
    std::printf(
        "monkey: %ld events, %ld board checks, %ld violations (%ld runs, %.0f s, %d "
        "workers; screens reached: %s)\n",
        f.events.load(), f.checks.load(), f.violations.load(), f.runs.load(), seconds, s.workers,
        screens.c_str());
    return f.violations ? 1 : 0;
}

// Kills the game with SIGKILL at random moments of play and checks what the
// disk kept. Each worker plays in a data folder of its own: it starts the
// game (the scenario runner, commands through a pipe), resumes the stored
// game, makes moves (each one stored by the game before its `board` answer
// comes back, which acknowledges it), and kills the process at a random
// moment, sometimes while it starts. After every kill:
//   - the store opens and passes PRAGMA integrity_check;
//   - its running game parses (a torn record would not);
//   - the game stored, and the game the next start resumes, is the last
//     acknowledged one or the turn that was under way when the kill came.
//
// kill_harness --game EXE --assets DIR [--kills N] [--workers W] [--seed S]
// Prints one line of figures; exits 1 on any lost, torn or failed store.
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "reliability/Child.h"
#include "reliability/GameState.h"
#include "reliability/Workers.h"

namespace {

namespace fs = std::filesystem;
using reliability::GameState;
using reliability::Move;

struct Settings : reliability::Options {
    int kills = 1000;
};

struct Figures {
    std::atomic<int> kills{0}, acknowledged{0}, lost{0}, torn{0}, integrity{0}, stuck{0};
    // Kills that came after a save had reached the disk but before its answer.
    std::atomic<int> savedUnanswered{0};
};

constexpr const char* PROGRAM = "kill_harness";

void report(const std::string& what) {
    reliability::report(PROGRAM, what);
}

// The store as a fresh process finds it: integrity, and the running game if any.
struct StoreCheck {
    bool opened = false, intact = false, torn = false;
    std::optional<GameState> game;
};

StoreCheck checkStore(const fs::path& dir) {
    StoreCheck out;
    const fs::path file = dir / "prefs.sqlite";
    if (!fs::exists(file)) {
        out.opened = out.intact = true;
        return out;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    out.opened = true;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out.intact = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'slot0'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        auto record = Zarnel::readSaveRecord(text ? reinterpret_cast<const char*>(text) : "");
        if (record)
            out.game = reliability::fromRecord(*record);
        else
            out.torn = true;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class Worker : reliability::WorkerBase<Settings, Figures> {
public:
    Worker(const Settings& s, Figures& f, int id) : WorkerBase(PROGRAM, s, f, id, 7919) {}

    void run() {
        while (figures_.kills.load() < settings_.kills) cycle();
    }

private:
    // What the disk may hold: the last acknowledged game, or the turn under way after it.
    bool acceptable(const GameState& found) const {
        if (!acked_) return true;
        if (found == *acked_) return true;
        // A new game under way may have been stored: a fresh board of the hard mode.
        if (newGameInFlight_) return found.score == 0 && found.mode == 3;
        return inFlight_ && reliability::isTurnOf(*acked_, *inFlight_, found);
    }

    void cycle() {
        const std::string errFile = (dir_ / "stderr.log").string();
        reliability::Child game(gameArgs(), errFile);
        mustHaveStarted(game);
        game.send("size 270 480");
        if (first_) {
            for (const char* line : {"pref-int isNewVersion 1", "pref-string Lang English",
                                     "pref-int uVarrHandsome 1"})
                game.send(line);
        }
        game.send("start");
        // Sometimes the kill comes while the game starts.
        if (rng_() % 8 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(rng_() % 300));
            killAndCheck(game);
            return;
        }
        game.send("board");
        std::optional<GameState> resumed;
        while (auto line = game.readLine(60000)) {
            if ((resumed = reliability::fromBoardLine(*line))) break;
        }
        if (!resumed) {
            report("the game gave no board after its start");
            figures_.stuck++;
            killAndCheck(game);
            return;
        }
        first_ = false;
        if (!acceptable(*resumed)) {
            figures_.lost++;
            report("resumed " + resumed->describe() + "\n  acknowledged " + acked_->describe());
        }
        acked_ = resumed;
        inFlight_.reset();
        newGameInFlight_ = false;

        const int moves = 1 + static_cast<int>(rng_() % 6);
        for (int m = 0; m < moves; ++m) {
            const bool last = m == moves - 1;
            std::optional<Move> move;
            if (!acked_->over) move = reliability::pickMove(*acked_, rng_);
            std::vector<std::string> commands;
            if (!move) {
                // A finished or empty game: a new one (the hard mode unlocks nothing, so no
                // dialog ever covers the board).
                commands = {"new-game 3", "wait 1", "board"};
                newGameInFlight_ = true;
            } else {
                inFlight_ = move;
                char wait[32];
                std::snprintf(wait, sizeof wait, "wait %.2f", 0.1 * move->length + 1.5);
                commands = {"tap-cell " + std::to_string(move->from),
                            "tap-cell " + std::to_string(move->to), wait, "board"};
            }
            const auto sent = std::chrono::steady_clock::now();
            for (const auto& c : commands) game.send(c);
            if (last) {
                // Anywhere in the move, its save and its answer, as long as one takes here.
                const auto span = std::max<long>(1000, moveMicros_ * 6 / 5);
                std::this_thread::sleep_for(std::chrono::microseconds(rng_() % span));
                killAndCheck(game);
                return;
            }
            const bool answered = readAck(game);
            moveMicros_ = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - sent)
                              .count();
            if (!answered) {
                figures_.stuck++;
                report("no answer to a move");
                killAndCheck(game);
                return;
            }
        }
    }

    // Reads up to the next `board` answer; it acknowledges the game it shows.
    bool readAck(reliability::Child& game) {
        while (auto line = game.readLine(60000)) {
            if (auto state = reliability::fromBoardLine(*line)) {
                takeAck(*state);
                return true;
            }
        }
        return false;
    }
    void takeAck(const GameState& state) {
        if (inFlight_ && !(state == *acked_)) figures_.acknowledged++;
        if (!inFlight_) figures_.acknowledged++;
        acked_ = state;
        inFlight_.reset();
        newGameInFlight_ = false;
    }

    void killAndCheck(reliability::Child& game) {
        game.kill();
        // Answers printed before the kill still count as acknowledged.
        for (const auto& line : game.drain())
            if (auto state = reliability::fromBoardLine(line)) takeAck(*state);
        figures_.kills++;
        const StoreCheck check = checkStore(dir_);
        if (!check.opened || !check.intact) {
            figures_.integrity++;
            report("the store in " + dir_.string() + " failed its integrity check");
        }
        if (check.torn) {
            figures_.torn++;
            report("the running game in " + dir_.string() + " does not parse");
        }
        if (check.game && acked_ && !(*check.game == *acked_) && acceptable(*check.game))
            figures_.savedUnanswered++;
        if (check.game && !acceptable(*check.game)) {
            figures_.lost++;
            report("stored " + check.game->describe() + "\n  acknowledged " +
                   (acked_ ? acked_->describe() : "nothing"));
        }
        if (!check.game && acked_ && !acked_->empty()) {
            figures_.lost++;
            report("the stored game is gone");
        }
    }

    bool first_ = true;
    std::optional<GameState> acked_;
    std::optional<Move> inFlight_;
    bool newGameInFlight_ = false;
    long moveMicros_ = 40000;  // how long the last move took from its commands to its answer
};

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (s.take(a, v)) continue;
        if (a == "--kills") s.kills = std::atoi(v.c_str());
    }
    if (s.game.empty() || s.assets.empty()) {
        std::fprintf(stderr,
                     "usage: kill_harness --game EXE --assets DIR [--kills N] [--workers W] "
                     "[--seed S]\n");
        return 2;
    }
    Figures f;
    const double seconds =
        reliability::runWorkers(s.workers, [&](int w) { Worker(s, f, w).run(); });
    std::printf(
        "kill: %d kills, %d acknowledged saves, %d lost, %d torn, %d integrity failures, %d "
        "stuck; %d kills fell between a save and its answer (%.0f s, %d workers)\n",
        f.kills.load(), f.acknowledged.load(), f.lost.load(), f.torn.load(), f.integrity.load(),
        f.stuck.load(), f.savedUnanswered.load(), seconds, s.workers);
    return f.lost || f.torn || f.integrity || f.stuck ? 1 : 0;
}

#pragma once
// What the reliability programs share around their workers: the options they
// all take, a data folder of each worker's own, the game started in it, and
// the workers run side by side on threads.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "reliability/Child.h"

namespace reliability {

// The options every program takes; each adds its own amounts.
struct Options {
    std::string game, assets;
    int workers = 4;
    uint64_t seed = 1;

    // Takes `--name value` when it is one of these options.
    bool take(const std::string& name, const std::string& value) {
        if (name == "--game")
            game = value;
        else if (name == "--assets")
            assets = value;
        else if (name == "--workers")
            workers = std::max(1, std::atoi(value.c_str()));
        else if (name == "--seed")
            seed = std::strtoull(value.c_str(), nullptr, 10);
        else
            return false;
        return true;
    }
};

// One line on stderr, prefixed with the program's name; workers report at
// the same time, so the lines are written one at a time.
inline void report(const char* program, const std::string& what) {
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
}

// A data folder for one worker under the temporary folder, named after the
// program, the process and the worker: empty at the start, removed at the end.
class WorkerFolder {
public:
    WorkerFolder(const std::string& program, int worker)
        : path_(std::filesystem::temp_directory_path() /
                ("zg-" + program + "-" + std::to_string(getpid()) + "-" + std::to_string(worker))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~WorkerFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WorkerFolder(const WorkerFolder&) = delete;
    WorkerFolder& operator=(const WorkerFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs `work(w)` for every worker w on a thread of its own and waits for all;
// returns the seconds they took.
template <class Work>
double runWorkers(int count, Work work) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int w = 0; w < count; ++w) threads.emplace_back([&work, w] { work(w); });
    for (auto& t : threads) t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What every worker of a program holds: the settings and figures the workers
// share, a random stream and a data folder of its own; and the game started
// in that folder (the scenario runner, its errors written to a file).
template <class Settings, class Figures>
class WorkerBase {
protected:
    // `seedStep` keeps the programs' streams apart for the same --seed.
    WorkerBase(const char* program, const Settings& s, Figures& f, int id, uint64_t seedStep)
        : program_(program),
          settings_(s),
          figures_(f),
          rng_(static_cast<uint32_t>(s.seed * seedStep + id)),
          folder_(program, id),
          dir_(folder_.path()) {}

    // The runner's command line for this worker's folder, seeded from its stream.
    std::vector<std::string> gameArgs() {
        return runnerArgs(settings_.game, settings_.assets, dir_.string(), rng_());
    }
    // A game that cannot even start ends the program: nothing could be measured.
    void mustHaveStarted(const Child& game) const {
        if (game.started()) return;
        report(program_, "the game could not be started");
        std::exit(2);
    }

    const char* program_;
    const Settings& settings_;
    Figures& figures_;
    std::mt19937 rng_;
    WorkerFolder folder_;
    const std::filesystem::path dir_;
};

}  // namespace reliability

#pragma once
// The real game headless, driven one command at a time: for flows whose next
// command depends on what the game answered (a game played to its end by
// keys, say). The game reads the commands from a pipe and answers each with
// one JSON line; its standard error goes to a file in the data folder, so a
// long game's log never blocks it. Closing the session ends the script (a
// clean quit) and judges the run as run() does: the exit status and no
// sanitizer report.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunnerHarness.h"
#include "reliability/Child.h"

namespace scenario {

class Session {
public:
    explicit Session(const std::string& dataDir, int seed = 1, Screen screen = {270, 480})
        : errFile_((std::filesystem::path(dataDir) / "stderr.txt").string()),
          game_(reliability::runnerArgs(ZG_GAME_EXE, ZG_ASSETS_DIR, dataDir,
                                        static_cast<uint64_t>(seed)),
                errFile_) {
        // A game that went away makes a write fail instead of ending the test.
        signal(SIGPIPE, SIG_IGN);
        if (!game_.started()) {
            ADD_FAILURE() << "could not start the game";
            return;
        }
        send("size " + std::to_string(screen.width) + " " + std::to_string(screen.height));
    }
    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One command and its answer (null when the game answered nothing).
    nlohmann::json send(const std::string& command) {
        if (!game_.send(command)) return nullptr;
        const auto answer = game_.readLine(kAnswerMs);
        if (!answer) return nullptr;
        try {
            return nlohmann::json::parse(*answer);
        } catch (...) {
            return {{"unparsed", *answer}};
        }
    }

    // Ends the script and judges the run; returns the exit status.
    int close(int expectedStatus = 0) {
        if (!game_.started()) return status_;
        game_.endScript();
        game_.drain();
        status_ = game_.wait();
        std::stringstream err;
        err << std::ifstream(errFile_).rdbuf();
        auto reports = sanitizerLines(err.str());
        if (!reports.empty())
            ADD_FAILURE() << "the game printed a sanitizer report (first line: " << reports.front()
                          << ")\n--- stderr ---\n"
                          << err.str();
        if (status_ != expectedStatus)
            ADD_FAILURE() << "the game exited with status " << status_ << ", expected "
                          << expectedStatus << "\n--- stderr ---\n"
                          << detail::tail(err.str(), 40);
        return status_;
    }

private:
    // Longer than any one command takes, even in a sanitizer build.
    static constexpr int kAnswerMs = 120000;

    std::string errFile_;
    reliability::Child game_;
    int status_ = -1;
};

}  // namespace scenario

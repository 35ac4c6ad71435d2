#pragma once
// The real game headless, driven one command at a time: for flows whose next
// command depends on what the game answered (a game played to its end by
// keys, say). The game reads the commands from a pipe and answers each with
// one JSON line; its standard error goes to a file in the data folder, so a
// long game's log never blocks it. Closing the session ends the script (a
// clean quit) and judges the run as run() does: the exit status and no
// sanitizer report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace scenario {

class Session {
public:
    explicit Session(const std::string& dataDir, int seed = 1, Screen screen = {270, 480})
        : errFile_(std::filesystem::path(dataDir) / "stderr.txt") {
        // A game that went away makes a write fail instead of ending the test.
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes for the game";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::vector<std::string> argv = {
            ZG_GAME_EXE,          "--headless", "--data-dir",  dataDir,    "--seed",
            std::to_string(seed), "--assets",   ZG_ASSETS_DIR, "--script", "-"};
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
        if (rc != 0) {
            ADD_FAILURE() << "could not start the game";
            pid_ = -1;
            return;
        }
        send("size " + std::to_string(screen.width) + " " + std::to_string(screen.height));
    }
    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One command and its answer (null when the game answered nothing).
    nlohmann::json send(const std::string& command) {
        const std::string line = command + "\n";
        if (toGame_ < 0 || write(toGame_, line.data(), line.size()) != ssize_t(line.size()))
            return nullptr;
        std::string answer;
        if (!readLine(answer)) return nullptr;
        try {
            return nlohmann::json::parse(answer);
        } catch (...) {
            return {{"unparsed", answer}};
        }
    }

    // Ends the script and judges the run; returns the exit status.
    int close(int expectedStatus = 0) {
        if (pid_ < 0) return status_;
        ::close(toGame_);
        toGame_ = -1;
        std::string rest;
        while (readLine(rest)) {
        }
        ::close(fromGame_);
        fromGame_ = -1;
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        std::ifstream f(errFile_);
        std::stringstream err;
        err << f.rdbuf();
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
    bool readLine(std::string& line) {
        line.clear();
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            char buf[65536];
            const ssize_t n = read(fromGame_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(buf, size_t(n));
        }
    }

    std::filesystem::path errFile_;
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    int status_ = -1;
    std::string buffer_;
};

}  // namespace scenario

#pragma once
// Runs the real game headless with a script and collects its JSON lines.
//
// Every run is judged here, so that no test can forget it: the game must exit
// with the status the test expects (0 unless it says otherwise) and its stderr
// must hold no sanitizer report. Either one fails the calling test, with the
// game's stderr in the message. Tests whose scripts make errors on purpose say
// so with RunOptions::exitStatus.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "reliability/SanitizerReport.h"

extern char** environ;

namespace scenario {

struct Result {
    std::vector<nlohmann::json> lines;
    int status = -1;  // exit status, or 128 + the signal that ended the game
    std::string raw;  // standard output
    std::string err;  // standard error: log lines, and sanitizer reports if any
    // The first line that has the member, or null.
    nlohmann::json first(const std::string& member) const {
        for (auto& l : lines)
            if (l.contains(member)) return l;
        return nullptr;
    }
    std::vector<nlohmann::json> all(const std::string& member) const {
        std::vector<nlohmann::json> out;
        for (auto& l : lines)
            if (l.contains(member)) out.push_back(l);
        return out;
    }
    bool anyError() const { return first("error") != nullptr; }
};

struct Screen {
    int width, height;
};

struct RunOptions {
    int seed = 1;
    // 1 when the script makes errors on purpose (the runner then exits with 1).
    int exitStatus = 0;
    // Screen pixels, set before the script runs. Screenshots are drawn in
    // software, so a small screen of the same 9:16 shape keeps runs fast;
    // tests that look at pixels or at the runner's own default (1080 x 1920)
    // pass std::nullopt. A `size` command in the script overrides it.
    std::optional<Screen> screen = Screen{270, 480};
    std::vector<std::string> args = {};  // more command-line arguments
    // Where the script file is written: the data folder unless that one cannot
    // take it (a full or read-only data folder).
    std::string scriptFolder = {};
};

using reliability::sanitizerLines;

// A fresh data folder per test, removed at the end.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("zg-test-" + std::to_string(rd()) + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

namespace detail {

// Starts argv with stdout and stderr on pipes, reads both to the end and
// waits. Returns the exit status, or 128 + signal, or -1 if it did not start.
inline int spawnAndCollect(const std::vector<std::string>& argv, std::string& out,
                           std::string& err) {
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return -1;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]), close(outPipe[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]), close(errPipe[1]);
    if (rc != 0) {
        close(outPipe[0]), close(errPipe[0]);
        err = "could not start " + argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return -1;
}

inline std::string tail(const std::string& text, size_t lines) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines; ++n) {
        if (at == 0) return text;
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
    }
    return text.substr(at + 1);
}

}  // namespace detail

inline Result run(const std::string& dataDir, std::string script, const RunOptions& opt = {}) {
    if (opt.screen)
        script = "size " + std::to_string(opt.screen->width) + " " +
                 std::to_string(opt.screen->height) + "\n" + script;
    std::filesystem::path file =
        std::filesystem::path(opt.scriptFolder.empty() ? dataDir : opt.scriptFolder) / "script.zgs";
    {
        std::ofstream f(file);
        f << script;
    }
    std::vector<std::string> argv = {ZG_GAME_EXE, "--headless", "--data-dir",
                                     dataDir,     "--seed",     std::to_string(opt.seed),
                                     "--assets",  ZG_ASSETS_DIR};
    argv.insert(argv.end(), opt.args.begin(), opt.args.end());
    argv.insert(argv.end(), {"--script", file.string()});

    Result r;
    r.status = detail::spawnAndCollect(argv, r.raw, r.err);
    std::istringstream in(r.raw);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            r.lines.push_back(nlohmann::json::parse(line));
        } catch (...) {
            r.lines.push_back({{"unparsed", line}});
        }
    }
    // The answer to the harness's own size command is not the test's.
    if (opt.screen && !r.lines.empty() && r.lines.front().contains("size"))
        r.lines.erase(r.lines.begin());

    auto reports = sanitizerLines(r.err);
    if (!reports.empty())
        ADD_FAILURE() << "the game printed a sanitizer report (first line: " << reports.front()
                      << ")\n--- stderr ---\n"
                      << r.err;
    if (r.status != opt.exitStatus)
        ADD_FAILURE() << "the game exited with status " << r.status << ", expected "
                      << opt.exitStatus << "\n--- stdout ---\n"
                      << detail::tail(r.raw, 20) << "--- stderr ---\n"
                      << detail::tail(r.err, 40);
    return r;
}

}  // namespace scenario

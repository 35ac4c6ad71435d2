#pragma once
// The game as a child process for the reliability programs: the scenario
// runner reading its script from a pipe, answering one JSON line a command on
// another, its stderr in a file. The parent writes commands, reads answers,
// and may kill it at any moment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace reliability {

class Child {
public:
    // Starts `argv`; its stderr goes to `errFile` (appended).
    Child(const std::vector<std::string>& argv, const std::string& errFile) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Child() {
        kill();
        if (toChild_ >= 0) ::close(toChild_);
        if (fromChild_ >= 0) ::close(fromChild_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    // Sends one line (a newline is added). False once the child is gone.
    bool send(const std::string& line) {
        const std::string text = line + "\n";
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(toChild_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // Closes the script: the runner quits cleanly at its end.
    void endScript() {
        if (toChild_ >= 0) ::close(toChild_);
        toChild_ = -1;
    }

    // The next answer line, or nothing when the child ended or `timeoutMs` passed.
    std::optional<std::string> readLine(int timeoutMs) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 || fromChild_ < 0) return std::nullopt;
            pollfd p{fromChild_, POLLIN, 0};
            const int r = ::poll(&p, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return std::nullopt;
            char chunk[65536];
            const ssize_t n = ::read(fromChild_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(fromChild_);
                fromChild_ = -1;
                continue;
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // SIGKILL now; waits for the end. Lines it printed before stay readable.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        wait();
    }
    // Waits for the child to end: its exit status, or 128 + the signal.
    int wait() {
        if (pid_ <= 0) return status_;
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
        return status_;
    }
    // Whatever it printed before it ended, line by line.
    std::vector<std::string> drain() {
        std::vector<std::string> lines;
        while (auto line = readLine(2000)) lines.push_back(*line);
        return lines;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

// The runner's command line for a data folder.
inline std::vector<std::string> runnerArgs(const std::string& game, const std::string& assets,
                                           const std::string& dataDir, uint64_t seed) {
    return {game,       "--headless", "--data-dir", dataDir, "--seed", std::to_string(seed),
            "--assets", assets,       "--script",   "-"};
}

}  // namespace reliability

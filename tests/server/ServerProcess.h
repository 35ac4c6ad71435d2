#pragma once
// A real zarnel-gems-server for a test: started on a free port of 127.0.0.1
// with its store given, its log in a file, stopped with SIGTERM (or killed
// with SIGKILL) by the test. And a temporary PostgreSQL cluster of the test's
// own, started with Debian's initdb and pg_ctl as the postgres user.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace server::testing {

// "P" and a number, built by appending: GCC 12 sees a false overlap (-Wrestrict) in
// "P" + std::to_string(n) when it is inlined into a test's body in a Release build.
inline std::string playerName(int n) {
    std::string name = "P";
    name += std::to_string(n);
    return name;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder under the temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zg-" + name + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a program to its end; its exit status, or -1.
inline int runProgram(const std::vector<std::string>& argv,
                      const std::string& output = "/dev/null") {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (freopen(output.c_str(), "a", stdout) && freopen(output.c_str(), "a", stderr))
            execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A port of 127.0.0.1 that was free a moment ago.
inline int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

class ServerProcess {
public:
    // Starts the service with `args` (say {"--db", url}) and waits until it listens.
    ServerProcess(const std::filesystem::path& folder, std::vector<std::string> args)
        : log_(folder / ("server-" + std::to_string(++count()) + ".log")) {
        std::vector<std::string> argv = {ZG_SERVER_EXE, "--port", "0"};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> a;
            for (auto& s : argv) a.push_back(s.data());
            a.push_back(nullptr);
            if (freopen(log_.c_str(), "w", stdout) && freopen(log_.c_str(), "a", stderr))
                execv(a[0], a.data());
            _exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        while (std::chrono::steady_clock::now() < until) {
            std::smatch m;
            const std::string text = readFile(log_);
            if (std::regex_search(text, m, listening)) {
                port_ = std::stoi(m[1]);
                return;
            }
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;

    bool running() const { return port_ > 0 && pid_ > 0; }
    int port() const { return port_; }
    std::string log() const { return readFile(log_); }
    // Waits up to ten seconds for `text` in the log (a request's line follows its answer).
    bool logShows(const std::string& text) const {
        for (int i = 0; i < 500; ++i) {
            if (log().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(30, 0);
        return c;
    }

    // SIGTERM and wait; the exit status, -1 when it did not exit on its own.
    int stop() { return end(SIGTERM); }
    void kill9() { end(SIGKILL); }

private:
    static int& count() {
        static int n = 0;
        return n;
    }
    int end(int signal) {
        if (pid_ <= 0) return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        ::kill(pid_, signal);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    std::filesystem::path log_;
    pid_t pid_ = -1;
    int port_ = -1;
    int status_ = 0;
};

// A PostgreSQL cluster in a temporary folder on a free port of 127.0.0.1,
// owned by the postgres user when the test runs as root (PostgreSQL refuses
// to run as root). `url()` is empty, and `why()` says why, when it could not start.
class PostgresCluster {
public:
    PostgresCluster() {
        const std::filesystem::path root = "/usr/lib/postgresql";
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(root, ec))
            if (std::filesystem::exists(e.path() / "bin/initdb")) bin_ = e.path() / "bin";
        if (bin_.empty()) {
            why_ = "PostgreSQL's initdb is not installed (Debian package postgresql)";
            return;
        }
        installed_ = true;
        std::string pattern = (std::filesystem::temp_directory_path() / "zg-pg-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::vector<std::string> as;
        if (geteuid() == 0) {
            as = {"runuser", "-u", "postgres", "--"};
            if (runProgram({"chown", "postgres:postgres", folder_.string()}) != 0) {
                why_ = "cannot give the cluster's folder to the postgres user";
                return;
            }
        }
        // The programs' own output goes to a file of ours, the server's log to one of its own.
        const std::string data = (folder_ / "data").string(),
                          log = (folder_ / "setup.log").string(),
                          serverLog = (folder_ / "server.log").string();
        auto command = [&](std::vector<std::string> tail) {
            std::vector<std::string> argv = as;
            argv.insert(argv.end(), tail.begin(), tail.end());
            return runProgram(argv, log);
        };
        if (command({(bin_ / "initdb").string(), "-D", data, "-U", "zg", "-A", "trust", "--no-sync",
                     "-E", "UTF8", "--locale", "C"}) != 0) {
            why_ = "initdb failed: " + readFile(log);
            return;
        }
        port_ = freePort();
        const std::string options = "-p " + std::to_string(port_) + " -k " + folder_.string() +
                                    " -c listen_addresses=127.0.0.1 -c max_connections=200";
        if (command({(bin_ / "pg_ctl").string(), "-D", data, "-o", options, "-l", serverLog, "-w",
                     "-t", "60", "start"}) != 0) {
            why_ = "pg_ctl start failed: " + readFile(log) + readFile(serverLog);
            return;
        }
        started_ = true;
        as_ = as;
    }
    ~PostgresCluster() {
        if (started_) {
            std::vector<std::string> argv = as_;
            argv.insert(argv.end(), {(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(),
                                     "-m", "immediate", "-w", "stop"});
            runProgram(argv);
        }
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    std::string url() const {
        return started_ ? "postgresql://zg@127.0.0.1:" + std::to_string(port_) + "/postgres" : "";
    }
    const std::string& why() const { return why_; }
    // PostgreSQL's programs are there: a cluster that did not start is a failure, not a skip.
    bool installed() const { return installed_; }

private:
    std::filesystem::path bin_, folder_;
    std::vector<std::string> as_;
    int port_ = 0;
    bool started_ = false, installed_ = false;
    std::string why_;
};

}  // namespace server::testing

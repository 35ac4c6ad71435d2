#pragma once
// Runs the real game headless with a script and collects its JSON lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {

struct Result {
    std::vector<nlohmann::json> lines;
    int status = -1;
    std::string raw;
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

inline Result run(const std::string& dataDir, const std::string& script, int seed = 1,
                  const std::string& extraArgs = "") {
    std::filesystem::path file = std::filesystem::path(dataDir) / "script.zgs";
    {
        std::ofstream f(file);
        f << script;
    }
    std::string cmd = std::string(ZG_GAME_EXE) + " --headless --data-dir '" + dataDir +
                      "' --seed " + std::to_string(seed) + " --assets '" + ZG_ASSETS_DIR + "' " +
                      extraArgs + " --script '" + file.string() + "' 2>/dev/null";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[65536];
    std::string all;
    while (size_t n = fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.raw = all;
    std::istringstream in(all);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            r.lines.push_back(nlohmann::json::parse(line));
        } catch (...) {
            r.lines.push_back({{"unparsed", line}});
        }
    }
    return r;
}

}  // namespace scenario

#include "engine/util/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/util/AppendFile.h"

namespace engine::log {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool toStderr = true;
    int nextCaptureId = 1;
    std::map<int, Capture> captures;

    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

void writeLine(Level level, std::string_view line) {
    LogState& s = state();
    const char* tag = level == Level::Error  ? "[error] "
                      : level == Level::Info ? "[info] "
                                             : "[detail] ";
    if (s.toStderr && level != Level::Detail) {
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
        // Flushed per line so that the file keeps everything up to a crash.
        std::fflush(s.file);
    }
    // A capture may add or remove captures while it runs, so call a snapshot.
    std::vector<Capture> snapshot;
    snapshot.reserve(s.captures.size());
    for (const auto& [id, capture] : s.captures) snapshot.push_back(capture);
    for (const auto& capture : snapshot) capture(level, line);
}

}  // namespace

void detail(std::string_view line) {
    writeLine(Level::Detail, line);
}

void info(std::string_view line) {
    writeLine(Level::Info, line);
}

void error(std::string_view line) {
    writeLine(Level::Error, line);
}

void setFile(const std::string& path) {
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return;
    // A pipe or a device put at the log's name must neither hold nor feed the game.
    std::string why;
    const int fd = openAppendOnly(path, why);
    if (fd >= 0) s.file = ::fdopen(fd, "a");
    if (!s.file) {
        if (fd >= 0) ::close(fd);
        error("Cannot open the log file " + path + ": " + why);
    }
}

void setStderr(bool enabled) {
    state().toStderr = enabled;
}

int addCapture(Capture capture) {
    LogState& s = state();
    int id = s.nextCaptureId++;
    s.captures.emplace(id, std::move(capture));
    return id;
}

void removeCapture(int id) {
    state().captures.erase(id);
}

}  // namespace engine::log

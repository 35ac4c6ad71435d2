#include "engine/util/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/util/AppendFile.h"

namespace engine::log {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    long cap = 0;
    long size = 0;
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

// Opens the file at s.path for appending. A pipe or a device put at the log's
// name must neither hold nor feed the game: regular files only, never blocking.
void openFile(LogState& s) {
    std::string why;
    const int fd = openAppendOnly(s.path, why);
    if (fd >= 0) s.file = ::fdopen(fd, "a");
    if (!s.file) {
        if (fd >= 0) ::close(fd);
        error("Cannot open the log file " + s.path + ": " + why);
    }
}

// Moves the full file aside to path.1 and starts a new one.
void rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.size = 0;
    openFile(s);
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
        const long bytes = long(std::strlen(tag) + line.size() + 1);
        if (s.cap > 0 && s.size > 0 && s.size + bytes > s.cap) rotate(s);
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
        // Flushed per line so that the file keeps everything up to a crash.
        std::fflush(s.file);
        s.size += long(std::strlen(tag) + line.size() + 1);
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

void setFile(const std::string& path, long maxBytes) {
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    s.cap = maxBytes;
    s.size = 0;
    if (path.empty()) return;
    std::error_code ec;
    const auto existing = std::filesystem::file_size(path, ec);
    if (!ec && maxBytes > 0 && long(existing) > maxBytes) {
        std::filesystem::rename(path, path + ".1", ec);
    } else if (!ec) {
        s.size = long(existing);
    }
    openFile(s);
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

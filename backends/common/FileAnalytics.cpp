#include "backends/common/FileAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/AppendFile.h"
#include "engine/util/Log.h"

namespace engine {

FileAnalytics::FileAnalytics(std::string path) : path_(std::move(path)) {}

FileAnalytics::~FileAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

void FileAnalytics::reportOnce(const std::string& why) {
    if (reported_) return;
    reported_ = true;
    log::error("analytics: " + why + "; events are not stored");
}

bool FileAnalytics::open() {
    if (fd_ >= 0) return true;
    if (refused_) return false;
    std::string why;
    fd_ = openAppendOnly(path_, why);
    if (fd_ < 0) {
        refused_ = true;
        reportOnce("cannot open " + path_ + " (" + why + ")");
        return false;
    }
    return true;
}

void FileAnalytics::send(const AnalyticsEvent& event) {
    if (!open()) return;
    const std::string line = analyticsJson(event) + "\n";
    // A line that cannot be written whole is cut off again, so the file stays one event a line.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reportOnce("cannot write to " + path_ + " (" +
                       std::string(n < 0 ? std::strerror(errno) : "nothing written") + ")");
            if (done > 0 && end >= 0 && ::ftruncate(fd_, end) != 0) {
                // Nothing more can be done about it; the failure is already reported.
            }
            return;
        }
        done += size_t(n);
    }
}

}  // namespace engine

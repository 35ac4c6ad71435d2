#pragma once
// The desktop's analytics sink: one JSON line per event appended to a file
// (analytics.jsonl in the data folder). The file is opened at the first event
// and only if it is a regular file or can be created as one: a symbolic link,
// a pipe or a device at that name is refused, and opening never waits for a
// reader. A file that cannot be opened or written is reported once in the log;
// the game goes on either way.
#include <string>

#include "engine/platform/Analytics.h"

namespace engine {

class FileAnalytics : public AnalyticsSink {
public:
    explicit FileAnalytics(std::string path);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void send(const AnalyticsEvent& event) override;
    const std::string& path() const { return path_; }

private:
    bool open();
    void reportOnce(const std::string& why);

    std::string path_;
    int fd_ = -1;
    bool refused_ = false;   // the file could not be opened; no more tries
    bool reported_ = false;  // a failure has been logged
};

}  // namespace engine

#pragma once
// Opening a file of the data folder for appending (the log, the analytics
// events) so that whatever lies at its name cannot hold or mislead the game:
// only a regular file is accepted (a new one is created 0600), never a pipe,
// a device or a symbolic link, and opening never waits for a reader.
#include <string>

namespace engine {

// A descriptor open for appending, or -1 with the reason in `why`.
int openAppendOnly(const std::string& path, std::string& why);

}  // namespace engine

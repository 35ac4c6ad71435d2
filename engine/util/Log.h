#pragma once
// Log lines at three levels: information and error go to stderr and, once a
// file is set, to the log file in the data folder; details (a line per routine
// happening, useful in a report but noise on a terminal) go to the file only.
// Tests can capture lines of every level to check what was reported.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Detail, Info, Error };

void detail(std::string_view line);
void info(std::string_view line);
void error(std::string_view line);

// Appends every later line to this file (created if missing). Empty path: no file.
// The file is capped at maxBytes: when it would grow past the cap (or is already past it at
// start) it moves aside to path + ".1", replacing the older one, and a new file begins.
inline constexpr long kDefaultLogCap = 1 << 20;
void setFile(const std::string& path, long maxBytes = kDefaultLogCap);
// When false, nothing is written to stderr (the scenario runner keeps stdout clean anyway).
void setStderr(bool enabled);

// A capture sees every line; returns an id for removeCapture.
using Capture = std::function<void(Level, std::string_view)>;
int addCapture(Capture capture);
void removeCapture(int id);

}  // namespace engine::log

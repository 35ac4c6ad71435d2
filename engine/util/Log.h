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
void setFile(const std::string& path);
// When false, nothing is written to stderr (the scenario runner keeps stdout clean anyway).
void setStderr(bool enabled);

// A capture sees every line; returns an id for removeCapture.
using Capture = std::function<void(Level, std::string_view)>;
int addCapture(Capture capture);
void removeCapture(int id);

}  // namespace engine::log

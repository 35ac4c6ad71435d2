#pragma once
// Log lines at two levels, information and error. Every line goes to stderr
// and, once a file is set, to the log file in the data folder. Tests can
// capture lines to check what was reported.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Error };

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

#pragma once
// Runs the real game headless from a script: one command a line, one JSON
// line of output per command. See docs/scenario-runner.md.
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace app {

class ScenarioRunner {
public:
    ScenarioRunner(const Options& options, std::ostream& out);
    ~ScenarioRunner();
    // Runs every line; returns the process's exit status.
    int run(std::istream& in);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app

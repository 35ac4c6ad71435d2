// Scenario-runner commands: any script runs to its end with JSON answers and
// errors, never a crash. Commands that leave the process (quit, crash), write
// files where the script says (screenshot) or take long (wait and frames
// beyond a few seconds) are left out of the input.
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "fuzz/FuzzTarget.h"

namespace {

bool allowed(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd == "quit" || cmd == "crash" || cmd == "screenshot") return false;
    if (cmd == "wait" || cmd == "frames") {
        double amount = 0;
        if (in >> amount) return amount <= (cmd == "wait" ? 2 : 120);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fuzz::scratchFolder(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzz::scratchFolder(true);
    std::istringstream input{std::string(fuzz::text(data, size))};
    std::string script, line;
    while (std::getline(input, line))
        if (allowed(line)) script += line + "\n";
    app::Options options;
    options.headless = true;
    options.script = "-";
    options.dataDir = folder.string();
    options.assetsDir = ZG_ASSETS_DIR;
    options.seed = 1;
    std::ostringstream out;
    std::istringstream in(script);
    app::ScenarioRunner(options, out).run(in);
    return 0;
}

/*
 * Turns off the log's stderr output for fuzz targets and gives them one temporary folder per
 * process, deleted at exit.
 */
#include <stdlib.h>

#include <system_error>

#include "engine/util/Log.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void quietLog() {
    engine::log::setStderr(false);
}

namespace {
std::filesystem::path g_scratch;

void removeScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}
}  // namespace

const std::filesystem::path& scratchFolder(bool empty) {
    namespace fs = std::filesystem;
    if (g_scratch.empty()) {
        // mkdtemp writes the final name over the X's, so it needs a mutable string.
        std::string pattern = (fs::temp_directory_path() / "zg-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        g_scratch = pattern;
        atexit(removeScratch);
    } else if (empty) {
        // The entries go but the folder stays, so its path remains valid.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(g_scratch, ec)) fs::remove_all(e.path(), ec);
    }
    return g_scratch;
}

}  // namespace fuzz

// The WebAssembly scenario runner's services, for node: the store is a JSON
// file in the data folder, nothing is drawn (texts are laid out by the engine
// alone, so every command answers as natively), and there is no window.
#include <iostream>

#include "app/DesktopApp.h"
#include "app/Services.h"
#include "backends/web/JsonPrefStore.h"

namespace app {

std::string defaultDataFolder() {
    return "zarnel-gems-data";
}

std::unique_ptr<engine::PrefStore> openPrefStore(const std::string& dataDir) {
    return engine::openJsonPrefStore(engine::makeFileTextStorage(dataDir + "/prefs.json"));
}

void makeOffscreenOutput(Services&, int, int) {}

// The runner in node has no network: the game keeps to the device's own leaderboard.
std::unique_ptr<engine::HttpClient> makeHttpClient(engine::Platform&) {
    return nullptr;
}

int runDesktop(const Options&) {
    std::cerr << "zarnel-gems: this build has no window; use --headless or the web page\n";
    return 2;
}

}  // namespace app

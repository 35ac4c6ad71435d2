// The WebAssembly scenario runner's services, for node: the store is a JSON
// file in the data folder and there is no window. Nothing is drawn either:
// the commands that read what was drawn answer differently from the native
// runner here (texts: an empty list; pixel and screenshot: an error), since
// the native off-screen renderer and its text (pixman, SDL_ttf) are not built
// for wasm.
#include <iostream>

#include "app/DesktopApp.h"
#include "app/Services.h"
#include "backends/common/JsonPrefStore.h"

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

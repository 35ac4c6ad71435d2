// The WebAssembly scenario runner's services, for node: the store is a JSON
// file in the data folder and there is no window. Text is measured as the
// native runner measures it (backends/common/StbFont), so `texts`, `find` and
// every layout that depends on a text's width answer as natively. The native
// off-screen compositor (pixman) is not built for wasm: frames are painted by
// backends/web/ListPainter instead, so `pixel` and `screenshot` answer with
// the same screen, equal in flat areas and a few levels off along edges and
// in glyphs.
#include <iostream>

#include "app/DesktopApp.h"
#include "app/Services.h"
#include "backends/common/JsonPrefStore.h"
#include "backends/common/StbFont.h"
#include "backends/web/ListPainter.h"

namespace app {

std::string defaultDataFolder() {
    return "zarnel-gems-data";
}

std::unique_ptr<engine::PrefStore> openPrefStore(const std::string& dataDir) {
    return engine::openJsonPrefStore(engine::makeFileTextStorage(dataDir + "/prefs.json"));
}

void makeOffscreenOutput(Services& services, int width, int height) {
    services.renderer = std::make_unique<engine::ListPainter>(width, height);
    services.fonts = std::make_unique<engine::StbFont>(*services.resources);
}

// The runner in node has no network: the game keeps to the device's own leaderboard.
std::unique_ptr<engine::HttpClient> makeHttpClient(engine::Platform&) {
    return nullptr;
}

int runDesktop(const Options&) {
    std::cerr << "zarnel-gems: this build has no window; use --headless or the web page\n";
    return 2;
}

}  // namespace app

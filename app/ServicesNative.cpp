// The native build's services: the SQLite store, SDL's off-screen renderer and
// text for headless runs, and the desktop window's devices.
#include "app/Services.h"

#include "backends/common/SqlitePrefStore.h"
#include "backends/curl/CurlHttpClient.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFont.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/net/RetryingHttpClient.h"

namespace app {

std::string defaultDataFolder() {
    return engine::sdl::defaultDataFolder();
}

std::unique_ptr<engine::PrefStore> openPrefStore(const std::string& dataDir) {
    return engine::openSqlitePrefStore(dataDir);
}

// Needs openStore() to have run, because the font reads through the resource loader made there.
void makeOffscreenOutput(Services& services, int width, int height) {
    services.renderer = engine::sdl::makeOffscreenRenderer(width, height);
    services.fonts = std::make_unique<engine::sdl::SdlFont>(*services.resources);
}

// The retrying client owns the curl client and asks the platform for the time through a plain
// pointer. The platform must therefore outlive it, which is why ~Services drops http first.
std::unique_ptr<engine::HttpClient> makeHttpClient(engine::Platform& platform) {
    engine::Platform* clock = &platform;
    return std::make_unique<engine::RetryingHttpClient>(std::make_unique<engine::CurlHttpClient>(),
                                                        [clock] { return clock->realTime(); });
}

engine::sdl::SdlRenderer& Services::makeDesktop(engine::sdl::SdlWindow& window) {
    auto windowRenderer = engine::sdl::makeWindowRenderer(window.handle());
    // Taken before the move, since the renderer member only has the base type. It stays valid as
    // long as that member is not replaced.
    engine::sdl::SdlRenderer& out = *windowRenderer;
    renderer = std::move(windowRenderer);
    fonts = std::make_unique<engine::sdl::SdlFont>(*resources);
    audio = engine::makeSdlAudioDevice();
    auto desktop = std::make_unique<engine::sdl::SdlPlatform>(dataDir, &window);
    // With no scheme given, the platform is left with its own setting.
    if (!colourScheme.empty()) desktop->setLightScheme(colourScheme == "light");
    platform = std::move(desktop);
    return out;
}

}  // namespace app

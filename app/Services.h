#pragma once
// The services the app chooses and hands to the engine: the platform, the
// store, the output, the fonts, the audio device, the assets and where
// analytics go. This is the one place that picks backends.
#include <memory>
#include <string>

#include "app/Options.h"
#include "backends/common/DataFolder.h"
#include "engine/scene/Engine.h"

namespace engine {
class HeadlessPlatform;
class RecordingAccessibility;
class RecordingAnalytics;
class RecordingAudio;
namespace sdl {
class SdlRenderer;
class SdlWindow;
}  // namespace sdl
}  // namespace engine

namespace app {

struct Services {
    std::string dataDir;
    std::string assetsDir;
    std::string colourScheme;  // --colour-scheme: "light", "dark", or "" for the system's own
    // Held while the game runs: one copy of the game per data folder.
    engine::DataFolderLock folderLock;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FontRasterizer> fonts;
    std::unique_ptr<engine::AudioDevice> audio;
    // analytics.jsonl in the data folder; headless, a bounded recording in front of it.
    std::unique_ptr<engine::AnalyticsSink> analyticsFile;
    std::unique_ptr<engine::RecordingAnalytics> analyticsRecord;
    std::unique_ptr<engine::ImageEncoder> images;
    // The assets folder: the text table, the sounds and the fonts.
    std::unique_ptr<engine::ResourceLoader> resources;
    // The network; null in a build without one.
    std::unique_ptr<engine::HttpClient> http;
    // Headless: the simulated clock, and the audio that records what it was asked to play.
    engine::HeadlessPlatform* headlessPlatform = nullptr;
    engine::RecordingAudio* recordedSounds = nullptr;
    // Screen readers and announcements; headless (and in the page) a recording of them too.
    std::unique_ptr<engine::Accessibility> accessibility;
    engine::RecordingAccessibility* recordedAccess = nullptr;

    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    // Data folder, log file, random seed, the preference store and the assets.
    // False when another copy of the game holds the data folder: nothing was
    // opened or written then, and `refusal` says so in a line for the player.
    bool openStore(const Options& o);
    std::string refusal;
    // Exit status of a game refused because its data folder is in use.
    static constexpr int kFolderInUse = 3;
    // Headless: simulated time, an off-screen output of a fixed size, recording audio, recorded
    // analytics and recorded announcements.
    void makeHeadless(int width, int height);
    // The desktop: the window's renderer (returned), text, the sound device, and the
    // platform that opens links and types into the window.
    engine::sdl::SdlRenderer& makeDesktop(engine::sdl::SdlWindow& window);
    // The HTTP client, once the platform is made (App::boot calls it).
    void makeNetwork();
    engine::EngineServices engineServices() const;
};

// What differs between the native build and the WebAssembly runner, defined
// by ServicesNative.cpp or ServicesWasm.cpp.
// The data folder when none is given.
std::string defaultDataFolder();
// The preference store kept in the data folder.
std::unique_ptr<engine::PrefStore> openPrefStore(const std::string& dataDir);
// The headless game's off-screen output and text; the wasm runner measures text but draws
// nothing.
void makeOffscreenOutput(Services& services, int width, int height);
// The HTTP client, asking again on the platform's clock after a transient failure: libcurl
// natively, fetch in the page (which asks again itself), nothing in the wasm runner.
std::unique_ptr<engine::HttpClient> makeHttpClient(engine::Platform& platform);

}  // namespace app

/*
 * Opens the data folder and builds the services that the engine runs on. openStore() comes first,
 * since the later steps use its folder, resources and analytics file. makeHeadless() then adds the
 * platform, output and recorders, and makeNetwork() needs that platform. engineServices() lends
 * plain pointers to them all, so this object must outlive their users.
 */
#include "app/Services.h"

#include <filesystem>

#include "backends/common/FileAnalytics.h"
#include "backends/common/FileResourceLoader.h"
#include "backends/common/PngWriter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/RecordingAccessibility.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/headless/RecordingAudio.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/online/OnlineService.h"
#include "game/shell/HUDFPS.h"

namespace app {

Services::Services() = default;
Services::~Services() {
    // The engine is gone by now; drop textures before fonts, fonts before the
    // loader they read from, and the store last.
    renderer.reset();
    fonts.reset();
    resources.reset();
    audio.reset();
    http.reset();
    platform.reset();
    // The recording was given a pointer to the file sink, so it goes first.
    analyticsRecord.reset();
    analyticsFile.reset();
    accessibility.reset();
}

bool Services::openStore(const Options& o) {
    dataDir = o.dataDir.empty() ? defaultDataFolder() : o.dataDir;
    assetsDir = o.assetsDir;
    std::string why;
    // Only logged: the lock is still tried, and its result decides whether the game goes on.
    if (!engine::ensurePrivateFolder(dataDir, why))
        engine::log::error("The data folder " + dataDir + " cannot be made: " + why);
    // Taken before the log file and the store are opened, so a refused copy does not touch those
    // of the running game.
    switch (folderLock.acquire(dataDir, why)) {
        case engine::DataFolderLock::Result::Held:
            break;
        case engine::DataFolderLock::Result::InUse:
            refusal = "Another copy of Zarnel Gems is already running on the data folder " +
                      dataDir + "; close it first, or give this one another --data-dir.";
            return false;
        // A folder that cannot be locked does not stop the game; it runs on without that
        // protection.
        case engine::DataFolderLock::Result::Unsupported:
            engine::log::error("The data folder " + dataDir +
                               " cannot be locked against a second copy of the game: " + why);
            break;
    }
    engine::log::setFile((std::filesystem::path(dataDir) / "zarnel-gems.log").string());
    if (o.seed) engine::seedAll(*o.seed);
    if (o.now) engine::setNowOverride(o.now);
    colourScheme = o.colourScheme;
    images = std::make_unique<engine::PngWriter>();
    resources = std::make_unique<engine::FileResourceLoader>(assetsDir);
    Zarnel::HUDFPS::showReadout = o.showFps;
    Zarnel::OnlineService::runUrl = o.server;
    prefs = openPrefStore(dataDir);
    analyticsFile = std::make_unique<engine::FileAnalytics>(
        (std::filesystem::path(dataDir) / "analytics.jsonl").string());
    return true;
}

void Services::makeHeadless(int width, int height) {
    auto simulated = std::make_unique<engine::HeadlessPlatform>(dataDir);
    // The plain pointer is taken before the move, because platform only offers the base class and
    // the runner needs advance() and lightScheme. The two recorders below are handled the same
    // way.
    headlessPlatform = simulated.get();
    simulated->lightScheme = colourScheme == "light";
    platform = std::move(simulated);
    makeOffscreenOutput(*this, width, height);
    auto recording = std::make_unique<engine::RecordingAudio>();
    recordedSounds = recording.get();
    audio = std::move(recording);
    // The file sink is passed along as the one behind the recording.
    analyticsRecord = std::make_unique<engine::RecordingAnalytics>(
        engine::RecordingAnalytics::kDefaultCapacity, analyticsFile.get());
    auto access = std::make_unique<engine::RecordingAccessibility>();
    recordedAccess = access.get();
    accessibility = std::move(access);
}

void Services::makeNetwork() {
    // Does nothing when a client exists already or no platform has been made.
    if (!http && platform) http = makeHttpClient(*platform);
}

engine::EngineServices Services::engineServices() const {
    // The recording takes precedence when there is one, as in a headless run; otherwise events go
    // straight to the file.
    engine::AnalyticsSink* analytics =
        analyticsRecord ? analyticsRecord.get() : analyticsFile.get();
    return {.renderer = renderer.get(),
            .fonts = fonts.get(),
            .audio = audio.get(),
            .prefs = prefs.get(),
            .platform = platform.get(),
            .analytics = analytics,
            .images = images.get(),
            .resources = resources.get(),
            .http = http.get(),
            .accessibility = accessibility.get()};
}

}  // namespace app

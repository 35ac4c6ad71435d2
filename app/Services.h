#pragma once
// The services the app chooses and hands to the engine: the store, the
// output, the fonts and the audio device. This is the one place that picks
// backends.
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/scene/Engine.h"

namespace app {

struct Services {
    std::string dataDir;
    std::string assetsDir;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FontRasterizer> fonts;
    std::unique_ptr<engine::AudioDevice> audio;

    Services();
    ~Services();
    // Data folder, log file, random seed and the preference store.
    void openStore(const Options& o);
    // Off-screen output of a fixed size with recording audio.
    void makeHeadlessOutput(int width, int height);
    engine::EngineServices engineServices(engine::Platform* platform) const;
};

}  // namespace app

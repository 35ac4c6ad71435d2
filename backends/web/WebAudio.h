#pragma once
// Sound on WebAudio: each channel is a buffer source feeding a gain node, a
// clip is decoded once into an AudioBuffer. Browsers start audio only after
// the player's first tap or key; what is played before that stays silent but
// counts as played. Clips arrive after the first frame: until then the page
// lists each clip as an empty file, a clip handed over empty is fetched by
// name by the page (sounds/NAME.wav), and it plays once decoded.
//
// Whether a channel is playing is kept here, from the clip's length and the
// real clock, so the game can ask at any time without waiting on the browser.
// Every start is also recorded (the page's `sounds` command reads them).
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/RecordingAudio.h"
#include "engine/audio/Audio.h"

namespace engine::web {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    ClipId loadClip(const std::string& name, const Bytes& wav) override;
    std::string clipName(ClipId clip) const override;
    std::unique_ptr<AudioChannel> createChannel() override;
    void update(double seconds) override;

    // The starts since the last call, oldest first (at most the last 4096).
    std::vector<PlayedSound> takePlayed();

    struct State;  // shared with the channels, which may outlive the device

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine::web

#pragma once
// An audio device that plays nothing and remembers what it was asked to play.
// Clips are WAV files whose header gives their length; a started channel counts
// as playing until that much time has been advanced with update() (a looping
// one until it is stopped). The headless game and the tests use it to see
// which sounds went to which channel; the desktop game falls back to it when
// no sound device can be opened.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

struct PlayedSound {
    std::string name;  // clip name (file name without extension)
    int channel = -1;  // channel index as created, in creation order
};

class RecordingAudio : public AudioDevice {
public:
    RecordingAudio();
    ~RecordingAudio() override;

    ClipId loadClip(const std::string& path) override;
    std::string clipName(ClipId clip) const override;
    std::unique_ptr<AudioChannel> createChannel() override;
    void update(double seconds) override;

    // The starts since the last call, oldest first.
    std::vector<PlayedSound> takePlayed();

    // Length in seconds of a loaded clip (0 for clip 0 or an unknown id).
    double clipDuration(ClipId clip) const;

    struct State;  // shared with the channels, which may outlive the device

private:
    std::shared_ptr<State> state_;
};

// Length in seconds of a PCM WAV file from its header; negative when the file
// cannot be read or is not a WAV.
double wavDuration(const std::string& path);

}  // namespace engine

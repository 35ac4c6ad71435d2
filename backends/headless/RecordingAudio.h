#pragma once
// An audio device that plays nothing and remembers what it was asked to play.
// Clips are WAV bytes whose header gives their length; a started channel counts
// as playing until that much time has been advanced with update() (a looping
// one until it is stopped). The headless game and the tests use it to see
// which sounds went to which channel.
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

    // A name loaded before gives its clip again.
    ClipId loadClip(const std::string& name, const Bytes& wav) override;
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

// Length in seconds of PCM WAV bytes from their header; negative when they are
// not a WAV (or are cut short before the header says where the data is).
double wavDuration(const Bytes& wav);

}  // namespace engine

#pragma once
// The audio seam. A device decodes clips from WAV bytes (read through the
// resource loader) and makes channels; a channel plays one clip at a time.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/platform/Resources.h"

namespace engine {

using ClipId = int;  // 0 is "no clip"

class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    virtual void setClip(ClipId clip) = 0;
    virtual ClipId clip() const = 0;
    // Starts the clip from its beginning (also when it was playing).
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void unpause() = 0;
    // True while started and neither stopped, paused nor finished.
    virtual bool isPlaying() const = 0;
    virtual void setVolume(float volume) = 0;  // 0..1
    virtual float volume() const = 0;
    virtual void setPitch(float pitch) = 0;
    virtual float pitch() const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool loop() const = 0;
};

// A channel that keeps its own settings: the volume (held to 0..1), the
// pitch and looping, as they were last set. volumeChanged() runs after each
// setVolume, for a channel whose sound follows the volume at once.
class ChannelSettings : public AudioChannel {
public:
    void setVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        volumeChanged();
    }
    float volume() const override { return volume_; }
    void setPitch(float pitch) override { pitch_ = pitch; }
    float pitch() const override { return pitch_; }
    void setLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }

protected:
    virtual void volumeChanged() {}
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Makes a clip called `name` from the bytes of a WAV file; 0 when they are
    // not a WAV the device can play.
    virtual ClipId loadClip(const std::string& name, const Bytes& wav) = 0;
    virtual std::string clipName(ClipId clip) const = 0;
    virtual std::unique_ptr<AudioChannel> createChannel() = 0;
    // Advances playback bookkeeping (channels finishing) by real time.
    virtual void update(double seconds) = 0;
};

}  // namespace engine

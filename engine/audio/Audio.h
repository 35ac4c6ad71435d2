#pragma once
// The audio seam. A device decodes clips from WAV bytes (read through the
// resource loader) and makes channels; a channel plays one clip at a time.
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

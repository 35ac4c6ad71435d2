#pragma once
// The desktop audio device, on SDL_mixer: clips are mixer chunks, channels are
// mixer channels 0, 1, 2, ... in the order they are created. SDL_mixer has no
// pitch, so pitch is only kept.
#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// Opens the sound device (44100 Hz, stereo, ten channels). A machine without a
// sound card gets the same device on SDL's silent "dummy" driver; if even that
// cannot open, a device whose channels keep their settings but play nothing
// and never report playing. Never fails; an
// information line says which one it is.
std::unique_ptr<AudioDevice> makeSdlAudioDevice();

}  // namespace engine

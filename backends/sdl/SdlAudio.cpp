/*
 * Plays WAV clips through SDL_mixer, and still keeps clips and channel settings when no mixer can
 * be opened. The device and its channels share one MixerState: loading appends to its clip tables,
 * and a channel looks its chunk up there at play(). Destroying the device clears the open flag,
 * after which surviving channels make no mixer calls. The factory tries the usual driver, then the
 * silent one, and last builds the device with the mixer closed.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 10;

// What the device and its channels share; channels may outlive the device.
struct MixerState {
    bool open = false;               // the mixer is running
    int allocated = 0;               // mixer channels allocated
    int created = 0;                 // channel objects created
    std::vector<Mix_Chunk*> chunks;  // clip id - 1; null when the mixer is closed
    std::vector<std::string> names;

    // Ids are indices plus one: with two clips loaded, id 2 reads chunks[1], while 0, negative ids
    // and 3 give null.
    Mix_Chunk* chunk(ClipId id) const {
        return id >= 1 && id <= int(chunks.size()) ? chunks[id - 1] : nullptr;
    }
    std::string name(ClipId id) const {
        return id >= 1 && id <= int(names.size()) ? names[id - 1] : "";
    }
};

// Looping takes effect at the next play(): the mixer fixes the loop count at the start.
class SdlChannel : public ChannelSettings {
public:
    SdlChannel(std::shared_ptr<MixerState> state, int index)
        : state_(std::move(state)), index_(index) {}
    ~SdlChannel() override {
        if (state_->open) Mix_HaltChannel(index_);
    }

    void setClip(ClipId clip) override {
        // A new clip replaces the one playing; the same clip changes nothing.
        if (clip != clip_ && state_->open) Mix_HaltChannel(index_);
        clip_ = clip;
    }
    ClipId clip() const override { return clip_; }
    void play() override {
        if (!state_->open) return;
        Mix_Chunk* chunk = state_->chunk(clip_);
        // With no clip to play, the channel falls silent rather than going on with an earlier
        // sound.
        if (!chunk) {
            Mix_HaltChannel(index_);
            return;
        }
        // Set before the start, so the sound begins at this channel's volume even if
        // volumeChanged() has never run.
        Mix_Volume(index_, mixVolume());
        Mix_PlayChannel(index_, chunk, loop_ ? -1 : 0);
    }
    void stop() override {
        if (state_->open) Mix_HaltChannel(index_);
    }
    void pause() override {
        if (state_->open) Mix_Pause(index_);
    }
    void unpause() override {
        if (state_->open) Mix_Resume(index_);
    }
    bool isPlaying() const override {
        // Mix_Playing also counts paused channels, hence the second test.
        return state_->open && Mix_Playing(index_) != 0 && Mix_Paused(index_) == 0;
    }

private:
    void volumeChanged() override {
        if (state_->open) Mix_Volume(index_, mixVolume());
    }
    // Scales to the mixer's units, 128 being full, and rounds to the nearest: 0.7 gives 89.6, plus
    // 0.5, cut to 90.
    int mixVolume() const { return int(volume_ * MIX_MAX_VOLUME + 0.5f); }

    std::shared_ptr<MixerState> state_;
    int index_;
    ClipId clip_ = 0;
};

class SdlAudio : public AudioDevice {
public:
    explicit SdlAudio(bool open) : state_(std::make_shared<MixerState>()) {
        state_->open = open;
        if (open) state_->allocated = Mix_AllocateChannels(kChannels);
    }
    ~SdlAudio() override {
        if (!state_->open) return;
        // Halting comes first so that the mixer no longer reads chunks about to be freed.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : state_->chunks)
            if (c) Mix_FreeChunk(c);
        state_->chunks.clear();
        state_->open = false;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ClipId loadClip(const std::string& name, const Bytes& wav) override {
        // The name alone decides: for a known one the bytes are not looked at. A failed load
        // returns 0 and records nothing, so the name can be tried again.
        for (size_t i = 0; i < state_->names.size(); ++i)
            if (state_->names[i] == name) return ClipId(i + 1);
        if (wav.empty() || wav.size() > size_t(INT_MAX)) return 0;
        // The 1 passed to either loader below makes it close this stream, on failure too.
        SDL_RWops* in = SDL_RWFromConstMem(wav.data(), int(wav.size()));
        if (!in) return 0;
        Mix_Chunk* chunk = nullptr;
        if (state_->open) {
            // The mixer decodes into a chunk of its own; the bytes may go afterwards.
            chunk = Mix_LoadWAV_RW(in, 1);
            if (!chunk) return 0;
        } else {
            // Without a mixer the clip is only checked for being a readable WAV.
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            if (!SDL_LoadWAV_RW(in, 1, &spec, &buf, &len)) return 0;
            SDL_FreeWAV(buf);
        }
        // Both lists grow together, with a null chunk when there is no mixer, so one id fits both.
        // The size after the push is the new id.
        state_->chunks.push_back(chunk);
        state_->names.push_back(name);
        return ClipId(state_->chunks.size());
    }
    std::string clipName(ClipId clip) const override { return state_->name(clip); }
    std::unique_ptr<AudioChannel> createChannel() override {
        // Indices are not given back when a channel goes. With ten allocated, the eleventh channel
        // gets index 10 and asks for 11.
        const int index = state_->created++;
        if (state_->open && index >= state_->allocated)
            state_->allocated = Mix_AllocateChannels(index + 1);
        return std::make_unique<SdlChannel>(state_, index);
    }
    void update(double) override {}  // the mixer runs on its own thread

private:
    std::shared_ptr<MixerState> state_;
};

// A failure undoes the audio initialisation, so a second call starts afresh and picks up a changed
// driver hint.
bool openMixer(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AudioDevice> makeSdlAudioDevice() {
    std::string why;
    if (openMixer(why)) {
        const char* driver = SDL_GetCurrentAudioDriver();
        log::info(std::string("audio: SDL_mixer on the \"") + (driver ? driver : "?") +
                  "\" driver");
        return std::make_unique<SdlAudio>(true);
    }
    log::info("audio: cannot open the sound device (" + why + "), trying the silent driver");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy",
                            SDL_HINT_OVERRIDE);  // over the environment too
    if (openMixer(why)) {
        log::info("audio: playing silently on the \"dummy\" driver");
        return std::make_unique<SdlAudio>(true);
    }
    // The second attempt has overwritten the reason, so this logs the silent driver's error.
    log::info("audio: no sound (" + why + "), effects stay silent");
    return std::make_unique<SdlAudio>(false);
}

}  // namespace engine

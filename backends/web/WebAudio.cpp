/*
 * Drives the page's audio by channel number while keeping its own model of what is playing.
 * Channels share one State with the device: the clip names, the decoded lengths, the list of
 * starts and a clock that moves only in update(). A channel works out its position from that
 * clock, and the page reports each clip's length through the exported function at the end.
 */
#include "backends/web/WebAudio.h"

#include <emscripten.h>

#include <map>

// clang-format off
EM_JS(void, zg_audio_clip, (int id, const char* name, const void* bytes, int length), {
    ZG.audio.clip(id, UTF8ToString(name), bytes, length);
});
EM_JS(void, zg_audio_channel, (int channel), { ZG.audio.channel(channel); });
EM_JS(void, zg_audio_play, (int channel, int clip, double offset, float volume, float pitch,
                            int loop), {
    ZG.audio.play(channel, clip, offset, volume, pitch, loop);
});
EM_JS(void, zg_audio_stop, (int channel), { ZG.audio.stop(channel); });
EM_JS(void, zg_audio_set, (int channel, float volume, float pitch, int loop), {
    ZG.audio.set(channel, volume, pitch, loop);
});
// clang-format on

namespace engine::web {

namespace {
constexpr size_t kPlayedCapacity = 4096;
}

// Held by shared_ptr from the device and each channel, so a channel that outlives the device still
// has its clock and clip lengths.
struct WebAudioDevice::State {
    std::map<ClipId, std::string> names;
    std::map<std::string, ClipId> byName;
    std::map<ClipId, double> seconds;  // known once decoded
    std::vector<PlayedSound> played;
    double now = 0;  // seconds of update() so far
    int channels = 0;

    double duration(ClipId clip) const {
        // An undecoded clip has length 0, so a channel playing it without looping reports that it
        // is not playing.
        auto it = seconds.find(clip);
        return it == seconds.end() ? 0 : it->second;
    }
    void record(ClipId clip, int channel) {
        // At the limit the oldest start is dropped, which bounds the list when takePlayed() isn't
        // called.
        if (played.size() >= kPlayedCapacity) played.erase(played.begin());
        auto it = names.find(clip);
        played.push_back({it == names.end() ? std::string() : it->second, channel});
    }
};

namespace {

// Weak, so that a page callback arriving after the device and its channels are gone finds nothing
// to write to.
std::weak_ptr<WebAudioDevice::State> g_state;

class WebAudioChannel final : public AudioChannel {
public:
    WebAudioChannel(std::shared_ptr<WebAudioDevice::State> state, int index)
        : state_(std::move(state)), index_(index) {
        zg_audio_channel(index_);
    }
    ~WebAudioChannel() override { zg_audio_stop(index_); }

    void setClip(ClipId clip) override { clip_ = clip; }
    ClipId clip() const override { return clip_; }
    void play() override {
        if (!clip_) return;
        // Recorded before the page is asked to play, so the start counts even if no sound comes
        // out. Unpausing goes straight to startAt and is not recorded.
        state_->record(clip_, index_);
        startAt(0);
    }
    void stop() override {
        started_ = paused_ = false;
        zg_audio_stop(index_);
    }
    void pause() override {
        // A clip that has run to its end is no longer playing, so pausing it does nothing and a
        // later unpause won't revive it.
        if (!isPlaying()) return;
        // The position must be taken before paused_ is set and the source stopped; unpause()
        // starts again from it.
        offset_ = position();
        paused_ = true;
        zg_audio_stop(index_);
    }
    void unpause() override {
        if (!started_ || !paused_) return;
        startAt(offset_);
    }
    bool isPlaying() const override {
        if (!started_ || paused_) return false;
        if (loop_) return true;
        return position() < state_->duration(clip_);
    }
    void setVolume(float volume) override {
        volume_ = volume;
        push();
    }
    float volume() const override { return volume_; }
    void setPitch(float pitch) override {
        // Time already played is banked at the old pitch. After 2 s at pitch 1, switching to 2
        // sets the offset to 2, and one second later the position is 2 + 1 * 2 = 4. Without this
        // the new pitch would apply to all 3 s and give 6.
        if (started_ && !paused_) {
            offset_ = position();
            startedAt_ = state_->now;
        }
        pitch_ = pitch;
        push();
    }
    float pitch() const override { return pitch_; }
    void setLoop(bool loop) override {
        loop_ = loop;
        push();
    }
    bool loop() const override { return loop_; }

private:
    // Seconds into the clip, as the browser plays it.
    double position() const { return offset_ + (state_->now - startedAt_) * double(pitch_); }
    void startAt(double offset) {
        started_ = true;
        paused_ = false;
        offset_ = offset;
        startedAt_ = state_->now;
        zg_audio_play(index_, clip_, offset, volume_, pitch_, loop_);
    }
    void push() { zg_audio_set(index_, volume_, pitch_, loop_); }

    std::shared_ptr<WebAudioDevice::State> state_;
    int index_;
    ClipId clip_ = 0;
    bool started_ = false, paused_ = false, loop_ = false;
    double offset_ = 0, startedAt_ = 0;
    float volume_ = 1, pitch_ = 1;
};

}  // namespace

WebAudioDevice::WebAudioDevice() : state_(std::make_shared<State>()) {
    g_state = state_;
}

WebAudioDevice::~WebAudioDevice() = default;

ClipId WebAudioDevice::loadClip(const std::string& name, const Bytes& wav) {
    // A name is loaded once: a second call returns the first id and ignores the new bytes.
    if (auto it = state_->byName.find(name); it != state_->byName.end()) return it->second;
    // Clips are never removed, so size plus one is a fresh id. Ids start at 1, leaving 0 to mean
    // no clip.
    ClipId id = ClipId(state_->names.size() + 1);
    state_->names[id] = name;
    state_->byName[name] = id;
    zg_audio_clip(id, name.c_str(), wav.data(), int(wav.size()));
    return id;
}

std::string WebAudioDevice::clipName(ClipId clip) const {
    auto it = state_->names.find(clip);
    return it == state_->names.end() ? std::string() : it->second;
}

std::unique_ptr<AudioChannel> WebAudioDevice::createChannel() {
    // Numbers only count up, so a new channel never takes over the number of a destroyed one.
    return std::make_unique<WebAudioChannel>(state_, state_->channels++);
}

void WebAudioDevice::update(double seconds) {
    state_->now += seconds;
}

std::vector<PlayedSound> WebAudioDevice::takePlayed() {
    return std::exchange(state_->played, {});
}

}  // namespace engine::web

// The page tells the length of a clip once it has decoded it.
extern "C" EMSCRIPTEN_KEEPALIVE void zg_audio_clip_ready(int clip, double seconds) {
    if (auto state = engine::web::g_state.lock()) state->seconds[clip] = seconds;
}

/*
 * Simulates sound without making any: channels run on the time given to update(), and each play()
 * is noted until takePlayed() collects it. Clips, channel states and the played list sit in one
 * State shared by RecordingAudio and its channels, so a channel may outlive the object that made
 * it. loadClip() measures a clip with wavDuration(), and update() uses that length to end or wrap
 * what is playing.
 */
#include "backends/headless/RecordingAudio.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

uint32_t le32(const unsigned char* p) {
    // The top byte is widened first, because shifting it by 24 as an int could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

struct ChannelState {
    ClipId clip = 0;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    double elapsed = 0;
    bool alive = true;  // false once its channel object is gone
};

}  // namespace

double wavDuration(const Bytes& wav) {
    const unsigned char* p = wav.data();
    const size_t n = wav.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return -1;
    uint32_t byteRate = 0;
    int64_t dataBytes = -1;
    size_t at = 12;
    while (at + 8 <= n) {
        const unsigned char* head = p + at;
        const uint32_t size = le32(head + 4);
        const size_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n) return -1;
            const uint16_t channels = le16(p + body + 2);
            const uint32_t rate = le32(p + body + 4);
            const uint16_t bits = le16(p + body + 14);
            // Bits are rounded up to whole bytes: 44100 Hz, 2 channels and 16 bits give 44100 * 2
            // * 2 = 176400 bytes a second, so 352800 data bytes last 2 seconds.
            byteRate = rate * channels * ((bits + 7) / 8);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // A data chunk that comes before the format is remembered, and the walk goes on until
            // the rate is known.
            dataBytes = size;
            if (byteRate) break;
        }
        // Chunks are padded to an even size.
        at = body + size_t(size) + (size & 1);
    }
    if (!byteRate || dataBytes < 0) return -1;
    return double(dataBytes) / double(byteRate);
}

struct RecordingAudio::State {
    struct Clip {
        std::string name;
        double duration = 0;
    };
    std::vector<Clip> clips;  // id = index + 1
    std::vector<ChannelState> channels;
    std::vector<PlayedSound> played;

    double duration(ClipId id) const {
        // Id 0, which loadClip() returns for a failure, and unknown ids have the length 0.
        return id >= 1 && id <= int(clips.size()) ? clips[id - 1].duration : 0;
    }
    std::string name(ClipId id) const {
        return id >= 1 && id <= int(clips.size()) ? clips[id - 1].name : "";
    }
};

namespace {

class RecordingChannel : public AudioChannel {
public:
    RecordingChannel(std::shared_ptr<RecordingAudio::State> state, int index)
        : state_(std::move(state)), index_(index) {}
    // The entry is marked and not erased, as erasing it would shift the indexes of later channels.
    ~RecordingChannel() override { self().alive = false; }

    void setClip(ClipId clip) override {
        // A new clip replaces the one playing; the same clip changes nothing.
        if (clip != self().clip) self().playing = self().paused = false;
        self().clip = clip;
    }
    ClipId clip() const override { return self().clip; }
    void play() override {
        auto& s = self();
        s.playing = true;
        s.paused = false;
        s.elapsed = 0;
        state_->played.push_back({state_->name(s.clip), index_});
    }
    void stop() override { self().playing = self().paused = false; }
    void pause() override {
        // playing stays true during a pause, so unpause() goes on from the same elapsed time.
        if (self().playing) self().paused = true;
    }
    void unpause() override { self().paused = false; }
    bool isPlaying() const override { return self().playing && !self().paused; }
    void setVolume(float volume) override {
        self().volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    }
    float volume() const override { return self().volume; }
    void setPitch(float pitch) override { self().pitch = pitch; }
    float pitch() const override { return self().pitch; }
    void setLoop(bool loop) override { self().loop = loop; }
    bool loop() const override { return self().loop; }

private:
    // Looked up by index on each call, since createChannel() may move the vector's elements.
    ChannelState& self() const { return state_->channels[index_]; }
    std::shared_ptr<RecordingAudio::State> state_;
    int index_;
};

}  // namespace

RecordingAudio::RecordingAudio() : state_(std::make_shared<State>()) {}
RecordingAudio::~RecordingAudio() = default;

ClipId RecordingAudio::loadClip(const std::string& name, const Bytes& wav) {
    // The name alone decides: for a known name the bytes are not looked at.
    for (size_t i = 0; i < state_->clips.size(); ++i)
        if (state_->clips[i].name == name) return ClipId(i + 1);
    const double seconds = wavDuration(wav);
    // Nothing is kept for bytes that cannot be measured, so a later call with this name can still
    // succeed.
    if (seconds < 0) return 0;
    state_->clips.push_back({name, seconds});
    return ClipId(state_->clips.size());
}

std::string RecordingAudio::clipName(ClipId clip) const {
    return state_->name(clip);
}

double RecordingAudio::clipDuration(ClipId clip) const {
    return state_->duration(clip);
}

std::unique_ptr<AudioChannel> RecordingAudio::createChannel() {
    state_->channels.emplace_back();
    return std::make_unique<RecordingChannel>(state_, int(state_->channels.size() - 1));
}

void RecordingAudio::update(double seconds) {
    for (auto& c : state_->channels) {
        if (!c.alive || !c.playing || c.paused) continue;
        c.elapsed += seconds;
        const double length = state_->duration(c.clip);
        // With a length of 2 seconds, 1.9 plus 0.5 gives 2.4: a looping clip goes on at 0.4, any
        // other stops.
        if (c.elapsed >= length) {
            // A looping clip wraps around; a clip without length cannot loop.
            if (c.loop && length > 0)
                while (c.elapsed >= length) c.elapsed -= length;
            else
                c.playing = false;
        }
    }
}

std::vector<PlayedSound> RecordingAudio::takePlayed() {
    std::vector<PlayedSound> out;
    out.swap(state_->played);
    return out;
}

}  // namespace engine

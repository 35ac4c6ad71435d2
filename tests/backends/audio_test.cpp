// The recording audio device (durations, playing over time, looping, the
// record of starts), the SDL device on the dummy driver, and the clips the
// generator writes into the build's assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include "backends/headless/RecordingAudio.h"
#include "backends/sdl/SdlAudio.h"

namespace fs = std::filesystem;
using engine::RecordingAudio;

namespace {

const std::string kSounds = std::string(ZG_ASSETS_DIR) + "/sounds/";

// Reads the fields of a canonical 44-byte PCM header.
struct WavHeader {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    uint32_t dataBytes = 0;
};

// Reads fields at fixed offsets, so it accepts only a file whose data chunk follows a 16-byte
// format chunk directly. A missing or short file returns with ok still false, and so does a clip
// from wavClip(), which has "LIST" at offset 36.
WavHeader readHeader(const std::string& path) {
    WavHeader h;
    std::ifstream in(path, std::ios::binary);
    unsigned char b[44];
    if (!in.read(reinterpret_cast<char*>(b), 44)) return h;
    auto u16 = [&](int i) { return b[i] | (b[i + 1] << 8); };
    // Each half is widened to unsigned before the shift, so a set top bit cannot land in the sign
    // of an int. The bytes 44 AC 00 00 (hex) give 44100.
    auto u32 = [&](int i) { return uint32_t(u16(i)) | (uint32_t(u16(i + 2)) << 16); };
    h.ok = std::string(reinterpret_cast<char*>(b), 4) == "RIFF" &&
           std::string(reinterpret_cast<char*>(b + 8), 4) == "WAVE" &&
           std::string(reinterpret_cast<char*>(b + 36), 4) == "data";
    h.format = u16(20);
    h.channels = u16(22);
    h.rate = int(u32(24));
    h.bits = u16(34);
    h.dataBytes = u32(40);
    return h;
}

// A mono 16-bit clip of the given length with an extra chunk before the data,
// the way many editors save them.
engine::Bytes wavClip(double seconds, int rate = 8000) {
    // Whole samples times two bytes: 0.5 s at 8000 Hz is 4000 samples, or 8000 bytes. A fraction
    // of a sample is dropped, so 1.25 s at 22050 Hz gives 27562 samples, still well within the
    // tests' tolerance of a millisecond.
    const uint32_t data = uint32_t(seconds * rate) * 2;
    engine::Bytes out;
    auto put = [&](const char* s, size_t n) { out.insert(out.end(), s, s + n); };
    auto p32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xff));
    };
    auto p16 = [&](uint16_t v) {
        out.push_back(uint8_t(v & 0xff));
        out.push_back(uint8_t(v >> 8));
    };
    put("RIFF", 4);
    // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, and 12 for the extra chunk with its padding. The half-second clip at
    // 8000 Hz writes 8048.
    p32(36 + 12 + data);
    put("WAVEfmt ", 8);
    p32(16);
    p16(1);
    p16(1);
    p32(uint32_t(rate));
    p32(uint32_t(rate) * 2);
    p16(2);
    p16(16);
    put("LIST", 4);
    // The size excludes the padding byte, so a reader has to round 3 up to 4 to find the next
    // chunk.
    p32(3);
    put("abc", 3);     // odd-sized chunk,
    out.push_back(0);  // padded
    put("data", 4);
    p32(data);
    out.resize(out.size() + data, 0);
    return out;
}

// A file that cannot be opened gives empty bytes, for which loadClip() returns 0, so the callers'
// check of the clip catches it.
engine::Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return engine::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The test framework builds a new fixture for each test, so channel numbers start at 0 and the
// record of starts is empty.
class RecordingAudioTest : public ::testing::Test {
protected:
    RecordingAudio audio;
};

}  // namespace

TEST_F(RecordingAudioTest, ClipDurationComesFromTheHeader) {
    const auto one = audio.loadClip("ONE", wavClip(0.5));
    const auto two = audio.loadClip("TWO", wavClip(1.25, 22050));
    ASSERT_NE(one, 0);
    ASSERT_NE(two, 0);
    EXPECT_NE(one, two);
    EXPECT_NEAR(audio.clipDuration(one), 0.5, 1e-3);
    EXPECT_NEAR(audio.clipDuration(two), 1.25, 1e-3) << "a chunk before the data must be skipped";
    EXPECT_EQ(audio.clipName(one), "ONE");
    EXPECT_EQ(audio.clipName(two), "TWO");
}

TEST_F(RecordingAudioTest, UnreadableClipsAreZero) {
    const std::string junk = "this is not a wave file at all, not even close";
    EXPECT_EQ(audio.loadClip("junk", engine::Bytes(junk.begin(), junk.end())), 0);
    EXPECT_EQ(audio.loadClip("missing", {}), 0);
    engine::Bytes cut = wavClip(0.5);
    // The format chunk runs to byte 35, with the bits per sample at 34, so 30 bytes lose that
    // field and all of the sound.
    cut.resize(30);  // the header stops inside the format chunk
    EXPECT_EQ(audio.loadClip("cut", cut), 0);
    EXPECT_EQ(audio.clipName(0), "");
}

TEST_F(RecordingAudioTest, ChannelPlaysForTheClipLength) {
    const auto clip = audio.loadClip("BEEP", wavClip(0.5));
    auto ch = audio.createChannel();
    ch->setClip(clip);
    EXPECT_FALSE(ch->isPlaying());
    ch->play();
    EXPECT_TRUE(ch->isPlaying());
    audio.update(0.3);
    EXPECT_TRUE(ch->isPlaying());
    ch->pause();
    EXPECT_FALSE(ch->isPlaying());
    audio.update(10);  // paused time does not count
    ch->unpause();
    EXPECT_TRUE(ch->isPlaying());
    audio.update(0.21);
    EXPECT_FALSE(ch->isPlaying()) << "0.51 s of a 0.5 s clip have been played";

    ch->play();  // starts again from the beginning
    audio.update(0.4);
    ch->play();
    // Had the second play() carried on from 0.4 s, this step would reach 0.8 s and the clip would
    // have ended.
    audio.update(0.4);
    EXPECT_TRUE(ch->isPlaying()) << "play() must restart the clip";
    ch->stop();
    EXPECT_FALSE(ch->isPlaying());
}

TEST_F(RecordingAudioTest, LoopingChannelKeepsPlaying) {
    const auto clip = audio.loadClip("LOOP", wavClip(0.25));
    auto ch = audio.createChannel();
    ch->setClip(clip);
    ch->setLoop(true);
    ch->play();
    // Two seconds in all, eight times the length of the clip.
    for (int i = 0; i < 20; ++i) audio.update(0.1);
    EXPECT_TRUE(ch->isPlaying());
    ch->setLoop(false);
    // The step is one whole clip long, so it reaches the end from wherever the loop had got to.
    audio.update(0.25);
    EXPECT_FALSE(ch->isPlaying()) << "switching looping off lets the clip end";
}

TEST_F(RecordingAudioTest, SettingsAreKept) {
    auto ch = audio.createChannel();
    ch->setVolume(0.25f);
    ch->setPitch(1.5f);
    ch->setLoop(true);
    EXPECT_FLOAT_EQ(ch->volume(), 0.25f);
    EXPECT_FLOAT_EQ(ch->pitch(), 1.5f);
    EXPECT_TRUE(ch->loop());
    // A volume above the range is cut to 1, not refused.
    ch->setVolume(3);
    EXPECT_FLOAT_EQ(ch->volume(), 1.0f);
}

TEST_F(RecordingAudioTest, StartsAreRecordedWithTheirChannel) {
    const auto a = audio.loadClip("A", wavClip(0.5));
    const auto b = audio.loadClip("B", wavClip(0.5));
    auto c0 = audio.createChannel();
    auto c1 = audio.createChannel();
    c1->setClip(a);
    c1->play();
    c0->setClip(b);
    c0->play();
    // The channel is still playing, and the restart must be recorded as a start of its own. The
    // numbers follow the order of creation, not of playing, so c1 is 1 although it started first.
    c1->play();
    const auto played = audio.takePlayed();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].name, "A");
    EXPECT_EQ(played[0].channel, 1);
    EXPECT_EQ(played[1].name, "B");
    EXPECT_EQ(played[1].channel, 0);
    EXPECT_EQ(played[2].channel, 1);
    EXPECT_TRUE(audio.takePlayed().empty()) << "takePlayed() must hand each start over once";
}

TEST_F(RecordingAudioTest, ChannelWithoutClipRecordsAnEmptyStart) {
    auto ch = audio.createChannel();
    ch->play();
    // A step of no length is enough: with no clip there is nothing to play, yet the start stays in
    // the record under an empty name.
    audio.update(0);
    EXPECT_FALSE(ch->isPlaying());
    const auto played = audio.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "");
}

TEST_F(RecordingAudioTest, NewClipStopsTheOldOne) {
    const auto a = audio.loadClip("A", wavClip(0.5));
    const auto b = audio.loadClip("B", wavClip(0.5));
    auto ch = audio.createChannel();
    ch->setClip(a);
    ch->play();
    ch->setClip(a);
    EXPECT_TRUE(ch->isPlaying()) << "the same clip again changes nothing";
    ch->setClip(b);
    EXPECT_FALSE(ch->isPlaying());
}

TEST_F(RecordingAudioTest, ChannelMayOutliveItsDevice) {
    auto device = std::make_unique<RecordingAudio>();
    auto ch = device->createChannel();
    device.reset();
    ch->setVolume(0.5f);
    EXPECT_FLOAT_EQ(ch->volume(), 0.5f) << "a channel keeps its settings without its device";
    ch.reset();  // must not touch freed memory (ASan)
}

TEST(GeneratedSounds, EveryEffectHasAPlausibleClip) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"MOVE1", 0.15, 0.4},     {"LINE1", 0.2, 0.5},        {"ERROR", 0.15, 0.4},
        {"CHOOSEGEM", 0.06, 0.2}, {"UNCHOOSEGEM", 0.06, 0.2}, {"UNDO", 0.2, 0.45},
        {"LOSE", 0.8, 1.6},       {"NOTIFY", 0.25, 0.6},      {"btn_click", 0.02, 0.1},
    };
    RecordingAudio audio;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = kSounds + c.name + ".wav";
        // The header is checked on its own because loadClip() also takes files with extra chunks,
        // which would hide a change in the generator's layout.
        const WavHeader h = readHeader(path);
        ASSERT_TRUE(h.ok) << path << " is missing or not a canonical WAV";
        EXPECT_EQ(h.format, 1);
        EXPECT_EQ(h.channels, 1);
        EXPECT_EQ(h.rate, 44100);
        EXPECT_EQ(h.bits, 16);
        const auto clip = audio.loadClip(c.name, fileBytes(path));
        ASSERT_NE(clip, 0);
        EXPECT_GE(audio.clipDuration(clip), c.minSeconds);
        EXPECT_LE(audio.clipDuration(clip), c.maxSeconds);
    }
    EXPECT_FALSE(fs::exists(kSounds + "TOTAL.wav")) << "TOTAL is a count, not a sound";
}

TEST(GeneratedSounds, ClipsStartAndEndSilentBelowFullScale) {
    for (const char* name : {"MOVE1", "LINE1", "LOSE", "btn_click"}) {
        SCOPED_TRACE(name);
        std::ifstream in(kSounds + name + ".wav", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Guarantees at least one sample, so that n - 1 below cannot wrap round.
        ASSERT_GT(bytes.size(), 100u);
        // The casts to uint8_t matter where char is signed: a low byte of F0 would otherwise
        // extend its sign over the high byte. F0 FF (hex) must read as -16.
        auto sample = [&](size_t i) {
            return int16_t(uint8_t(bytes[44 + 2 * i]) | (uint8_t(bytes[45 + 2 * i]) << 8));
        };
        const size_t n = (bytes.size() - 44) / 2;
        int peak = 0;
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(sample(i))));
        EXPECT_LT(std::abs(int(sample(0))), 50) << "a loud first sample clicks";
        EXPECT_LT(std::abs(int(sample(n - 1))), 50) << "a loud last sample clicks";
        // Of a full scale of 32768 these limits are about 24% and 73%.
        EXPECT_GT(peak, 8000) << "clip is nearly silent";
        EXPECT_LT(peak, 24000) << "clip is too close to full scale";
    }
}

// Runs on SDL's dummy driver (set for the test run); a machine where even that
// fails gets the mute device, which keeps the settings but never plays.
TEST(SdlAudio, PlaysGeneratedClipUntilStopped) {
    // The last argument of 0 keeps a driver already chosen in the environment. This has to come
    // before the device is made, since SDL reads the variable when it opens audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = engine::makeSdlAudioDevice();
    ASSERT_NE(audio, nullptr);
    const auto clip = audio->loadClip("NOTIFY", fileBytes(kSounds + "NOTIFY.wav"));
    ASSERT_NE(clip, 0);
    EXPECT_EQ(audio->clipName(clip), "NOTIFY");
    EXPECT_EQ(audio->loadClip("NOPE", {}), 0);
    std::vector<std::unique_ptr<engine::AudioChannel>> channels;
    for (int i = 0; i < 10; ++i) channels.push_back(audio->createChannel());
    channels[7]->setClip(clip);
    channels[7]->setVolume(0.5f);
    channels[7]->play();
    EXPECT_FLOAT_EQ(channels[7]->volume(), 0.5f);
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        EXPECT_TRUE(channels[7]->isPlaying()) << "the mixer is open, so the clip plays";
    }
    channels[7]->stop();
    EXPECT_FALSE(channels[7]->isPlaying());
}

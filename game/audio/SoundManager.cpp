/*
 * Turns requests for sounds into work on a fixed set of channels. A request finds its clip by name
 * and ends in playAudio, which checks the switches, picks the channel and starts it. LoadSound has
 * to run first: until then the channel list is empty and requests have no effect. The two switches
 * gate differently: effects are not started at all, while music runs on at volume zero so that it
 * can fade back in. Fades are routines that move a channel's volume once per frame, and the up and
 * down fades watch the music switch and end when it turns against them.
 */
#include "game/audio/SoundManager.h"

#include "game/shell/ButtonClickSound.h"

#include <algorithm>
#include <optional>

#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Random.h"

namespace Zarnel {

namespace {

// Stands in for the channels when the app runs without any audio device:
// it keeps its settings and never plays.
class MuteChannel : public engine::ChannelSettings {
public:
    void setClip(engine::ClipId clip) override { clip_ = clip; }
    engine::ClipId clip() const override { return clip_; }
    void play() override {}
    void stop() override {}
    void pause() override {}
    void unpause() override {}
    bool isPlaying() const override { return false; }

private:
    engine::ClipId clip_ = 0;
};

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

void SoundManager::start() {
    LoadSound();
}

void SoundManager::LoadSound() {
    // A second call would append another ten channels and load the clips again.
    if (!channels.empty()) return;
    auto& eng = engine::Engine::current();
    engine::AudioDevice* device = eng.audio();
    for (int i = 0; i < MAX_CHANNELS; ++i)
        channels.push_back(device ? device->createChannel() : std::make_unique<MuteChannel>());

    auto& store = eng.prefs();
    // The music key alone tells whether the switches were ever stored, since a first run writes
    // both. Any stored value other than 1 reads as off.
    if (store.hasKey(KEY_USER_MUSIC)) {
        isMusicOn = store.getInt(KEY_USER_MUSIC, 0) == 1;
        isSoundOn = store.getInt(KEY_USER_SOUND, 0) == 1;
    } else {
        isMusicOn = true;
        isSoundOn = true;
        store.setInt(KEY_USER_MUSIC, 1);
        store.setInt(KEY_USER_SOUND, 1);
        store.flush();
    }

    for (int i = 0; i < SFX_COUNT; ++i) {
        const std::string name = sfxName(static_cast<SFX>(i));
        std::optional<engine::Bytes> wav =
            device ? engine::readResource("sounds/" + name + ".wav") : std::nullopt;
        // A sound without a device or a resource still gets an entry, 0, so clipOf finds it and
        // the request goes on with the empty clip.
        soundsDic[name] = wav ? device->loadClip(name, *wav) : 0;
    }
}

bool SoundManager::clipOf(SFX id, engine::ClipId& clip) const {
    if (id == SFX::TOTAL) return false;
    auto it = soundsDic.find(sfxName(id));
    if (it == soundsDic.end()) return false;
    clip = it->second;
    return true;
}

engine::AudioChannel* SoundManager::getChannel(int channelID) const {
    if (channelID < 0 || channelID >= int(channels.size())) return nullptr;
    return channels[channelID].get();
}

bool SoundManager::isPlaying(int channel) const {
    auto* ch = getChannel(channel);
    return ch && ch->isPlaying();
}

// The effect switch is tested later, in playAudio, which also ignores the channel number 0 given
// here because effects choose their own.
void SoundManager::play(SFX id, const PlayOptions& options) {
    engine::ClipId clip = 0;
    if (hushed || !clipOf(id, clip)) return;
    playAudio(clip, false, false, options.priority, 0, options.mutiPlay, options.OverLap,
              options.volumn, options.pitch);
}

namespace {
// The shell's widgets click through the sound manager too.
[[maybe_unused]] const bool kOffersClickSound =
    (buttonClickSound = &SoundManager::Play_btn_click, true);
}  // namespace

// Static, so that its address fits the plain function pointer the widgets call; without an
// instance the click is silent.
void SoundManager::Play_btn_click() {
    if (auto* self = Instance()) self->play(SFX::btn_click);
}

void SoundManager::playMusic(SFX id, bool loop) {
    engine::ClipId clip = 0;
    if (!clipOf(id, clip)) return;
    playAudio(clip, true, loop, false, CHANNEL_MUSIC_1, true, true, 1, 1);
}

void SoundManager::playMusic(SFX id, float timeToMaxVolumn, int channel, float volumn,
                             bool playFromBegin) {
    auto* ch = getChannel(channel);
    if (!ch) return;
    engine::ClipId clip = 0;
    const bool known = clipOf(id, clip);
    // Stopping first makes the test below fail, so the music starts over. Without it, the same
    // clip already running is left alone and gets no new fade.
    if (playFromBegin) ch->stop();
    if (ch->isPlaying() && known && ch->clip() == clip) return;  // that music already runs
    if (known) playAudio(clip, true, true, false, channel, true, true, 1, 1);
    if (timeToMaxVolumn != 0)
        startRoutine(SmoothUpVolumn(timeToMaxVolumn, channel, volumn));
    else if (isMusicOn)  // with music off the channel stays silent
        SetVolumnLastChannelPlay(volumn);
}

void SoundManager::playAudio(engine::ClipId audioClip, bool isBGM, bool loop, bool priority,
                             int channel, bool mutiPlay, bool OverLap, float volumn, float pitch) {
    if (channels.empty()) return;
    if (isBGM) {
        auto* ch = getChannel(channel);
        if (!ch) return;
        if (ch->isPlaying()) ch->stop();
        ch->setClip(audioClip);
        ch->setLoop(loop);
        // With music off the clip still starts, silently, so switching music on later finds a
        // playing channel to fade up.
        ch->setVolume(isMusicOn ? 1.0f : 0.0f);
        ch->setPitch(pitch);
        ch->play();
        LastchannelPlay = channel;
        return;
    }

    if (!isSoundOn) return;
    if (!OverLap) {
        for (int i = CHANNEL_SFX_2; i <= CHANNEL_SFX_7; ++i)
            if (channels[i]->isPlaying() && channels[i]->clip() == audioClip) return;
    }
    // An idle channel qualifies, and so does one with the same clip unless mutiPlay is set. If 3
    // plays another clip, 4 plays this one and 5 is idle, the choice is 4, which restarts; with
    // mutiPlay it is 5.
    auto qualifies = [&](int i) {
        const auto& ch = *channels[i];
        return !ch.isPlaying() || (!mutiPlay && ch.clip() == audioClip);
    };

    int chosen = -1;
    if (priority) {
        for (int i = CHANNEL_SFX_2; i <= CHANNEL_SFX_7 && chosen < 0; ++i)
            if (qualifies(i)) chosen = i;
        // All of 4..9 are busy here, so one of 6..9 is cut off at random. Channels 4 and 5 are
        // spared because ordinary effects share them.
        if (chosen < 0) chosen = engine::presentationRandom().range(CHANNEL_SFX_4, MAX_CHANNELS);
        channels[chosen]->stop();
        channels[chosen]->setLoop(false);
        channels[chosen]->setClip(audioClip);
    } else {
        for (int i = CHANNEL_SFX_START; i <= CHANNEL_SFX_END && chosen < 0; ++i)
            if (qualifies(i)) chosen = i;
        // Only matters for mutiPlay: then a channel already playing this clip may still be reused.
        for (int i = CHANNEL_SFX_START; i <= CHANNEL_SFX_END && chosen < 0; ++i)
            if (!channels[i]->isPlaying() || channels[i]->clip() == audioClip) chosen = i;
        if (chosen < 0) return;  // every effect channel is busy: dropped
        channels[chosen]->setClip(audioClip);
        channels[chosen]->setLoop(false);
    }
    auto& ch = *channels[chosen];
    ch.play();
    LastchannelPlay = chosen;
    // Set for each effect, since the channel may still hold the volume and pitch of the one
    // before.
    ch.setVolume(volumn);
    ch.setPitch(pitch);
}

void SoundManager::stopSFX() {
    for (int i = CHANNEL_SFX_START; i <= CHANNEL_SFX_END; ++i)
        if (isPlaying(i)) channels[i]->stop();
}

void SoundManager::stopBGM(int channel, float duration) {
    auto* ch = getChannel(channel);
    if (!ch) return;
    if (duration == 0) {
        if (ch->isPlaying()) ch->stop();
        return;
    }
    startRoutine(StopBGM(duration, channel));
}

void SoundManager::PauseBGM(int channel) {
    // isPlaying is false for a number outside the list, so the direct index is reached only with a
    // valid one.
    if (isPlaying(channel)) channels[channel]->pause();
}

void SoundManager::ResumeBGM(int channel) {
    auto* ch = getChannel(channel);
    if (ch && !ch->isPlaying()) ch->unpause();
}

void SoundManager::Pause_All_BGM() {
    for (int i = CHANNEL_MUSIC_1; i <= CHANNEL_MUSIC_3; ++i) PauseBGM(i);
}

void SoundManager::Resume_All_BGM(int channel) {
    for (int i : {channel, CHANNEL_MUSIC_2, CHANNEL_MUSIC_3}) ResumeBGM(i);
}

void SoundManager::onOffMusic() {
    // Flipped before any fade starts, because SmoothUpVolumn gives up while the switch is off and
    // SmoothDownVolumn while it is on.
    isMusicOn = !isMusicOn;
    auto& store = engine::prefs();
    store.setInt(KEY_USER_MUSIC, isMusicOn ? 1 : 0);
    store.flush();
    if (channels.empty()) return;
    // Indexed by channel number, which works because the music channels are 0..2. The volume is
    // saved before the downward fade begins, so the later upward fade knows its target.
    float* remembered[] = {&vol1, &vol2, &vol3};
    for (int i = CHANNEL_MUSIC_1; i <= CHANNEL_MUSIC_3; ++i) {
        if (isMusicOn) {
            if (isPlaying(i)) startRoutine(SmoothUpVolumn(0.5f, i, *remembered[i]));
        } else {
            *remembered[i] = channels[i]->volume();
            if (isPlaying(i)) startRoutine(SmoothDownVolumn(0.5f, i, 0));
        }
    }
}

void SoundManager::onOffSound() {
    isSoundOn = !isSoundOn;
    auto& store = engine::prefs();
    store.setInt(KEY_USER_SOUND, isSoundOn ? 1 : 0);
    store.flush();
    if (!isSoundOn) stopSFX();
}

void SoundManager::ChangeSoundState() {
    // Both switches follow the opposite of the effect switch, whatever music was: effects on with
    // music off gives both off.
    const bool on = !isSoundOn;
    isSoundOn = on;
    isMusicOn = on;
    auto& store = engine::prefs();
    store.setInt(KEY_USER_SOUND, on ? 1 : 0);
    store.setInt(KEY_USER_MUSIC, on ? 1 : 0);
    store.flush();
}

void SoundManager::SetVolumnLastChannelPlay(float vol) {
    if (auto* ch = getChannel(LastchannelPlay)) ch->setVolume(vol);
}

float SoundManager::fadeProgress(double startTime, float duration) {
    const auto& clock = engine::gameTime();
    // On a frozen clock the elapsed time would never grow and a fade would never end, so it
    // completes in one step; the same answer avoids dividing by a zero duration. Otherwise, a 2
    // second fade begun at 10 stands at 0.25 when the time is 10.5.
    if (clock.timeScale <= 0 || duration <= 0) return 1;
    return std::clamp(float((clock.time - startTime) / duration), 0.0f, 1.0f);
}

engine::Routine SoundManager::SmoothUpVolumn(float timeToMaxVolumn, int channel,
                                             float targetVolumn) {
    auto* ch = getChannel(channel);
    if (!isMusicOn || !ch) co_return;
    ch->setVolume(0);
    const double startTime = engine::gameTime().time;
    float current = 0;
    while (true) {
        // At progress 1 the volume equals the target exactly, so the loop ends one frame later. A
        // target of 0.8 over 0.5 seconds passes 0.4 after 0.25 seconds; a target of zero ends at
        // once, leaving the channel silent.
        if (current >= targetVolumn) co_return;
        if (!isMusicOn) {
            ch->setVolume(0);
            co_return;
        }
        current = lerp(0, targetVolumn, fadeProgress(startTime, timeToMaxVolumn));
        ch->setVolume(current);
        co_await engine::waitForEndOfFrame();
    }
}

engine::Routine SoundManager::SmoothDownVolumn(float timeToMinVolumn, int channel,
                                               float targetVolumn) {
    auto* ch = getChannel(channel);
    if (!ch) co_return;
    const double startTime = engine::gameTime().time;
    const float begin = ch->volume();
    float current = begin;
    while (true) {
        // When music comes back on, this fade leaves the volume as it is, so that it does not pull
        // against the upward fade onOffMusic starts.
        if (current <= targetVolumn || isMusicOn) co_return;
        current = lerp(begin, targetVolumn, fadeProgress(startTime, timeToMinVolumn));
        ch->setVolume(current);
        co_await engine::waitForEndOfFrame();
    }
}

// Fades from the current volume to zero and then stops the channel, whatever the music switch
// says. A channel that is already silent, as when music is off, is stopped without any fade. The
// volume stays at zero afterwards, until playAudio sets it again for the next clip.
engine::Routine SoundManager::StopBGM(float duration, int channel) {
    auto* ch = getChannel(channel);
    if (!ch || !ch->isPlaying()) co_return;
    const double startTime = engine::gameTime().time;
    const float begin = ch->volume();
    float current = begin;
    while (true) {
        if (current <= 0) {
            ch->stop();
            co_return;
        }
        current = lerp(begin, 0, fadeProgress(startTime, duration));
        ch->setVolume(current);
        co_await engine::waitForEndOfFrame();
    }
}

}  // namespace Zarnel

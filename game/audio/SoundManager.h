#pragma once
// Plays the sound effects and the (optional) music on ten channels of its own:
// 0..2 for music, 3..9 for effects. Effects normally go to channels 3..5, to
// the first one that is idle or already playing the same effect (which then
// restarts); when all three are busy with other effects the new one is dropped.
// Effects with priority use 4..9 and take over one of 6..9 when all are busy.
// The effect and music switches live in the preference store ("sound",
// "music"). One instance survives every scene load.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/time/Routine.h"
#include "game/audio/SFX.h"
#include "game/shell/Singleton.h"

namespace Zarnel {

// How an effect takes a channel (SoundManager::play), named at the call:
// play(SFX::LINE1, {.priority = true}). The defaults are the game's.
struct PlayOptions {
    bool priority = false;  // channels 4..9, taking over one of 6..9 when all are busy
    bool mutiPlay = false;  // true: never restart a channel that plays the same clip
    bool OverLap = true;    // false: nothing when one of 4..9 already plays the same clip
    float volumn = 1;
    float pitch = 1;
};

class SoundManager : public SingletonPersistent<SoundManager> {
public:
    const char* typeName() const override { return "SoundManager"; }

    static constexpr int CHANNEL_MUSIC_1 = 0;
    static constexpr int CHANNEL_MUSIC_2 = 1;
    static constexpr int CHANNEL_MUSIC_3 = 2;
    static constexpr int CHANNEL_SFX_1 = 3;
    static constexpr int CHANNEL_SFX_2 = 4;
    static constexpr int CHANNEL_SFX_3 = 5;
    static constexpr int CHANNEL_SFX_4 = 6;
    static constexpr int CHANNEL_SFX_5 = 7;
    static constexpr int CHANNEL_SFX_6 = 8;
    static constexpr int CHANNEL_SFX_7 = 9;
    static constexpr int MAX_CHANNELS = 10;

    // Clip per sound name; 0 is the empty entry of a name without a clip.
    std::map<std::string, engine::ClipId> soundsDic;
    // Empty until LoadSound runs.
    std::vector<std::unique_ptr<engine::AudioChannel>> channels;
    bool isMusicOn = true;
    bool isSoundOn = true;
    // Music volumes remembered when music was switched off, restored when it comes back.
    float vol1 = 1;
    float vol2 = 1;
    float vol3 = 1;
    int LastchannelPlay = 0;

    void start() override;

    // Creates the channels and reads the switches and clips, once.
    void LoadSound();

    // Set while the screen is put back as it was after a rebuild: effects are not played.
    static inline bool hushed = false;

    // Effects. The game always uses the defaults.
    void play(SFX id, const PlayOptions& options = {});
    static void Play_btn_click();

    // Music.
    void playMusic(SFX id, bool loop = false);
    void playMusic(SFX id, float timeToMaxVolumn, int channel, float volumn = 1,
                   bool playFromBegin = true);
    void playAudio(engine::ClipId audioClip, bool isBGM, bool loop, bool priority, int channel,
                   bool mutiPlay, bool OverLap, float volumn, float pitch);

    // The channel with that number; null before LoadSound or out of range.
    engine::AudioChannel* getChannel(int channelID) const;

    void stopSFX();
    void stopBGM(int channel, float duration);
    void PauseBGM(int channel);
    void ResumeBGM(int channel);
    void Pause_All_BGM();
    void Resume_All_BGM(int channel);

    // Switches; each change is stored and flushed at once.
    void onOffMusic();
    void onOffSound();
    // The menus' single switch: both off when effects are on, else both on.
    void ChangeSoundState();

    void SetVolumnLastChannelPlay(float vol);

    // Volume fades: one step per frame, on scaled game time. A fade on a
    // channel never cancels an earlier one there; both run to their own ends.
    engine::Routine SmoothUpVolumn(float timeToMaxVolumn, int channel, float targetVolumn);
    engine::Routine SmoothDownVolumn(float timeToMinVolumn, int channel, float targetVolumn);
    engine::Routine StopBGM(float duration, int channel);

private:
    static constexpr int CHANNEL_SFX_START = 3;
    static constexpr int CHANNEL_SFX_END = 5;
    static constexpr const char* KEY_USER_SOUND = "sound";
    static constexpr const char* KEY_USER_MUSIC = "music";

    // The clip of a sound; false when the sound is TOTAL or has no entry.
    bool clipOf(SFX id, engine::ClipId& clip) const;
    bool isPlaying(int channel) const;
    // Fraction of a fade done, 0..1; 1 at once while the game is frozen (time scale 0).
    static float fadeProgress(double startTime, float duration);
};

}  // namespace Zarnel

// The sound manager on the recording device: which channel each effect takes,
// the switches and their stored keys, music fades, and the sound button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/RecordingAudio.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"
#include "game/audio/SoundManager.h"
#include "game/audio/UI_SoundButton.h"

namespace fs = std::filesystem;
using Zarnel::SFX;
using Zarnel::SoundManager;

namespace {

// Runs a SoundManager inside a real engine and compares the starts recorded by the audio device,
// the stored switches and the channel volumes with what is expected. Every test calls startManager
// before it uses the manager; from then on it plays effects and reads which channels they took, or
// steps frames so that clips end and fades advance. Reading the record also empties it, so an
// expectation covers only the starts since the previous read. Effects played without a step
// between them overlap, which is how the tests fill the channels.
constexpr double kFrame = 1.0 / 60.0;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        dataDir = fs::temp_directory_path() / ("zg_sound_" + std::to_string(::getpid()));
        platform = std::make_unique<engine::HeadlessPlatform>(dataDir.string());
    }
    void TearDown() override {
        // The engine goes before the directory is removed, so nothing it owns is still alive when
        // the files disappear.
        engine.reset();
        fs::remove_all(dataDir);
    }

    // Creates the engine and the manager and runs the first frame, in which the
    // manager sets itself up.
    SoundManager& startManager() {
        // The engine receives plain pointers to members of the fixture, so these must stay alive
        // and in place as long as it does.
        engine = std::make_unique<engine::Engine>(engine::EngineServices{.audio = &audio,
                                                                         .prefs = prefs.get(),
                                                                         .platform = platform.get(),
                                                                         .resources = &assets});
        auto& obj = engine->createObject("SoundManager");
        manager = &obj.addComponent<SoundManager>();
        step();
        // Throws away anything started during the setup frame, so that a test's first read holds
        // only its own starts.
        audio.takePlayed();
        return *manager;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->step(kFrame);
    }
    // No frame runs between the effects, so each one meets the channels that those before it have
    // just taken.
    void playAll(std::initializer_list<SFX> ids) {
        for (SFX id : ids) manager->play(id);
    }
    // The channels of the starts since the last call, in order.
    std::vector<int> playedChannels() {
        // takePlayed hands over the record and clears it; a second call without new starts returns
        // an empty list.
        std::vector<int> out;
        for (auto& p : audio.takePlayed()) out.push_back(p.channel);
        return out;
    }

    fs::path dataDir;
    engine::RecordingAudio audio;
    engine::FileResourceLoader assets{ZG_ASSETS_DIR};
    std::unique_ptr<engine::PrefStore> prefs = engine::makeMemoryPrefStore();
    std::unique_ptr<engine::HeadlessPlatform> platform;
    // Declared after the services it points to, because members are destroyed in reverse order and
    // the engine has to go first.
    std::unique_ptr<engine::Engine> engine;
    // Belongs to the current engine and is set again by each startManager call.
    SoundManager* manager = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, FirstStartStoresBothSwitchesOn) {
    auto& sm = startManager();
    EXPECT_TRUE(sm.isSoundOn);
    EXPECT_TRUE(sm.isMusicOn);
    // The default of -1 tells a switch that was never stored from one stored as 0.
    EXPECT_EQ(prefs->getInt("music", -1), 1);
    EXPECT_EQ(prefs->getInt("sound", -1), 1);
    EXPECT_EQ(sm.channels.size(), size_t(SoundManager::MAX_CHANNELS));
    EXPECT_EQ(SoundManager::Instance(), &sm);
    EXPECT_EQ(audio.clipName(sm.soundsDic.at("LINE1")), "LINE1");
    // Asserted rather than expected, because the at() below would throw if the name were absent.
    ASSERT_EQ(sm.soundsDic.count("TOTAL"), 1u) << "every name gets an entry";
    EXPECT_EQ(sm.soundsDic.at("TOTAL"), 0) << "TOTAL has no clip";
}

// The values are in the store before the manager starts. The third case stores 2 for music, which
// reads as off and must stay 2 instead of being rewritten as 0.
TEST_F(SoundManagerTest, StoredSwitchesAreUsedUnchanged) {
    struct Case {
        int music, sound;
        bool musicOn, soundOn;
    };
    for (const Case& c :
         {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{2, 1, false, true}}) {
        SCOPED_TRACE("music=" + std::to_string(c.music) + " sound=" + std::to_string(c.sound));
        prefs = engine::makeMemoryPrefStore();
        prefs->setInt("music", c.music);
        prefs->setInt("sound", c.sound);
        auto& sm = startManager();
        EXPECT_EQ(sm.isMusicOn, c.musicOn) << "only 1 counts as on";
        EXPECT_EQ(sm.isSoundOn, c.soundOn);
        EXPECT_EQ(prefs->getInt("music"), c.music);
        EXPECT_EQ(prefs->getInt("sound"), c.sound);
        // The engine holds a plain pointer to the store, which the next round replaces, so it must
        // be gone before that.
        engine.reset();
    }
}

TEST_F(SoundManagerTest, SameEffectTwiceRestartsOnTheSameChannel) {
    startManager();
    playAll({SFX::MOVE1, SFX::MOVE1});
    EXPECT_EQ(playedChannels(), (std::vector<int>{3, 3}));
    step();
    EXPECT_TRUE(manager->getChannel(3)->isPlaying());
    EXPECT_FALSE(manager->getChannel(4)->isPlaying());
}

TEST_F(SoundManagerTest, ThreeEffectChannelsThenEffectsAreDropped) {
    startManager();
    playAll({SFX::MOVE1, SFX::LINE1, SFX::ERROR, SFX::CHOOSEGEM});
    EXPECT_EQ(playedChannels(), (std::vector<int>{3, 4, 5}))
        << "a fourth different effect must not be heard";
    // LINE1 was the second effect and took channel 4, so its restart is recorded as 4 although all
    // three channels are busy.
    playAll({SFX::LINE1});
    EXPECT_EQ(playedChannels(), (std::vector<int>{4}))
        << "an effect already playing restarts where it is";

    step(90);  // 1.5 s: every clip has ended
    playAll({SFX::NOTIFY});
    EXPECT_EQ(playedChannels(), (std::vector<int>{3})) << "an idle channel 3 is taken first again";
}

TEST_F(SoundManagerTest, MissingClipStillTakesAChannel) {
    auto& sm = startManager();
    // Two kinds of missing sound: UNDO loses its entry altogether, while LOSE keeps an entry with
    // clip 0. Only LOSE is started, with an empty name, and it gets channel 3 because the two
    // effects before it took none.
    sm.soundsDic.erase("UNDO");
    sm.soundsDic["LOSE"] = 0;  // as when the clip file is missing
    playAll({SFX::UNDO, SFX::TOTAL, SFX::LOSE});
    auto played = audio.takePlayed();
    ASSERT_EQ(played.size(), 1u) << "TOTAL and sounds without an entry play nothing";
    EXPECT_EQ(played[0].name, "");
    EXPECT_EQ(played[0].channel, 3);
}

TEST_F(SoundManagerTest, PriorityTakesFourToNineThenASeededOneOfSixToNine) {
    startManager();
    const SFX six[] = {SFX::MOVE1,     SFX::LINE1,       SFX::ERROR,
                       SFX::CHOOSEGEM, SFX::UNCHOOSEGEM, SFX::LOSE};
    // Six different effects fill 4 to 9 exactly, so the next priority effect finds no idle channel
    // and has to take one over.
    for (SFX id : six) manager->play(id, true);
    EXPECT_EQ(playedChannels(), (std::vector<int>{4, 5, 6, 7, 8, 9}));

    for (uint64_t seed : {1u, 2u, 3u, 42u}) {
        engine::presentationRandom().seed(seed);
        // A second generator with the same seed predicts the draw. This works only if the manager
        // draws once, with the same range; the upper bound 10 is exclusive, which gives 6 to 9.
        engine::Random expected(seed);
        manager->play(SFX::NOTIFY, true);
        const auto ch = playedChannels();
        ASSERT_EQ(ch.size(), 1u) << "with priority an effect is never dropped";
        EXPECT_EQ(ch[0], expected.range(6, 10))
            << "the takeover must draw from the presentation's seeded random";
        // Put a different effect back on that channel so that all of 4..9 stay busy with others.
        auto* c = manager->getChannel(ch[0]);
        c->setClip(manager->soundsDic.at("LOSE"));
        c->play();
        // Drops the start just made by hand, which would otherwise be counted in the next round.
        audio.takePlayed();
    }
}

TEST_F(SoundManagerTest, NoOverlapLooksAtChannelsFourToNineOnly) {
    startManager();
    manager->play(SFX::LINE1);
    // The last argument forbids overlap. LINE1 is playing on channel 3, yet the call still starts
    // it there again; once a priority start has put it on channel 4, the same call starts nothing.
    manager->play(SFX::LINE1, false, false, false);
    EXPECT_EQ(playedChannels(), (std::vector<int>{3, 3})) << "channel 3 is not looked at";
    manager->play(SFX::LINE1, true);
    manager->play(SFX::LINE1, false, false, false);
    EXPECT_EQ(playedChannels(), (std::vector<int>{4}));
}

TEST_F(SoundManagerTest, MultiPlayAvoidsAChannelPlayingTheSameClip) {
    startManager();
    manager->play(SFX::LINE1);
    // The third argument asks for a separate channel. Without it these calls would all restart the
    // clip on channel 3.
    manager->play(SFX::LINE1, false, true);
    manager->play(SFX::LINE1, false, true);
    manager->play(SFX::LINE1, false, true);
    EXPECT_EQ(playedChannels(), (std::vector<int>{3, 4, 5, 3}))
        << "with all three busy with this clip, the second pass reuses the first";
}

TEST_F(SoundManagerTest, SwitchingEffectsOff) {
    startManager();
    // These take channels 3 and 4. No frame runs afterwards in this test, so the clips cannot end
    // by themselves and only the manager can stop them.
    playAll({SFX::LINE1, SFX::LOSE});
    manager->ChangeSoundState();
    EXPECT_FALSE(manager->isSoundOn);
    EXPECT_FALSE(manager->isMusicOn);
    EXPECT_EQ(prefs->getInt("sound", -1), 0);
    EXPECT_EQ(prefs->getInt("music", -1), 0);
    EXPECT_TRUE(manager->getChannel(4)->isPlaying())
        << "ChangeSoundState lets playing effects finish";
    audio.takePlayed();
    playAll({SFX::MOVE1, SFX::btn_click});
    EXPECT_TRUE(audio.takePlayed().empty()) << "with effects off nothing starts";

    manager->onOffSound();  // on again
    EXPECT_EQ(prefs->getInt("sound", -1), 1);
    EXPECT_EQ(prefs->getInt("music", -1), 0) << "onOffSound leaves music alone";
    manager->onOffSound();  // off: stops 3..5 at once
    EXPECT_FALSE(manager->getChannel(3)->isPlaying());
    EXPECT_FALSE(manager->getChannel(4)->isPlaying());
}

TEST_F(SoundManagerTest, SoundButtonClickIsHeardOnlyWhenTurningSoundOn) {
    startManager();
    auto on = std::make_shared<engine::Sprite>();
    auto off = std::make_shared<engine::Sprite>();
    auto& obj = engine->createObject("SoundButton");
    auto& img = obj.addComponent<engine::Image>();
    auto& button = obj.addComponent<Zarnel::UI_SoundButton>();
    // The button is wired by hand before its first frame, after which the image already shows the
    // sprite for the current switch.
    button.spr_on = on;
    button.spr_off = off;
    button.img = &img;
    step();
    EXPECT_EQ(img.sprite, on);

    button.OnClick();
    EXPECT_TRUE(audio.takePlayed().empty()) << "the click after turning sound off is silent";
    EXPECT_EQ(img.sprite, off);

    button.OnClick();
    auto played = audio.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "btn_click");
    EXPECT_EQ(img.sprite, on);
}

TEST_F(SoundManagerTest, FadesFollowGameTime) {
    startManager();
    manager->playMusic(SFX::LOSE, 1.0f, SoundManager::CHANNEL_MUSIC_2, 0.8f);
    auto* ch = manager->getChannel(SoundManager::CHANNEL_MUSIC_2);
    ASSERT_TRUE(ch->isPlaying());
    EXPECT_TRUE(ch->loop());
    EXPECT_FLOAT_EQ(ch->volume(), 0.0f) << "a fade-in starts from silence";
    // Thirty frames are half of the one-second fade. An even rise would be near 0.4, and the wide
    // bounds leave room for a frame more or less. After 70 frames the second is over and the
    // target is reached exactly.
    step(30);
    EXPECT_GT(ch->volume(), 0.2f);
    EXPECT_LT(ch->volume(), 0.6f);
    step(40);
    EXPECT_FLOAT_EQ(ch->volume(), 0.8f);

    manager->stopBGM(SoundManager::CHANNEL_MUSIC_2, 0.5f);
    // The fade-out lasts 30 frames, so 20 frames fall inside it and 40 beyond it.
    step(20);
    EXPECT_TRUE(ch->isPlaying()) << "the fade-out has not ended yet";
    step(20);
    EXPECT_FALSE(ch->isPlaying()) << "the channel stops when the fade-out ends";
}

TEST_F(SoundManagerTest, WithTimeFrozenAFadeEndsAtOnce) {
    startManager();
    // No game time passes at scale 0, so a fade that waited for its duration would never end. The
    // end volume is expected right after the call, before any frame; only stopping the channel
    // takes one more step.
    engine->clock().timeScale = 0;
    manager->playMusic(SFX::LOSE, 2.0f, SoundManager::CHANNEL_MUSIC_2, 0.7f);
    auto* ch = manager->getChannel(SoundManager::CHANNEL_MUSIC_2);
    EXPECT_FLOAT_EQ(ch->volume(), 0.7f) << "the first step sets the end value";

    manager->stopBGM(SoundManager::CHANNEL_MUSIC_2, 2.0f);
    EXPECT_FLOAT_EQ(ch->volume(), 0.0f);
    EXPECT_TRUE(ch->isPlaying());
    step();
    EXPECT_FALSE(ch->isPlaying()) << "the fade-out ends at its next step";
}

TEST_F(SoundManagerTest, MusicSwitchFadesAndRestoresVolumes) {
    startManager();
    manager->playMusic(SFX::LOSE, true);
    auto* ch = manager->getChannel(SoundManager::CHANNEL_MUSIC_1);
    // A volume chosen by the test, so that the later return to 0.6 shows it was remembered and not
    // reset to a fixed level.
    ch->setVolume(0.6f);
    manager->onOffMusic();
    EXPECT_EQ(prefs->getInt("music", -1), 0);
    EXPECT_FLOAT_EQ(manager->vol1, 0.6f);
    step(40);
    EXPECT_FLOAT_EQ(ch->volume(), 0.0f);
    EXPECT_TRUE(ch->isPlaying()) << "switching music off only silences it";

    manager->onOffMusic();
    step(40);
    EXPECT_FLOAT_EQ(ch->volume(), 0.6f) << "music comes back at its remembered volume";

    manager->onOffMusic();
    // Neither the zero fade time nor the target of 0.9 may make this music audible, because the
    // line above has just switched music off again.
    manager->playMusic(SFX::NOTIFY, 0.0f, SoundManager::CHANNEL_MUSIC_3, 0.9f);
    EXPECT_FLOAT_EQ(manager->getChannel(SoundManager::CHANNEL_MUSIC_3)->volume(), 0.0f)
        << "music started while switched off stays silent";
}

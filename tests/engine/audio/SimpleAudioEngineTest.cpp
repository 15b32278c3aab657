// The audio engine behaves the same with a device (SDL's dummy driver) and
// without one (a driver that does not exist): the logical music state, the
// effect ids and the call history do not depend on sound being audible.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::SimpleAudioEngine;

namespace {

// A short mono 16-bit PCM WAV of silence.
void writeWav(const std::string& path)
{
    // 2205 samples at 22050 a second last 0.1 seconds.
    const uint32_t rate = 22050, samples = 2205;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the number's bytes as they lie in memory. WAV fields are little-endian, so this
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36. With 4410 bytes of samples the field holds 4446.
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
    // In order: chunk size 16, format 1 (PCM), one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The byte counts follow from 16-bit mono and must change
    // with it.
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(dataBytes);
    std::vector<char> zeros(dataBytes, 0);
    out.write(zeros.data(), zeros.size());
}

// One run of the whole suite: the SDL driver to ask for, and whether opening it should succeed.
struct Driver {
    const char* name;
    bool expectDevice;
};

// Test names and failures show the driver by name, not its raw bytes.
void PrintTo(const Driver& driver, std::ostream* out) { *out << driver.name; }

// Runs each test once per Driver, with a new engine and two playable files in a temporary search
// path.
class AudioEngineTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override
    {
        writeWav(dir_.file("song.wav"));
        writeWav(dir_.file("click.wav"));
        engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        // The variable must be set before the engine is made, because SDL picks its driver when
        // audio is initialised. end() comes first so that getInstance() cannot return an engine
        // opened with another driver.
        setenv("SDL_AUDIODRIVER", GetParam().name, 1);
        SimpleAudioEngine::end();
        audio_ = SimpleAudioEngine::getInstance();
    }
    void TearDown() override { SimpleAudioEngine::end(); }
    size_t linesContaining(const std::string& part) const { return log_.count(part); }

    test::TempDir dir_;
    // Built with the fixture, before SetUp runs, so messages logged while the engine starts are
    // captured too.
    test::LogCapture log_;
    SimpleAudioEngine* audio_ = nullptr;
};

TEST_P(AudioEngineTest, DeviceIsOpenedOnlyWhereOneExistsAndFailureIsLoggedOnce)
{
    EXPECT_EQ(audio_->hasDevice(), GetParam().expectDevice);
    // Music and an effect both need the device, yet a missing one may be reported only once in
    // total.
    audio_->playBackgroundMusic("song.wav", true);
    audio_->playEffect("click.wav");
    EXPECT_EQ(linesContaining("no audio device"), GetParam().expectDevice ? 0u : 1u);
}

TEST_P(AudioEngineTest, MusicPlayPauseResumeStop)
{
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("song.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicFile(), "song.wav");
    audio_->pauseBackgroundMusic();
    // Paused music counts as not playing, but unlike stopped music it can be resumed.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Resuming what was stopped starts nothing.
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicFile(), "");
}

TEST_P(AudioEngineTest, MissingMusicFileLogsAndLeavesMusicStopped)
{
    audio_->playBackgroundMusic("song.wav", true);
    // The failed request still replaces the song that was playing: it ends, and its file name is
    // cleared.
    audio_->playBackgroundMusic("nowhere.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicFile(), "");
    EXPECT_EQ(linesContaining("nowhere.mp3 not found"), 1u);
    // The history holds what the game asked for, nothing more.
    EXPECT_EQ(audio_->history().size(), 2u);
}

// Preloading looks for the file at once, so a missing sound is told then.
TEST_P(AudioEngineTest, PreloadingTellsOfAMissingFileAtOnce)
{
    audio_->preloadEffect("lost.wav");
    audio_->preloadBackgroundMusic("lost.mp3");
    EXPECT_EQ(linesContaining("lost.wav not found"), 1u);
    EXPECT_EQ(linesContaining("lost.mp3 not found"), 1u);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineTest, EffectsGiveDistinctIdsAndStopSafely)
{
    audio_->preloadEffect("click.wav");
    unsigned int a = audio_->playEffect("click.wav");
    // The looping effect would not end by itself, so stopEffect below has something to stop even
    // when a device is present.
    unsigned int b = audio_->playEffect("click.wav", true);
    unsigned int missing = audio_->playEffect("nowhere.wav");
    // A played effect must not get 0 as its id, even without a device.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, missing);
    audio_->stopEffect(b);
    audio_->stopEffect(12345);  // an id never handed out
    audio_->stopAllEffects();
    audio_->unloadEffect("click.wav");
    // Unloading again must be harmless although the effect is already gone.
    audio_->unloadEffect("click.wav");
    EXPECT_EQ(linesContaining("nowhere.wav not found"), 1u);
}

TEST_P(AudioEngineTest, HistoryRecordsCallsInOrder)
{
    audio_->playBackgroundMusic("song.wav", true);
    audio_->pauseBackgroundMusic();
    audio_->playEffect("click.wav");
    const auto& h = audio_->history();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].op, "playBackgroundMusic");
    EXPECT_EQ(h[0].file, "song.wav");
    EXPECT_TRUE(h[0].loop);
    EXPECT_EQ(h[1].op, "pauseBackgroundMusic");
    EXPECT_EQ(h[2].op, "playEffect");
    EXPECT_EQ(h[2].file, "click.wav");
    EXPECT_FALSE(h[2].loop);
    // With the three calls above this makes 303 requests. The history keeps the latest 256, so the
    // oldest 47 drop out, including the entries checked through h.
    for (int i = 0; i < 300; ++i) audio_->stopAllEffects();
    EXPECT_EQ(audio_->history().size(), 256u);
    EXPECT_EQ(audio_->history().back().op, "stopAllEffects");
}

TEST_P(AudioEngineTest, VolumesAreClamped)
{
    // Volumes are held to the range 0 to 1: one value below, one inside and one above.
    struct Case { float in, out; } cases[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        audio_->setBackgroundMusicVolume(c.in);
        audio_->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), c.out) << c.in;
    }
}

// On a device the mixer does what the calls say: the music plays, pauses
// and stops, effects play on channels and stop by id or all at once, an
// unloaded effect stops first, and volumes reach the mixer.
class AudioDeviceTest : public AudioEngineTest {};

TEST_P(AudioDeviceTest, TheMixerFollowsTheCalls)
{
    audio_->setBackgroundMusicVolume(0.25f);
    audio_->playBackgroundMusic("song.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "set before the device opened";
    audio_->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio_->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio_->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(linesContaining("cannot play"), 0u) << "music that plays is no failure";

    audio_->setEffectsVolume(0.5f);
    unsigned int first = audio_->playEffect("click.wav", true);
    audio_->playEffect("click.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
    audio_->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio_->playEffect("click.wav", true);
    audio_->unloadEffect("click.wav");
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio_->setEffectsVolume(1);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
}

// Music played once ends by itself, and then it is no longer playing; a
// paused one is still where it was.
TEST_P(AudioDeviceTest, MusicPlayedOnceEndsByItself)
{
    audio_->playBackgroundMusic("song.wav", false);
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // The tenth of a second of silence plays out on the device's own time.
    for (int i = 0; i < 300 && Mix_PlayingMusic(); ++i) SDL_Delay(10);
    ASSERT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// The test name suffix comes from expectDevice alone, so another driver with the same value would
// need a different naming rule, as GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioEngineTest,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no_such_driver", false}),
                         [](const auto& info) { return std::string(info.param.expectDevice ? "Device" : "NoDevice"); });

// The mixer is there only with a device.
INSTANTIATE_TEST_SUITE_P(Dummy, AudioDeviceTest, ::testing::Values(Driver{"dummy", true}),
                         [](const auto&) { return std::string("Device"); });

}  // namespace

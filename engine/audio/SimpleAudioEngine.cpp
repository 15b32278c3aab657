/*
 * Keeps the logical state of one music track and of numbered effects apart from what the mixer
 * does, so calls have the same outcome when nothing can be heard. A play or preload call enters
 * itself in the history, resolves the file to a full path, opens the device if needed and loads
 * through a cache: one slot for music, a map by path for effects. Volumes set before the device
 * opens are stored and applied later. Nothing here is locked, so calls must not overlap.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
SimpleAudioEngine* instance = nullptr;
constexpr size_t kHistoryLimit = 256;
constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..MIX_MAX_VOLUME (128). Adding 0.5 rounds to nearest: 0.7 gives 89.6,
// then 90.1, cut to 90.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    if (!instance) instance = new SimpleAudioEngine();
    return instance;
}

// Pointers from getInstance() dangle after this. The next getInstance() builds a new object, so
// volumes, history and effect ids start over.
void SimpleAudioEngine::end()
{
    delete instance;
    instance = nullptr;
}

SimpleAudioEngine::~SimpleAudioEngine() { closeDevice(); }

bool SimpleAudioEngine::hasDevice() { return openDevice(); }

bool SimpleAudioEngine::openDevice()
{
    // One attempt is remembered, failed or not, so a machine without sound is not probed and
    // logged again on every play; closeDevice() clears the mark.
    if (triedDevice_) return deviceOpen_;
    triedDevice_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SimpleAudioEngine: no audio device (%s); sound is off", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SimpleAudioEngine: no audio device (%s); sound is off", Mix_GetError());
        // Undoes the steps that succeeded, as closeDevice() skips these calls while deviceOpen_ is
        // false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    deviceOpen_ = true;
    return true;
}

void SimpleAudioEngine::closeDevice()
{
    // The order matters: stop playback, free the sounds that nothing plays any more, and only then
    // shut the mixer they were loaded with.
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    freeMusic();
    for (auto& entry : effects_) Mix_FreeChunk(entry.second);
    effects_.clear();
    effectChannels_.clear();
    if (deviceOpen_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceOpen_ = false;
    triedDevice_ = false;
}

void SimpleAudioEngine::record(const char* op, const std::string& file, bool loop)
{
    // Dropping the oldest entry before adding keeps the list at 256 or fewer.
    if (history_.size() >= kHistoryLimit) history_.erase(history_.begin());
    history_.push_back({op, file, loop});
}

std::string SimpleAudioEngine::resolve(const std::string& file) const
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) log("SimpleAudioEngine: sound file %s not found", file.c_str());
    return path;
}

// ---- background music ----

void SimpleAudioEngine::freeMusic()
{
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

_Mix_Music* SimpleAudioEngine::loadMusic(const std::string& file)
{
    std::string path = resolve(file);
    if (path.empty() || !openDevice()) return nullptr;
    // The same path reuses the loaded track without interrupting it. A different path takes over
    // the only slot, so the old track is halted before it is freed.
    if (music_ && musicPath_ == path) return music_;
    Mix_HaltMusic();
    freeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("SimpleAudioEngine: cannot load music %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    musicPath_ = path;
    return music_;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    record("preloadBackgroundMusic", file);
    loadMusic(file);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record("playBackgroundMusic", file, loop);
    if (resolve(file).empty()) {
        haltMusic();
        return;
    }
    // Set before loading, so the state reads Playing even when there is no device or the load
    // fails.
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    if (Mix_Music* music = loadMusic(file)) {
        // Mix_PlayMusic() counts plays, so once is 1; Mix_PlayChannel() in playEffect() counts
        // repeats, so once is 0. In both, -1 is endless.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
            log("SimpleAudioEngine: cannot play music %s (%s)", file.c_str(), Mix_GetError());
    }
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    // Only Playing can be paused; otherwise a pause while Stopped would let a later resume report
    // music that never started.
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    if (deviceOpen_) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    if (deviceOpen_) Mix_ResumeMusic();
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    record("stopBackgroundMusic");
    haltMusic();
}

// Shared by stopBackgroundMusic() and by a play whose file is not found, so it adds no history
// entry itself. The track stays loaded in music_ for a quick restart.
void SimpleAudioEngine::haltMusic()
{
    musicState_ = MusicState::Stopped;
    musicFile_.clear();
    if (deviceOpen_) Mix_HaltMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    // Music that was not looping ends by itself on a device; without one the
    // logical state is all there is.
    if (musicState_ == MusicState::Playing && deviceOpen_ && music_ && !Mix_PlayingMusic())
        musicState_ = MusicState::Stopped;
    return musicState_ == MusicState::Playing;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// ---- effects ----

Mix_Chunk* SimpleAudioEngine::loadEffect(const std::string& file)
{
    std::string path = resolve(file);
    if (path.empty() || !openDevice()) return nullptr;
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("SimpleAudioEngine: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    effects_[path] = chunk;
    return chunk;
}

void SimpleAudioEngine::preloadEffect(const std::string& file)
{
    record("preloadEffect", file);
    loadEffect(file);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& file, bool loop)
{
    record("playEffect", file, loop);
    // The id is used up even when nothing plays, so the caller gets one either way. When the
    // counter wraps, 0 is skipped.
    unsigned int id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return id;
    // Channel -1 takes a free one. With all 16 busy the result is negative and the effect is
    // dropped, its id left without a channel.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // A channel plays one effect at a time: older ids on it are over.
    for (auto it = effectChannels_.begin(); it != effectChannels_.end();)
        it = it->second == channel ? effectChannels_.erase(it) : std::next(it);
    effectChannels_[id] = channel;
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned int id)
{
    record("stopEffect");
    auto found = effectChannels_.find(id);
    // Ids that never got a channel, were already stopped or lost their channel to a newer effect
    // have no entry and are ignored.
    if (found == effectChannels_.end()) return;
    if (deviceOpen_) Mix_HaltChannel(found->second);
    effectChannels_.erase(found);
}

void SimpleAudioEngine::stopAllEffects()
{
    record("stopAllEffects");
    if (deviceOpen_) Mix_HaltChannel(-1);
    effectChannels_.clear();
}

void SimpleAudioEngine::unloadEffect(const std::string& file)
{
    record("unloadEffect", file);
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    auto found = effects_.find(path);
    // Entries exist only while the device is open, so the mixer calls below need no check of
    // deviceOpen_.
    if (found == effects_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    Mix_FreeChunk(found->second);
    effects_.erase(found);
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace engine

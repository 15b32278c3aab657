// SimpleAudioEngine plays the game's background music and sound effects on
// SDL_mixer. It is a process-wide singleton reached by getInstance().
//
// File names are resolved through FileUtils. The audio device is opened on
// first use; when there is none (or a file cannot be loaded) the engine logs
// one line and goes on silently, keeping the same logical state, so the game
// behaves the same with or without sound. Every call is also recorded in a
// short history that tests read to check what the game asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// One recorded call: the operation's name ("playBackgroundMusic",
// "pauseBackgroundMusic", "playEffect", ...) and its file, "" when it has none.
struct AudioCall {
    std::string op;
    std::string file;
    bool loop = false;
};

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Stops everything, frees the loaded sounds and closes the device; the
    // next call reopens it.
    static void end();

    // Background music.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // The file last started, "" when none was or it was stopped.
    const std::string& getBackgroundMusicFile() const { return musicFile_; }

    // Sound effects: an id (never 0) per playEffect, for stopEffect.
    void preloadEffect(const std::string& file);
    unsigned int playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned int id);
    void stopAllEffects();
    void unloadEffect(const std::string& file);

    // Volumes from 0 to 1 (clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Whether a real audio device is open.
    bool hasDevice();

    // The recorded calls, oldest first (the last 256 at most).
    const std::vector<AudioCall>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

private:
    enum class MusicState { Stopped, Playing, Paused };

    SimpleAudioEngine() = default;
    ~SimpleAudioEngine();

    bool openDevice();
    void closeDevice();
    void record(const char* op, const std::string& file = "", bool loop = false);
    std::string resolve(const std::string& file) const;
    _Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    void freeMusic();
    void haltMusic();

    // Device.
    bool triedDevice_ = false;
    bool deviceOpen_ = false;

    // Music.
    MusicState musicState_ = MusicState::Stopped;
    std::string musicFile_;
    bool musicLoop_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.0f;

    // Effects: loaded chunks by full path, and the channel each id plays on.
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<unsigned int, int> effectChannels_;
    unsigned int nextEffectId_ = 1;
    float effectsVolume_ = 1.0f;

    std::vector<AudioCall> history_;
};

}  // namespace engine

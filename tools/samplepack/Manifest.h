// The sample pack's manifest: what tools/samplepack renders. One entry a
// line; "#" starts a comment line.
//   pic NAME WIDTH HEIGHT RRGGBBAA       a picture (.png or .jpg by name)
//   sheet PLIST [PLIST...]               a sprite sheet, written under every
//   frame NAME WIDTH HEIGHT RRGGBBAA     given name, with the frame lines
//   end                                  up to "end"
//   tone NAME SECONDS HERTZ              a short beep
//   music NAME SECONDS                   a looping tune
// (sounds are PCM WAV for .wav names, MPEG audio for .mp3 names).
// "{a..b}" in a pic or tone name stands for one line per whole number from
// a to b. A name with blanks is written in double quotes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace samplepack {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    uint32_t rgba = 0;
};

struct Sheet {
    std::vector<std::string> plists;
    std::vector<Picture> frames;
};

struct Sound {
    std::string name;
    float seconds = 0;
    float hertz = 0;    // 0 for a tune
};

class Manifest {
public:
    // Reads the file; false with a message in error() on the first bad
    // line (its number and text).
    bool load(const std::string& path);
    const std::string& error() const { return error_; }

    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<Sheet>& sheets() const { return sheets_; }
    const std::vector<Sound>& sounds() const { return sounds_; }

    // "a{1..3}b" gives a1b, a2b, a3b; a name without a range gives itself.
    static std::vector<std::string> expand(const std::string& name);

private:
    bool parseLine(const std::vector<std::string>& words);
    static bool parsePicture(const std::vector<std::string>& words, Picture& out);
    static bool parseSound(const std::vector<std::string>& words, Sound& out);

    std::vector<Picture> pictures_;
    std::vector<Sheet> sheets_;
    std::vector<Sound> sounds_;
    bool inSheet_ = false;
    std::string error_;
};

}  // namespace samplepack

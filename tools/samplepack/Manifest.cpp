/*
 * Turns the manifest text into lists of pictures, sheets and sounds. load() splits each line into
 * words and hands them to parseLine, which checks them and appends the entries. inSheet_ carries
 * over from line to line and decides which kinds are accepted. Reading stops at the first bad
 * line, and entries appended before it stay in the lists.
 */
#include "Manifest.h"

#include <fstream>
#include <sstream>

namespace samplepack {

namespace {

// Words separated by blanks; a word in double quotes may hold blanks.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    // Blanks are skipped before the end test, so trailing ones add no empty word. The line: tone
    // "a b" 1 440 gives four words.
    while (in >> std::ws && in.peek() != EOF) {
        if (in.peek() == '"') {
            in.get();
            std::getline(in, w, '"');
        } else {
            in >> w;
        }
        words.push_back(w);
    }
    return words;
}

// Accepts whole numbers above zero only. stoi stops at the first odd character, so "12px" is
// caught by the length check; empty or overflowing text throws and gives false.
bool parseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size() && out > 0;
    } catch (...) {
        return false;
    }
}

// Unlike parseInt, this lets zero through; parseSound adds its own check for the pitch.
bool parseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::vector<std::string> Manifest::expand(const std::string& name) {
    size_t open = name.find('{');
    size_t dots = name.find("..", open);
    size_t close = name.find('}', dots);
    // Each search starts from the previous result, and a search from npos finds nothing, so a
    // missing part ends here with the name unchanged.
    if (open == std::string::npos || dots == std::string::npos ||
        close == std::string::npos)
        return {name};
    int first = 0, last = 0;
    // "a{8..10}b" gives a8b, a9b and a10b, without padding. "{3..1}" and "{0..2}" stay literal,
    // the second because parseInt refuses 0.
    if (!parseInt(name.substr(open + 1, dots - open - 1), first) ||
        !parseInt(name.substr(dots + 2, close - dots - 2), last) || last < first)
        return {name};
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(name.substr(0, open) + std::to_string(i) + name.substr(close + 1));
    return names;
}

bool Manifest::parsePicture(const std::vector<std::string>& words, Picture& out) {
    // words[0] is the kind, so a picture has five words, the last being exactly eight hex digits;
    // the later length check refuses "ff00zz00", which stops after four.
    if (words.size() != 5 || words[4].size() != 8) return false;
    out.name = words[1];
    try {
        size_t used = 0;
        out.rgba = static_cast<uint32_t>(std::stoul(words[4], &used, 16));
        if (used != 8) return false;
    } catch (...) {
        return false;
    }
    return parseInt(words[2], out.width) && parseInt(words[3], out.height);
}

bool Manifest::parseSound(const std::vector<std::string>& words, Sound& out) {
    // A tone needs a pitch above zero, which leaves 0 free to mark a tune.
    if (words[0] == "tone")
        return words.size() == 4 && parseFloat(words[2], out.seconds) &&
               parseFloat(words[3], out.hertz) && out.hertz > 0;
    out.hertz = 0;
    return words[0] == "music" && words.size() == 3 && parseFloat(words[2], out.seconds);
}

bool Manifest::parseLine(const std::vector<std::string>& words) {
    const std::string& kind = words[0];
    // Inside a sheet only "frame" and "end" are accepted, and a sheet must have at least one frame
    // by its "end". Frame names are not expanded.
    if (inSheet_) {
        if (kind == "end") {
            inSheet_ = false;
            return !sheets_.back().frames.empty();
        }
        Picture frame;
        if (kind != "frame" || !parsePicture(words, frame)) return false;
        sheets_.back().frames.push_back(frame);
        return true;
    }
    if (kind == "pic") {
        Picture pic;
        if (!parsePicture(words, pic)) return false;
        for (const std::string& name : expand(pic.name)) {
            pic.name = name;
            pictures_.push_back(pic);
        }
        return true;
    }
    if (kind == "sheet") {
        if (words.size() < 2) return false;
        sheets_.push_back(Sheet{{words.begin() + 1, words.end()}, {}});
        inSheet_ = true;
        return true;
    }
    Sound sound;
    // The last case: an unknown kind fails here too. Success also guarantees that words[1] exists
    // for the loop below.
    if (!parseSound(words, sound)) return false;
    for (const std::string& name : expand(words[1])) {
        sound.name = name;
        sounds_.push_back(sound);
    }
    return true;
}

bool Manifest::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        error_ = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words = splitWords(line);
        // Only a "#" that begins the first word makes a comment. Skipped lines still count, so the
        // number in the message matches the file.
        if (words.empty() || words[0][0] == '#') continue;
        if (!parseLine(words)) {
            error_ = path + ":" + std::to_string(number) + ": bad line: " + line;
            return false;
        }
    }
    if (inSheet_) {
        error_ = path + ": sheet without end";
        return false;
    }
    return true;
}

}  // namespace samplepack

// Writes the sample sounds of ".wav" names as 16-bit mono PCM WAV files: a
// beep with a soft start and end for effects and voices, a short arpeggio
// for a tune.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"

namespace samplepack {

class WavWriter {
public:
    static const int kSampleRate = 22050;

    // False with a message on stderr when the file cannot be written.
    static bool write(const Sound& sound, const std::string& path);
    // The samples the file holds.
    static std::vector<int16_t> samples(const Sound& sound);

private:
    static void appendTone(std::vector<int16_t>& out, float seconds, float hertz, float volume);
};

}  // namespace samplepack

// Writes the sample sounds that carry an MPEG audio name (".mp3") as real
// MPEG-1 Layer I data, so players that choose the decoder by the file
// name read them. A note is a sine in the one subband of the filter bank
// that holds its pitch; the decoder's synthesis turns it back into the
// note. Effects are one fading note, the tune a short arpeggio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"

namespace samplepack {

class MpegWriter {
public:
    static const int kSampleRate = 48000;
    static const int kSamplesPerFrame = 384;
    static const int kFrameBytes = 128;  // 128 kbit/s at 48 kHz

    // False with a message on stderr when the file cannot be written.
    static bool write(const Sound& sound, const std::string& path);
    // The whole stream: a title tag, then one frame per 384 samples of the
    // sound's length.
    static std::vector<uint8_t> encode(const Sound& sound);

private:
    struct Note {
        int subband;
        float hertz;  // of the sine in the subband signal
    };
    static Note noteAt(float hertz);
    static void appendFrame(std::vector<uint8_t>& out, int subband, const float values[12]);
};

}  // namespace samplepack

/*
 * Turns a sound into 16-bit samples and stores them behind a 44-byte RIFF header. write() asks
 * samples() for the data first, because the header holds sizes derived from the sample count.
 * samples() chooses between one tone and the tune by the pitch, and appendTone() adds the notes to
 * the same growing list.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace samplepack {

namespace {

// The notes of the tune, in hertz (a C major arpeggio up and down).
const float kTune[] = {261.63f, 329.63f, 392.00f, 523.25f, 392.00f, 329.63f};

// Shifting picks the bytes by value, so the host's byte order does not matter: 22050 (0x5622) in 4
// bytes becomes 22 56 00 00.
void putLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

void WavWriter::appendTone(std::vector<int16_t>& out, float seconds, float hertz, float volume) {
    const int count = static_cast<int>(seconds * kSampleRate);
    // A short tone gives a quarter of its samples to each ramp, a longer one 220 samples, about 10
    // ms. The minimum of 1 prevents a division by zero below.
    const int ramp = std::max(1, std::min(count / 4, kSampleRate / 100));
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        double envelope = std::min({1.0, double(i) / ramp, double(count - 1 - i) / ramp});
        double value = std::sin(2 * pi * hertz * i / kSampleRate) * envelope * volume;
        out.push_back(static_cast<int16_t>(value * 32767));
    }
}

std::vector<int16_t> WavWriter::samples(const Sound& sound) {
    std::vector<int16_t> out;
    if (sound.hertz > 0) {
        appendTone(out, sound.seconds, sound.hertz, 0.4f);
        return out;
    }
    const int notes = sizeof(kTune) / sizeof(kTune[0]);
    const float noteSeconds = 0.25f;
    // A note that would run past the end is dropped: 0.6 seconds gives two notes, not two and a
    // half.
    for (int i = 0; noteSeconds * (i + 1) <= sound.seconds; ++i)
        appendTone(out, noteSeconds, kTune[i % notes], 0.3f);
    return out;
}

bool WavWriter::write(const Sound& sound, const std::string& path) {
    std::vector<int16_t> data = samples(sound);
    const uint32_t bytes = static_cast<uint32_t>(data.size() * 2);
    std::string file = "RIFF";
    // 36 is the header after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's tag and size.
    putLE(file, 36 + bytes, 4);
    file += "WAVEfmt ";
    putLE(file, 16, 4);                 // format chunk size
    putLE(file, 1, 2);                  // PCM
    putLE(file, 1, 2);                  // mono
    putLE(file, kSampleRate, 4);
    putLE(file, kSampleRate * 2, 4);    // bytes per second
    putLE(file, 2, 2);                  // bytes per frame
    putLE(file, 16, 2);                 // bits per sample
    file += "data";
    putLE(file, bytes, 4);
    for (int16_t s : data) putLE(file, static_cast<uint16_t>(s), 2);
    std::ofstream out(path, std::ios::binary);
    out << file;
    if (!out) std::fprintf(stderr, "samplepack: cannot write %s\n", path.c_str());
    return bool(out);
}

}  // namespace samplepack

#include "MpegWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace samplepack {

namespace {

const int kSubbands = 32;
const int kBitsPerSample = 8;   // allocation code 7
const int kScaleFactor = 3;     // scale 2 / 2^(3/3) = 1.0
// The tune, in hertz: a C major arpeggio up and down.
const float kTune[] = {261.63f, 329.63f, 392.00f, 523.25f, 392.00f, 329.63f};
const float kNoteSeconds = 0.25f;

// Writes bits most significant first.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ == 0) out_.push_back(0);
            if ((value >> i) & 1) out_.back() |= static_cast<uint8_t>(0x80 >> used_);
            used_ = (used_ + 1) % 8;
        }
    }

private:
    std::vector<uint8_t>& out_;
    int used_ = 0;
};

// The sample code of a value in [-1, 1): a fraction with its first bit
// inverted; the all-ones code is not allowed.
uint32_t sampleCode(float value) {
    const int steps = (1 << kBitsPerSample) - 1;
    int code = static_cast<int>(std::lround((value + 1) * 0.5f * steps - 0.5f));
    return static_cast<uint32_t>(std::clamp(code, 0, steps - 1));
}

// An ID3v2.3 tag holding the title: players that look for MPEG audio by
// its first bytes recognise the tag rather than a Layer I frame.
std::vector<uint8_t> titleTag(const std::string& title) {
    const uint32_t frameSize = static_cast<uint32_t>(title.size() + 1);
    const uint32_t tagSize = 10 + frameSize;
    const uint8_t header[] = {'I', 'D', '3', 3, 0, 0,
                              uint8_t(tagSize >> 21 & 0x7f), uint8_t(tagSize >> 14 & 0x7f),
                              uint8_t(tagSize >> 7 & 0x7f), uint8_t(tagSize & 0x7f),
                              'T', 'I', 'T', '2',
                              uint8_t(frameSize >> 24), uint8_t(frameSize >> 16),
                              uint8_t(frameSize >> 8), uint8_t(frameSize), 0, 0,
                              0};  // text encoding: ISO-8859-1
    std::vector<uint8_t> tag(sizeof header + title.size());
    std::copy(std::begin(header), std::end(header), tag.begin());
    std::copy(title.begin(), title.end(), tag.begin() + sizeof header);
    return tag;
}

}  // namespace

void MpegWriter::appendFrame(std::vector<uint8_t>& out, int subband, const float values[12]) {
    size_t start = out.size();
    BitWriter bits(out);
    bits.put(0xfff, 12);  // sync
    bits.put(1, 1);       // MPEG-1
    bits.put(3, 2);       // Layer I
    bits.put(1, 1);       // no checksum
    bits.put(4, 4);       // 128 kbit/s
    bits.put(1, 2);       // 48 kHz
    bits.put(0, 2);       // no padding, not private
    bits.put(3, 2);       // single channel
    bits.put(0, 6);       // mode extension, copyright, original, emphasis
    for (int sb = 0; sb < kSubbands; ++sb) bits.put(sb == subband ? kBitsPerSample - 1 : 0, 4);
    bits.put(kScaleFactor, 6);
    for (int s = 0; s < 12; ++s) bits.put(sampleCode(values[s]), kBitsPerSample);
    out.resize(start + kFrameBytes, 0);
}

// A note of f hertz lies in subband f / 750; its subband signal runs at
// 1500 samples a second at the note's offset into the band (mirrored in
// odd bands, whose content the filter bank turns round).
MpegWriter::Note MpegWriter::noteAt(float hertz) {
    const float band = float(kSampleRate) / 64;
    int subband = std::clamp(static_cast<int>(hertz / band), 0, kSubbands - 1);
    float offset = hertz - subband * band;
    return {subband, subband % 2 ? band - offset : offset};
}

std::vector<uint8_t> MpegWriter::encode(const Sound& sound) {
    const float subbandRate = float(kSampleRate) / kSubbands;
    const int frames = std::max(1, static_cast<int>(sound.seconds * kSampleRate / kSamplesPerFrame));
    const int notes = sizeof(kTune) / sizeof(kTune[0]);
    const double pi = std::acos(-1.0);
    std::vector<uint8_t> out = titleTag(sound.name);
    for (int f = 0; f < frames; ++f) {
        float t = f * float(kSamplesPerFrame) / kSampleRate;
        int index = static_cast<int>(t / kNoteSeconds);
        float length = sound.hertz > 0 ? sound.seconds : kNoteSeconds;
        float into = sound.hertz > 0 ? t / length : (t - index * kNoteSeconds) / kNoteSeconds;
        Note note = noteAt(sound.hertz > 0 ? sound.hertz : kTune[index % notes]);
        float values[12];
        for (int s = 0; s < 12; ++s) {
            double n = f * 12.0 + s;
            // Each note fades out, so notes stay apart.
            values[s] = static_cast<float>(0.5 * (1 - into) * std::sin(2 * pi * note.hertz * n / subbandRate));
        }
        appendFrame(out, note.subband, values);
    }
    return out;
}

bool MpegWriter::write(const Sound& sound, const std::string& path) {
    std::vector<uint8_t> data = encode(sound);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) std::fprintf(stderr, "samplepack: cannot write %s\n", path.c_str());
    return bool(out);
}

}  // namespace samplepack

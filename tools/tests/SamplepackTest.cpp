// The sample-pack builder: manifest parsing and expansion, the sheet
// writer's packing, and the WAV files it writes.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Manifest.h"
#include "MpegWriter.h"
#include "PictureRenderer.h"
#include "SheetWriter.h"
#include "WavWriter.h"

using namespace samplepack;

namespace {

// The process id keeps test runs that overlap in time apart. Repeated calls within a run return
// the same folder, so a file name used twice is overwritten.
std::string tempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("samplepack_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed to a reader.
std::string writeTemp(const std::string& name, const std::string& text) {
    std::string path = tempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// Binary mode keeps sizes and offsets equal to those on disk. A file that cannot be opened reads
// as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(Manifest, ExpandsNumberRangesAndLeavesOtherNamesAlone) {
    EXPECT_EQ(Manifest::expand("rj_{1..3}-hd.png"),
              (std::vector<std::string>{"rj_1-hd.png", "rj_2-hd.png", "rj_3-hd.png"}));
    EXPECT_EQ(Manifest::expand("plain.png"), std::vector<std::string>{"plain.png"});
    // A range that runs downwards is no range: the name comes back with its braces.
    EXPECT_EQ(Manifest::expand("odd{3..1}.png"), std::vector<std::string>{"odd{3..1}.png"});
}

TEST(Manifest, ReadsEveryKindOfEntry) {
    Manifest m;
    ASSERT_TRUE(m.load(writeTemp("good.txt",
                                 "# comment\n\n"
                                 "pic a{1..2}.png 10 20 ff0000ff\n"
                                 "sheet s-hd.plist s.plist\n"
                                 "frame f1.png 8 8 00ff00ff\n"
                                 "end\n"
                                 "tone \"voice Two1.wav\" 0.1 440\n"
                                 "music m.mp3 1.0\n")))
        << m.error();
    // The range a{1..2} accounts for both pictures, so the sheet's frame f1.png is not counted
    // among them.
    ASSERT_EQ(m.pictures().size(), 2u);
    EXPECT_EQ(m.pictures()[1].name, "a2.png");
    EXPECT_EQ(m.pictures()[1].rgba, 0xff0000ffu);
    ASSERT_EQ(m.sheets().size(), 1u);
    EXPECT_EQ(m.sheets()[0].plists, (std::vector<std::string>{"s-hd.plist", "s.plist"}));
    ASSERT_EQ(m.sounds().size(), 2u);
    EXPECT_EQ(m.sounds()[0].name, "voice Two1.wav");
    // A music line carries no pitch. Zero is the value by which WavWriter::samples() chooses the
    // tune.
    EXPECT_EQ(m.sounds()[1].hertz, 0);
}

TEST(Manifest, RejectsBadLinesWithTheirNumber) {
    // The second field is text that the error message must contain; ":2:" stands for a fault on
    // the second line, so blank lines have to be counted too.
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"pic a.png 10 20\n", ":1:"},                       // no colour
        {"pic a.png 0 20 ffffffff\n", ":1:"},               // empty picture
        {"pic a.png 10 20 fffff\n", ":1:"},                 // short colour
        {"\npic a.png 10 x ffffffff\n", ":2:"},             // height not a number
        {"frame f.png 8 8 ffffffff\n", ":1:"},              // frame outside a sheet
        {"sheet s.plist\nend\n", ":2:"},                    // sheet without frames
        {"sheet s.plist\nframe f.png 8 8 ffffffff\n", "without end"},
        {"tone a.wav 0.1\n", ":1:"},                        // no pitch
        {"beep a.wav 0.1 440\n", ":1:"},                    // unknown kind
    };
    // A new Manifest per case keeps entries and errors of one bad text from reaching the next.
    for (const Case& c : cases) {
        Manifest m;
        EXPECT_FALSE(m.load(writeTemp("bad.txt", c.text))) << c.text;
        EXPECT_NE(m.error().find(c.where), std::string::npos) << c.text << " -> " << m.error();
    }
    Manifest missing;
    EXPECT_FALSE(missing.load(tempDir() + "/no-such-manifest.txt"));
}

TEST(WavWriter, WritesAConsistentPcmHeader) {
    Sound tone{"t.wav", 0.5f, 440};
    // WavWriter::write() does not look at the extension, so RIFF data is expected under this name
    // as well.
    std::string path = tempDir() + "/t.mp3";
    ASSERT_TRUE(WavWriter::write(tone, path));
    std::string data = readAll(path);
    // The checks below index up to byte 43, so a shorter file must end the test here.
    ASSERT_GE(data.size(), 44u);
    // Going through uint8_t stops a byte above 0x7f from being sign-extended and spoiling the
    // higher bits.
    auto le32 = [&](size_t at) {
        return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8 |
               uint32_t(uint8_t(data[at + 2])) << 16 | uint32_t(uint8_t(data[at + 3])) << 24;
    };
    EXPECT_EQ(data.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(le32(4), data.size() - 8);
    EXPECT_EQ(data.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(24), uint32_t(WavWriter::kSampleRate));
    EXPECT_EQ(le32(40), data.size() - 44);
    // Half a second is 11025 samples of two bytes, so 22050 bytes.
    EXPECT_EQ(le32(40), WavWriter::kSampleRate / 2 * 2u);
    // The tune is whole notes only, and never silent.
    EXPECT_FALSE(WavWriter::samples(Sound{"m", 1.0f, 0}).empty());
}

TEST(SheetWriter, PacksFramesWithoutOverlapInsideTheAtlas) {
    ASSERT_EQ(TTF_Init(), 0);
    Sheet sheet{{"pack-hd.plist"}, {}};
    // Widths run from 100 to 303 and heights cycle from 60 to 180, so the frames need several rows
    // of uneven height. The first row takes f0 to f7 and ends at 1010; f8 would pass 1024 and
    // starts the next row at y 182.
    for (int i = 0; i < 30; ++i)
        sheet.frames.push_back({"f" + std::to_string(i) + ".png", 100 + i * 7, 60 + i % 5 * 30, 0x808080ff});
    {
        // The inner block destroys the renderer, which owns its fonts, before TTF_Quit() shuts the
        // font library down.
        PictureRenderer renderer("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_TRUE(SheetWriter(renderer).write(sheet, tempDir()));
    }
    TTF_Quit();
    std::string plist = readAll(tempDir() + "/pack-hd.plist");
    EXPECT_NE(plist.find("<string>pack-hd.png</string>"), std::string::npos);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(plist, size, std::regex(R"(<key>size</key>\s*<string>\{(\d+),(\d+)\})")));
    int w = std::stoi(size[1]), h = std::stoi(size[2]);
    std::vector<SDL_Rect> rects;
    // The offset key after the string ties a match to the frame rectangle; sourceColorRect has the
    // same form and would otherwise be collected too.
    std::regex frame(R"(\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>\s*<key>offset)");
    for (std::sregex_iterator it(plist.begin(), plist.end(), frame), end; it != end; ++it)
        rects.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    // plistText() keeps the manifest order, so with equal counts rects[i] belongs to
    // sheet.frames[i].
    ASSERT_EQ(rects.size(), sheet.frames.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].w, sheet.frames[i].width);
        EXPECT_TRUE(rects[i].x + rects[i].w <= w && rects[i].y + rects[i].h <= h) << i;
        // Starting at i + 1 compares each pair once and never a rectangle with itself.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&rects[i], &rects[j])) << i << " and " << j;
    }
    EXPECT_TRUE(std::filesystem::exists(tempDir() + "/pack-hd.png"));
}

// The MPEG data decodes, by name as music and by content as an effect,
// into the note asked for.
TEST(MpegWriter, WritesMpegAudioThatDecodesToATone) {
    // The dummy driver lets the test run without a sound device. It has to be set before
    // SDL_Init(), which chooses the driver.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Opened as 16-bit mono at the writer's own rate, because Mix_LoadWAV() converts to the format
    // of the open device and the samples are read below as int16_t at that rate.
    ASSERT_EQ(Mix_OpenAudio(MpegWriter::kSampleRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    // Pitches in an even and an odd subband of the filter bank.
    for (float hertz : {440.0f, 880.0f, 1320.0f, 1700.0f}) {
        std::string path = tempDir() + "/tone.mp3";
        ASSERT_TRUE(MpegWriter::write(Sound{"tone.mp3", 0.5f, hertz}, path));
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        EXPECT_TRUE(music) << Mix_GetError();
        Mix_FreeMusic(music);

        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_TRUE(chunk) << Mix_GetError();
        const int16_t* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        // The first fifth of the note, before it fades: loud enough, and
        // its zero crossings give the pitch.
        size_t head = chunk->alen / 2 / 5, crossings = 0;
        double energy = 0;
        for (size_t i = 1; i < head; ++i) {
            energy += double(pcm[i]) * pcm[i];
            // A crossing is a change of sign between neighbours, with zero counted as positive.
            crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
        }
        double seconds = double(head) / MpegWriter::kSampleRate;
        // The root mean square of the head measures loudness, so near-silent output fails even if
        // its crossings happen to fit.
        EXPECT_GT(std::sqrt(energy / head), 1000.0) << hertz;
        // A tone crosses zero twice per cycle, hence the division by 2. At 440 Hz a head of about
        // 0.1 seconds has some 88 crossings, and the 5 percent margin allows about 4 more or
        // fewer.
        EXPECT_NEAR(crossings / 2.0 / seconds, hertz, hertz * 0.05);
        Mix_FreeChunk(chunk);
    }
    // Shuts down in the reverse order of the setup, after the music and chunks have been freed.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

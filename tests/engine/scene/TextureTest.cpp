/*
 * Checks how picture sizes read from file headers reach textures, sprites, sheet frames,
 * nine-patches and progress bars, and how the caches share and drop what they hold. The helpers
 * build only the leading bytes of a PNG or JPEG, as these tests need a picture's size and not its
 * pixels, and the fixture's write puts them on disk. A file has to be written before it is first
 * loaded, because a failed load is remembered as a placeholder. Frames are run where a test needs
 * the autorelease pool emptied or a scene change carried out. Labels are measured from their text
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Puts the highest byte first, as both picture formats do: 640 in two bytes is 0x02 0x80. Bits
// above the requested bytes are dropped, so the value has to fit, and no more than four bytes may
// be asked for, since the shift must stay within the integer's width.
std::string bigEndian(unsigned int value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// The first bytes of a PNG file: signature and header chunk.
std::string pngHeader(unsigned int width, unsigned int height)
{
    // The 13 is the length of the header's data: two four-byte sides and five more bytes. Those
    // five include zeros, so that string is built with an explicit length; without it, it would
    // end at the first zero. The width ends at byte 20 and the height at byte 24. The last four
    // bytes fill the checksum's place with zeros.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0, 4);
}

// A JPEG start: an APP0 segment, then a baseline start-of-frame segment.
std::string jpegHeader(unsigned int width, unsigned int height)
{
    // A segment's length includes its own two bytes, so 16 covers them and 14 bytes of filler. In
    // the frame the height comes before the width, the reverse of PNG.
    return std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(16, 2) + std::string(14, 'j') +
           std::string("\xFF\xC0", 2) + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) +
           bigEndian(width, 2) + std::string(12, '\0');
}

// A JPEG start whose frame, of the given marker, follows segments of the
// given markers (each with two bytes of its own), then a fill byte.
std::string jpegWithSegments(const std::string& markers, char frameMarker, unsigned int width, unsigned int height)
{
    std::string data("\xFF\xD8", 2);
    // Length 4 is the length field itself plus the two filler bytes. A reader has to step over
    // exactly that much to land on the next marker.
    for (char marker : markers) data += std::string("\xFF", 1) + marker + bigEndian(4, 2) + "ss";
    // The first 0xFF is the fill byte and the second starts the marker. With no segments before
    // it, the size ends at byte 12: two for the start, two of 0xFF, one marker, two of length, one
    // of precision and four for the sides.
    data += std::string("\xFF\xFF", 2) + frameMarker + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) +
            bigEndian(width, 2) + std::string(12, '\0');
    return data;
}

class TextureTest : public test::GameTest {
protected:
    // Writes a file into the writable directory, which lookups also search,
    // and waits until it is on disk, where the picture loader reads it.
    void write(const std::string& name, const std::string& data)
    {
        // A failed assertion leaves this helper only; the test that called it carries on.
        ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(tempDir().file(name), data));
        ASSERT_TRUE(SaveJournal::getInstance()->flush());
    }
};

TEST_F(TextureTest, PictureSizesComeFromTheHeader)
{
    struct Case {
        const char* name;
        std::string data;
        bool readable;
        int width, height;
    };
    // The markers C4, C8 and CC lie within the range C0 to CF, where frames are found, but are not
    // frames themselves, so they must be stepped over. Cutting the PNG at 20 bytes keeps the width
    // and loses the height. A segment length of 0 is less than the two bytes it occupies, so it
    // can't lead to a next segment. A width of 0x80000000 doesn't fit a signed int. The JPEG cut
    // at 12 bytes still has its whole size; at 11 it lacks the width's last byte.
    const Case cases[] = {
        {"png", pngHeader(640, 960), true, 640, 960},
        {"jpeg", jpegHeader(300, 200), true, 300, 200},
        {"png cut short", pngHeader(640, 960).substr(0, 20), false, 0, 0},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x04xx", 8), false, 0, 0},
        {"jpeg with a bad segment length", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), false, 0, 0},
        {"png without a width", pngHeader(0, 960), false, 0, 0},
        {"png without a height", pngHeader(640, 0), false, 0, 0},
        {"png wider than any picture", pngHeader(0x80000000u, 10), false, 0, 0},
        {"jpeg without a width", jpegHeader(0, 200), false, 0, 0},
        {"jpeg without a height", jpegHeader(300, 0), false, 0, 0},
        {"jpeg frame after tables and a fill byte", jpegWithSegments("\xC4\xC8\xCC\xDB", '\xC2', 30, 20), true, 30, 20},
        {"jpeg frame of the last kind", jpegWithSegments("", '\xCF', 31, 21), true, 31, 21},
        {"jpeg cut right after its size", jpegWithSegments("", '\xC0', 32, 22).substr(0, 12), true, 32, 22},
        {"jpeg cut inside its size", jpegWithSegments("", '\xC0', 32, 22).substr(0, 11), false, 0, 0},
        {"jpeg with only tables", jpegWithSegments("\xC4", '\xC4', 30, 20), false, 0, 0},
        {"not a picture", "hello world, this is text", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        // An unreadable picture must report false and also leave both sides at 0, so each case
        // checks all three results.
        EXPECT_EQ(c.readable, Texture2D::readPictureSize(c.data, w, h));
        EXPECT_EQ(c.width, w);
        EXPECT_EQ(c.height, h);
    }
}

TEST_F(TextureTest, SpritesTakeThePictureSizeAndShareTheTexture)
{
    write("hero.png", pngHeader(120, 80));
    Sprite* a = Sprite::create("hero.png");
    Sprite* b = Sprite::create("hero.png");
    EXPECT_EQ(Size(120, 80), a->getContentSize());
    EXPECT_EQ(Point(0.5f, 0.5f), a->getAnchorPoint());
    // Both sprites name the same file, so they must hold the very same texture object, and the
    // cache has one entry for the two.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(1u, TextureCache::getInstance()->count());
}

TEST_F(TextureTest, AJpegFrameBehindLargeMetadataStillGivesTheSize)
{
    // Three 60000-byte metadata segments put the frame ~180 KB into the file.
    std::string metadata;
    // The length 60000 counts its own two bytes, which leaves 59998 of filler. With its marker
    // each segment takes 60002 bytes, 180006 for the three.
    for (int i = 0; i < 3; ++i) metadata += std::string("\xFF\xE1", 2) + bigEndian(60000, 2) + std::string(59998, 'm');
    std::string jpeg = jpegHeader(300, 200);
    // The metadata goes right after the two-byte start marker, ahead of the segments the plain
    // header already has.
    write("tall.jpg", jpeg.substr(0, 2) + metadata + jpeg.substr(2));
    Sprite* sprite = Sprite::create("tall.jpg");
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(Size(300, 200), sprite->getContentSize());
}

TEST_F(TextureTest, AMissingPictureIsAPlaceholderLoggedOnce)
{
    Sprite* a = Sprite::create("nowhere.png");
    // The placeholder is cached under the missing name, so this second load finds it there and
    // logs nothing more.
    Sprite* b = Sprite::create("nowhere.png");
    EXPECT_EQ(Size(Texture2D::kPlaceholderSize, Texture2D::kPlaceholderSize), a->getContentSize());
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(1u, logs().count("nowhere.png"));

    // A file that exists but can't be read as a picture ends the same way as a missing one.
    write("broken.png", "not a picture");
    EXPECT_TRUE(Sprite::create("broken.png")->getTexture()->isPlaceholder());
    EXPECT_EQ(1u, logs().count("broken.png"));
}

// A texture taken out of the cache, by its file or by itself, is no longer
// found and the next load makes a new one; whoever still holds it keeps it.
TEST_F(TextureTest, ATextureRemovedFromTheCacheIsLoadedAfresh)
{
    write("a.png", pngHeader(10, 10));
    write("b.png", pngHeader(20, 20));
    TextureCache* cache = TextureCache::getInstance();
    struct Case {
        const char* name;
        const char* file;
        void (*remove)(TextureCache*, Texture2D*);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. Each case has its
    // own file, so neither finds a texture the other has loaded.
    const Case cases[] = {
        {"by its file", "a.png", [](TextureCache* c, Texture2D*) { c->removeTextureForKey("a.png"); }},
        {"by itself", "b.png", [](TextureCache* c, Texture2D* t) { c->removeTexture(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* held = cache->addImage(c.file);
        // Keeps the texture alive once the cache lets go. Without it the counts below could read a
        // destroyed object, and the fresh texture might be given the same address, which would
        // defeat the comparison of the two.
        held->retain();
        // Counts are compared with their values just before the removal, because the first case
        // leaves its fresh texture in the cache: the count here is 1, then 2.
        const size_t count = cache->count();
        const unsigned int references = held->retainCount();
        c.remove(cache, held);
        EXPECT_EQ(count - 1, cache->count());
        EXPECT_EQ(nullptr, cache->textureForKey(c.file));
        EXPECT_EQ(references - 1, held->retainCount()) << "the cache let go of it";
        Texture2D* fresh = cache->addImage(c.file);
        EXPECT_NE(held, fresh);
        EXPECT_EQ(fresh, cache->textureForKey(c.file));
        held->release();
    }
    // Neither an unknown name nor null removes anything; the two fresh textures remain.
    cache->removeTextureForKey("never.png");
    cache->removeTexture(nullptr);
    EXPECT_EQ(2u, cache->count());
}

TEST_F(TextureTest, UnusedTexturesCanBeDroppedAndSummarised)
{
    write("kept.png", pngHeader(10, 10));
    write("dropped.png", pngHeader(20, 20));
    Sprite* kept = Sprite::create("kept.png");
    // Keeps this sprite, and through it its texture, past the frame that empties the pool.
    kept->retain();
    Sprite::create("dropped.png");
    frames(1);  // the second sprite goes with the pool
    // Has to follow the frame: while the second sprite lives, its texture is still in use.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(1u, TextureCache::getInstance()->count());
    EXPECT_NE(nullptr, TextureCache::getInstance()->textureForKey("kept.png"));
    TextureCache::getInstance()->dumpCachedTextureInfo();
    // The two references are the cache's and the kept sprite's.
    EXPECT_TRUE(logs().contains("kept.png\" rc=2 10 x 10"));
    EXPECT_TRUE(logs().contains("TextureCache: 1 textures"));
    kept->release();
}

TEST_F(TextureTest, SpriteSheetsGiveFramesByName)
{
    write("sheet.png", pngHeader(256, 256));
    // A frame is written as {{x,y},{width,height}}. The icon leaves out its offset and source size
    // to exercise the defaults, and bad.png holds a string where a dictionary belongs.
    write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>button.png</key><dict>
      <key>frame</key><string>{{2,4},{100,50}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{104,54}</string>
    </dict>
    <key>icon.png</key><dict>
      <key>frame</key><string>{{110,4},{30,40}}</string>
      <key>rotated</key><true/>
    </dict>
    <key>bad.png</key><string>oops</string>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // One malformed entry is logged and passed over; the sheet still counts as loaded and its
    // other frames can be used.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(logs().contains("bad.png"));

    SpriteFrame* button = cache->spriteFrameByName("button.png");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(Rect(2, 4, 100, 50), button->getRect());
    EXPECT_EQ(Point(1, -1), button->getOffset());
    EXPECT_FALSE(button->isRotated());
    SpriteFrame* icon = cache->spriteFrameByName("icon.png");
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(icon->isRotated());
    // Without a source size the frame's own size stands in, as written and not swapped for the
    // rotation.
    EXPECT_EQ(Size(30, 40), icon->getOriginalSize());
    EXPECT_EQ(nullptr, cache->spriteFrameByName("missing.png"));

    Sprite* sprite = Sprite::createWithSpriteFrameName("button.png");
    // The sprite takes the source size of 104 by 54, not the 100 by 50 cut out of the sheet.
    EXPECT_EQ(Size(104, 54), sprite->getContentSize());
    EXPECT_TRUE(sprite->isFrameDisplayed(button));
    sprite->setDisplayFrame(icon);
    EXPECT_EQ(Size(30, 40), sprite->getContentSize());
    EXPECT_FALSE(sprite->isFrameDisplayed(button));

    // Frames are removed by the name of the sheet they came from, so the sheet's file name has to
    // be the one it was loaded with.
    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(nullptr, cache->spriteFrameByName("button.png"));
}

// Once a scene has left, the sheets only it showed go with their pictures;
// a sheet on screen, or one whose frame someone keeps, stays.
TEST_F(TextureTest, ASceneChangeFreesTheSheetsNothingShows)
{
    for (const char* name : {"shown", "kept", "left"}) {
        // Each name yields a picture and a sheet with a single frame, such as left.png, left.plist
        // and the frame left1.png. The sheet names no picture, so the one that shares its base
        // name is used.
        write(std::string(name) + ".png", pngHeader(64, 64));
        write(std::string(name) + ".plist", std::string(R"(<plist version="1.0"><dict><key>frames</key><dict><key>)") +
                                                name + R"(1.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>)"
                                                R"(</dict></dict></dict></plist>)");
    }
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("left.plist"));
    Scene* old = Scene::create();
    old->addChild(Sprite::createWithSpriteFrameName("left1.png"));
    runScene(old);
    frames(2);
    ASSERT_TRUE(cache->isSheetLoaded("left.plist")) << "the running scene shows it";
    // Loaded while the old scene runs, so the change to the next scene is the first these two
    // sheets go through.
    for (const char* sheet : {"shown.plist", "kept.plist"}) ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
    SpriteFrame* kept = cache->spriteFrameByName("kept1.png");
    // No sprite shows this frame, so the reference taken here is all that holds its sheet through
    // the change.
    kept->retain();
    Scene* next = Scene::create();
    next->addChild(Sprite::createWithSpriteFrameName("shown1.png"));
    runScene(next);
    frames(2);

    EXPECT_TRUE(cache->isSheetLoaded("shown.plist"));
    EXPECT_TRUE(cache->isSheetLoaded("kept.plist"));
    EXPECT_FALSE(cache->isSheetLoaded("left.plist"));
    EXPECT_EQ(nullptr, cache->spriteFrameByName("left1.png"));
    // The picture has to go along with its sheet; dropping the frames alone would leave the
    // texture in the cache.
    EXPECT_EQ(nullptr, TextureCache::getInstance()->textureForKey("left.png"));
    EXPECT_NE(nullptr, TextureCache::getInstance()->textureForKey("shown.png"));
    EXPECT_TRUE(cache->addSpriteFramesWithFile("left.plist")) << "a dropped sheet loads again";
    kept->release();
}

TEST_F(TextureTest, MissingSheetsAndFramesAreLoggedNotFatal)
{
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("none.plist"));
    // Well-formed, but its root is an array where a sheet needs a dictionary, so loading fails
    // without a file being missing.
    write("notasheet.plist", "<plist><array/></plist>");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("notasheet.plist"));
    // An unknown frame name gives a sprite with the placeholder's size, not null, so a caller can
    // use the result unchecked.
    Sprite* sprite = Sprite::createWithSpriteFrameName("ghost.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(Size(Texture2D::kPlaceholderSize, Texture2D::kPlaceholderSize),
              sprite->getContentSize());
    EXPECT_TRUE(logs().contains("none.plist"));
    EXPECT_TRUE(logs().contains("ghost.png"));
}

TEST_F(TextureTest, EmptySpritesTakeAPictureSetLater)
{
    write("later.png", pngHeader(33, 44));
    Sprite* sprite = Sprite::create();
    EXPECT_EQ(Size(0, 0), sprite->getContentSize());
    // A sprite made empty has no size of its own and takes the whole picture's; the rectangle set
    // afterwards replaces that with its own size.
    sprite->setTexture(TextureCache::getInstance()->addImage("later.png"));
    EXPECT_EQ(Size(33, 44), sprite->getContentSize());
    sprite->setTextureRect(Rect(0, 0, 10, 12));
    EXPECT_EQ(Size(10, 12), sprite->getContentSize());
}

TEST_F(TextureTest, NinePatchesStretchToTheirContentSize)
{
    write("panel.png", pngHeader(90, 60));
    Scale9Sprite* panel = Scale9Sprite::create("panel.png");
    EXPECT_EQ(Size(90, 60), panel->getContentSize());
    // With no insets given, the stretchable middle is the central third each way: 90 / 3 = 30 and
    // 60 / 3 = 20, starting one third in.
    EXPECT_EQ(Rect(30, 20, 30, 20), panel->effectiveCapInsets());
    panel->setContentSize(Size(400, 300));
    // Stretching changes the content and preferred sizes, while the original size stays that of
    // the picture.
    EXPECT_EQ(Size(90, 60), panel->getOriginalSize());
    EXPECT_EQ(Size(400, 300), panel->getPreferredSize());
}

// A part of the picture is used only when it is a real rectangle: one with
// a side of zero (or less) stands for the whole picture. Insets with either
// side set are taken as given; only all-zero insets mean thirds.
TEST_F(TextureTest, NinePatchesTakeAPartOnlyWhenItHasBothSides)
{
    write("sheet.png", pngHeader(90, 60));
    struct Case {
        const char* name;
        Rect rect;
        Rect insets;
        Size size;
        Rect effective;
    };
    // The insets describe the middle piece, measured from the corner of the part used: 5, 5, 30,
    // 20 in a part of 40 by 30 leaves a border of 5 on all sides. A rejected rectangle falls back
    // to the full 90 by 60, and its thirds follow from that size.
    const Case cases[] = {
        {"a part", Rect(10, 10, 40, 30), Rect(5, 5, 30, 20), Size(40, 30), Rect(5, 5, 30, 20)},
        {"no rectangle", Rect(), Rect(), Size(90, 60), Rect(30, 20, 30, 20)},
        {"zero width", Rect(10, 10, 0, 30), Rect(), Size(90, 60), Rect(30, 20, 30, 20)},
        {"zero height", Rect(10, 10, 40, 0), Rect(), Size(90, 60), Rect(30, 20, 30, 20)},
        {"negative width", Rect(10, 10, -5, 30), Rect(), Size(90, 60), Rect(30, 20, 30, 20)},
        {"insets of zero width", Rect(), Rect(40, 10, 0, 20), Size(90, 60), Rect(40, 10, 0, 20)},
        {"insets of zero height", Rect(), Rect(10, 25, 50, 0), Size(90, 60), Rect(10, 25, 50, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scale9Sprite* nine = Scale9Sprite::create("sheet.png", c.rect, c.insets);
        EXPECT_EQ(c.size, nine->getOriginalSize());
        EXPECT_EQ(c.size, nine->getContentSize());
        // The stored insets come back exactly as passed, even when all are zero; only the
        // effective ones turn into thirds.
        EXPECT_EQ(c.insets, nine->getCapInsets());
        EXPECT_EQ(c.effective, nine->effectiveCapInsets());
        EXPECT_EQ(Point(0.5f, 0.5f), nine->getAnchorPoint());
    }
}

TEST_F(TextureTest, LabelsMeasureDeterministicallyWithoutARenderer)
{
    struct Case {
        const char* name;
        std::string text;
        Size dimensions;
        Size expected;
    };
    const Case cases[] = {
        {"one line", "abcde", Size(), Size(30, 12)},
        {"two lines", "ab\nabcd", Size(), Size(24, 24)},
        {"wide characters", "\xE4\xBD\xA0\xE5\xA5\xBD", Size(), Size(20, 12)},
        {"wrapped at the width", "abcdefghij", Size(30, 0), Size(30, 24)},
        {"fixed box", "abc", Size(200, 100), Size(200, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::create(c.text, "Arial", 10, c.dimensions, TextHAlignment::Left);
        EXPECT_NEAR(c.expected.width, label->getContentSize().width, 1e-3);
        EXPECT_NEAR(c.expected.height, label->getContentSize().height, 1e-3);
    }
    Label* label = Label::create("a", "Arial", 10);
    // New text has to be measured again: four letters at 6 each make 24, up from 6.
    label->setString("aaaa");
    EXPECT_NEAR(24, label->getContentSize().width, 1e-3);
    EXPECT_EQ("aaaa", label->getString());
}

// A progress timer holds its sprite while it lives and lets go when it goes.
TEST_F(TextureTest, AProgressTimerHoldsItsSpriteWhileItLives)
{
    Sprite* sprite = Sprite::create();
    sprite->retain();
    // Empties the pool, which leaves the test's own reference as the only one and gives the counts
    // below a known start.
    frames(1);
    ASSERT_EQ(1u, sprite->retainCount());
    // The returned timer isn't kept: the pool alone owns it, so the next frame destroys it and
    // with it the reference to the sprite.
    ProgressTimer::create(sprite);
    EXPECT_EQ(2u, sprite->retainCount());
    frames(1);  // the timer goes with the pool
    EXPECT_EQ(1u, sprite->retainCount());
    sprite->release();
}

TEST_F(TextureTest, BarProgressShowsItsShareFromTheMidpoint)
{
    write("bar.png", pngHeader(200, 20));
    struct Case {
        const char* name;
        Point midpoint;
        Point rate;
        float percentage;
        Rect shown;
    };
    // The rate (1, 0) lets only the width follow the percentage, so the height stays 20. The start
    // is the midpoint's x times the hidden width: a quarter from the right shows 50 and starts at
    // 1 * (200 - 50) = 150, and half from the centre shows 100 and starts at 0.5 * (200 - 100) =
    // 50. Percentages are held between 0 and 100, so 150 shows the full bar and -5 an empty one.
    const Case cases[] = {
        {"left to right, half", Point(0, 0.5f), Point(1, 0), 50, Rect(0, 0, 100, 20)},
        {"left to right, full", Point(0, 0.5f), Point(1, 0), 100, Rect(0, 0, 200, 20)},
        {"right to left, quarter", Point(1, 0.5f), Point(1, 0), 25, Rect(150, 0, 50, 20)},
        {"from the centre, half", Point(0.5f, 0.5f), Point(1, 0), 50, Rect(50, 0, 100, 20)},
        {"clamped above 100", Point(0, 0.5f), Point(1, 0), 150, Rect(0, 0, 200, 20)},
        {"clamped below 0", Point(0, 0.5f), Point(1, 0), -5, Rect(0, 0, 0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setType(ProgressTimerType::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        Rect shown = bar->barRect();
        EXPECT_NEAR(c.shown.getMinX(), shown.getMinX(), 1e-3);
        EXPECT_NEAR(c.shown.size.width, shown.size.width, 1e-3);
        EXPECT_NEAR(c.shown.size.height, shown.size.height, 1e-3);
    }
}

}  // namespace

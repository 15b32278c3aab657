// The software renderer draws real scenes: each test builds a small tree,
// draws it headless at 640 x 960 (half the 1280 x 1920 design size) and
// reads pixels back at design coordinates.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/base/Array.h"
#include "engine/input/ScrollView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/AlertPainter.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

bool near(const Rgb& a, const Rgb& b, int tolerance = 12)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kGrey{128, 128, 128};

// A 200 x 200 picture in four quadrants: red top-left, green top-right,
// blue bottom-left, white bottom-right.
void writeQuadrantPicture(const std::string& path)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    auto fill = [&](int x, int y, Rgb c) {
        SDL_Rect r{x, y, 100, 100};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
    };
    fill(0, 0, kRed);
    fill(100, 0, kGreen);
    fill(0, 100, kBlue);
    fill(100, 100, kWhite);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The colour of one pixel of a 32-bit surface.
Rgb pixelOf(const SDL_Surface* surface, int px, int py)
{
    Uint32 value = static_cast<const Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return Rgb{r, g, b};
}

struct PixelCase {
    const char* what;
    float x, y;
    Rgb expected;
};

std::string readFile(const std::string& path)
{
    std::string data;
    FileUtils::getInstance()->getFileData(path, data);
    return data;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeQuadrantPicture(dir_.file("quad.png"));
        FileUtils::getInstance()->setSearchPaths({dir_.path()});
        Director* director = Director::getInstance();
        director->reset();
        GLView* view = GLView::create();
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(1280, 1920, ResolutionPolicy::ExactFit);
        director->setOpenGLView(view);
        backend_ = SdlRenderBackend::createHeadless(640, 960);
        ASSERT_TRUE(backend_);
        director->setRenderBackend(backend_.get());
        scene_ = Scene::create();
        scene_->retain();
    }
    void TearDown() override
    {
        scene_->release();
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        backend_.reset();
        Director::getInstance()->setOpenGLView(nullptr);
    }

    // Draws `scene_` (or the director's running scene) and keeps the frame.
    void draw(Scene* scene = nullptr)
    {
        backend_->drawScene(scene ? scene : scene_);
        grab();
    }
    void grab()
    {
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = backend_->capture();
        ASSERT_NE(frame_, nullptr);
    }
    // The colour drawn at a design point.
    Rgb at(float x, float y) const { return pixelOf(frame_, int(x / 2), int((1920 - y) / 2)); }
    // How many design points, taken every 2 units across [x0, x1) and up
    // [y0, y1), have a colour that `lit` accepts.
    template <typename Lit>
    int countLit(float x0, float x1, float y0, float y1, Lit lit) const
    {
        int count = 0;
        for (float x = x0; x < x1; x += 2)
            for (float y = y0; y < y1; y += 2) count += lit(at(x, y));
        return count;
    }
    // A missing or broken picture's placeholder shows a loud pink border.
    void expectPlaceholderBorderAt(float x, float y) const
    {
        Rgb border = at(x, y);
        EXPECT_GT(border.r, 120) << border;
        EXPECT_LT(border.g, 40) << border;
    }
    void expectPixels(std::initializer_list<PixelCase> cases) const
    {
        for (const PixelCase& c : cases)
            EXPECT_TRUE(near(at(c.x, c.y), c.expected)) << c.what << ": " << at(c.x, c.y) << " expected " << c.expected;
    }
    ~RenderTest() override
    {
        if (frame_) SDL_FreeSurface(frame_);
    }

    test::TempDir dir_;
    test::LogCapture log_;
    std::unique_ptr<SdlRenderBackend> backend_;
    Scene* scene_ = nullptr;
    SDL_Surface* frame_ = nullptr;
};

TEST_F(RenderTest, SpritesColourLayersAndTransformsLandWhereTheTreeSays)
{
    scene_->addChild(LayerColor::create(Color4B(128, 128, 128, 255)));
    // Centred at (400, 400): the picture spans 300..500 both ways.
    Sprite* plain = Sprite::create("quad.png");
    plain->setPosition(400, 400);
    scene_->addChild(plain);
    // Mirrored left to right.
    Sprite* mirrored = Sprite::create("quad.png");
    mirrored->setPosition(900, 400);
    mirrored->setFlipX(true);
    scene_->addChild(mirrored);
    // A child turned a quarter clockwise inside a parent scaled by 2.
    Node* parent = Node::create();
    parent->setPosition(640, 1400);
    parent->setScale(2);
    scene_->addChild(parent);
    Sprite* turned = Sprite::create("quad.png");
    turned->setRotation(90);
    parent->addChild(turned);
    // Half transparent, tinted: the blue quadrant over grey shows half blue
    // half grey, the white one turns the tint.
    Sprite* tinted = Sprite::create("quad.png");
    tinted->setPosition(400, 900);
    tinted->setColor(Color3B(255, 0, 0));
    scene_->addChild(tinted);
    // A sheet frame stored turned a quarter clockwise shows turned back.
    Texture2D* sheet = TextureCache::getInstance()->addImage("quad.png");
    Sprite* unturned = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(0, 0, 200, 200), true, Point(), Size(200, 200)));
    unturned->setPosition(900, 900);
    scene_->addChild(unturned);
    // A trimmed frame (the red quarter of a 200 x 200 picture) sits where
    // its offset puts it in the untrimmed box.
    Sprite* trimmed = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(0, 0, 100, 100), false, Point(-50, 50), Size(200, 200)));
    trimmed->setPosition(400, 1800 - 100);
    scene_->addChild(trimmed);
    draw();

    expectPixels({
        {"background", 50, 50, kGrey},
        {"plain top-left", 350, 450, kRed},
        {"plain top-right", 450, 450, kGreen},
        {"plain bottom-left", 350, 350, kBlue},
        {"plain bottom-right", 450, 350, kWhite},
        {"mirrored top-left", 850, 450, kGreen},
        {"mirrored bottom-right", 950, 350, kBlue},
        // Turned clockwise: the top-left quadrant goes to the top-right.
        {"turned top-right", 640 + 100, 1400 + 100, kRed},
        {"turned bottom-right", 640 + 100, 1400 - 100, kGreen},
        {"turned top-left", 640 - 100, 1400 + 100, kBlue},
        {"scaled edge", 640 + 190, 1400 + 190, kRed},
        {"outside the scaled child", 640 + 215, 1400, kGrey},
        {"tinted white", 450, 850, kRed},
        {"tinted green", 450, 950, kBlack},
        {"turned frame top-left", 850, 950, kGreen},
        {"turned frame bottom-left", 850, 850, kRed},
        {"turned frame bottom-right", 950, 850, kBlue},
        {"trimmed frame in its top-left", 350, 1750, kRed},
        {"trimmed frame's empty rest", 450, 1650, kGrey},
    });
}

TEST_F(RenderTest, OpacityBlendsAndNegativeZDrawsUnderTheParent)
{
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    LayerColor* front = LayerColor::create(Color4B(0, 0, 255, 255), 400, 400);
    front->setPosition(100, 100);
    scene_->addChild(front);
    // Under its parent: hidden where the parent covers it.
    LayerColor* under = LayerColor::create(Color4B(255, 0, 0, 255), 600, 200);
    front->addChild(under, -1);
    // Over its parent, half transparent: blue and green mixed.
    LayerColor* over = LayerColor::create(Color4B(0, 255, 0, 128), 200, 100);
    over->setPosition(0, 300);
    front->addChild(over, 1);
    // Invisible nodes draw nothing, children included.
    LayerColor* hidden = LayerColor::create(Color4B(255, 255, 255, 255), 100, 100);
    hidden->setPosition(1000, 1000);
    hidden->setVisible(false);
    scene_->addChild(hidden);
    draw();

    expectPixels({
        {"parent over its negative-z child", 200, 200, kBlue},
        {"negative-z child beyond the parent", 600, 200, kRed},
        {"half transparent child", 150, 450, Rgb{0, 128, 127}},
        {"hidden", 1050, 1050, kBlack},
    });
}

TEST_F(RenderTest, MissingPictureDrawsAPlaceholderAndLogsOnce)
{
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    for (int i = 0; i < 2; ++i) {
        Sprite* missing = Sprite::create("nowhere.png");
        missing->setPosition(640 + i * 300, 960);
        scene_->addChild(missing);
    }
    draw();
    draw();
    const Size& size = static_cast<Sprite*>(scene_->getChildren()->objectAtIndex(1))->getContentSize();
    ASSERT_GT(size.width, 0);
    // Its border is a loud pink, whatever is written inside.
    expectPlaceholderBorderAt(640 - size.width / 2 + 1, 960);
    EXPECT_EQ(log_.count("nowhere.png"), 1u);
}

TEST_F(RenderTest, ATextureFreedWhileTheBackendIsNotInstalledLeavesNoDanglingHandle)
{
    Sprite* sprite = Sprite::create("quad.png");
    sprite->setPosition(640, 960);
    scene_->addChild(sprite);
    draw();
    // The backend loaded the picture; now it is taken out of the director
    // and the texture goes while it is not installed.
    Director::getInstance()->setRenderBackend(nullptr);
    scene_->removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::instance().drain();
    backend_.reset();  // must not touch the freed texture
    SUCCEED();
}

TEST_F(RenderTest, PictureThatCannotBeDecodedDrawsAPlaceholderAndLogsOnce)
{
    // A readable header (so the size is known) followed by garbage.
    std::string data = readFile(dir_.file("quad.png")).substr(0, 33) + std::string(64, 'x');
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(dir_.file("corrupt.png"), data));
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    Sprite* corrupt = Sprite::create("corrupt.png");
    corrupt->setPosition(640, 960);
    scene_->addChild(corrupt);
    draw();
    draw();
    EXPECT_EQ(corrupt->getContentSize(), Size(200, 200));
    expectPlaceholderBorderAt(640 - 99, 960);
    EXPECT_EQ(log_.count("cannot decode"), 1u);
    // Its name is written across it (where fonts exist).
    if (TextRenderer(nullptr).hasFonts()) {
        EXPECT_GT(countLit(560, 720, 940, 980, [](Rgb c) { return c.g > 150; }), 10);
    }
}

TEST_F(RenderTest, LabelsAreMeasuredAndDrawnWithRealFonts)
{
    if (!TextRenderer(nullptr).hasFonts()) GTEST_SKIP() << "no TrueType font on this machine";
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    Label* label = Label::create("WWWW", "Arial", 100);
    label->setPosition(640, 960);
    label->setColor(Color3B(0, 255, 0));
    scene_->addChild(label);
    draw();

    Size measured = backend_->measureText("WWWW", "Arial", 100, Size());
    EXPECT_EQ(label->getContentSize(), measured);
    EXPECT_NE(measured, Label::estimateTextSize("WWWW", 100, 0));
    // Some green inside the box, none outside it.
    int green = countLit(640 - measured.width / 2, 640 + measured.width / 2, 960, 962, [](Rgb c) { return c.g > 128; });
    EXPECT_GT(green, 10);
    EXPECT_TRUE(near(at(640 + measured.width / 2 + 20, 960), kBlack));
    // A longer text is wider; a fixed box wraps it to its width.
    EXPECT_GT(backend_->measureText("WWWWWWWW", "Arial", 100, Size()).width, measured.width);
    EXPECT_LE(backend_->measureText("WW WW WW WW", "Arial", 100, Size(300, 0)).width, 300);
}

TEST_F(RenderTest, LabelsInAFixedBoxFollowTheirAlignment)
{
    if (!TextRenderer(nullptr).hasFonts()) GTEST_SKIP() << "no TrueType font on this machine";
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
        float litX, litY;  // a point in the text's corner of the box
    } cases[] = {
        {"left top", TextHAlignment::Left, TextVAlignment::Top, 0.1f, 0.8f},
        {"right top", TextHAlignment::Right, TextVAlignment::Top, 0.9f, 0.8f},
        {"centre centre", TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {"left bottom", TextHAlignment::Left, TextVAlignment::Bottom, 0.1f, 0.2f},
    };
    // The box spans 200..1000 across and 800..1200 up.
    auto litAround = [&](float fx, float fy) {
        float x = 200 + 800 * fx, y = 800 + 400 * fy;
        return countLit(x - 60, x + 60, y - 40, y + 40, [](Rgb c) { return c.r > 128; });
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
        Label* label = Label::create("MMM", "", 60, Size(800, 400), c.h, c.v);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(200, 800);
        scene->addChild(label);
        draw(scene);
        EXPECT_GT(litAround(c.litX, c.litY), 20) << c.name;
        // The opposite corner of the box stays empty.
        if (c.h != TextHAlignment::Center) {
            EXPECT_EQ(litAround(1 - c.litX, 1 - c.litY), 0) << c.name;
        }
    }
}

TEST_F(RenderTest, ABoxFixedOnOneSideShowsOnlyTheTextInsideIt)
{
    if (!TextRenderer(nullptr).hasFonts()) GTEST_SKIP() << "no TrueType font on this machine";
    struct Case {
        const char* name;
        Size box;
    } cases[] = {
        {"height only", Size(0, 30)},  // 100-point letters in a 30-point band
        {"width only", Size(120, 0)},  // a word wider than the box
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
        Label* label = Label::create("MMMMMM", "", 100, c.box, TextHAlignment::Left, TextVAlignment::Top);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(200, 800);
        scene->addChild(label);
        draw(scene);
        const Size shown = label->getContentSize();
        const float right = 200 + shown.width, top = 800 + shown.height;
        auto red = [](Rgb p) { return p.r > 128; };
        EXPECT_GT(countLit(200, right, 800, top, red), 10) << c.name;
        EXPECT_EQ(countLit(200, right, top + 4, top + 200, red), 0) << c.name << ": above the box";
        EXPECT_EQ(countLit(200, right, 600, 796, red), 0) << c.name << ": below the box";
        EXPECT_EQ(countLit(right + 4, right + 400, 800, top, red), 0) << c.name << ": right of the box";
    }
}

TEST_F(RenderTest, FontNamesMapToPackagedFontsOrTheFallback)
{
    std::string fallback = TextRenderer::fontFileFor("");
    if (fallback.empty()) GTEST_SKIP() << "no TrueType font on this machine";
    ASSERT_EQ(::mkdir((dir_.path() + "fonts").c_str(), 0755), 0);
    std::string packaged = dir_.path() + "fonts/Marker Felt.ttf";
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(packaged, readFile(fallback)));
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Marker Felt", packaged},
        {"fonts/Marker Felt.ttf", packaged},
        {"Helvetica-Bold", fallback},
        {"nowhere.ttf", fallback},
        {"", fallback},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRenderer::fontFileFor(c.name), c.expected) << c.name;
}

TEST_F(RenderTest, RenderTextureDrawsASubtreeThatASpriteShowsAndSaves)
{
    RenderTexture* target = RenderTexture::create(200, 200);
    Sprite* source = Sprite::create("quad.png");
    source->setPosition(100, 100);
    target->beginWithClear(0, 0, 0, 0);
    source->visit();
    target->end();

    // The texture's rows are bottom-up, so a sprite shows it upright when
    // flipped vertically.
    scene_->addChild(LayerColor::create(Color4B(128, 128, 128, 255)));
    Sprite* shown = Sprite::createWithTexture(target->getTexture());
    shown->setFlipY(true);
    shown->setPosition(400, 400);
    scene_->addChild(shown);
    // The render texture's own sprite is flipped already.
    target->setPosition(600, 300);
    scene_->addChild(target);
    draw();
    expectPixels({
        {"flipped top-left", 350, 450, kRed},
        {"flipped bottom-right", 450, 350, kWhite},
        {"own sprite top-left", 650, 450, kRed},
        {"own sprite bottom-right", 750, 350, kWhite},
    });

    // Saved files are upright, in the format asked for.
    struct Save {
        const char* name;
        ImageFormat format;
    } saves[] = {{"shot.png", ImageFormat::PNG}, {"shot.jpg", ImageFormat::JPEG}};
    for (const Save& save : saves) {
        ASSERT_TRUE(target->saveToFile(save.name, save.format)) << save.name;
        SDL_Surface* loaded = IMG_Load(dir_.file(save.name).c_str());
        ASSERT_NE(loaded, nullptr) << save.name;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        Rgb corner = pixelOf(argb, 20, 20);
        EXPECT_TRUE(near(corner, kRed, 30)) << save.name << " " << corner;
        SDL_FreeSurface(argb);
        SDL_FreeSurface(loaded);
    }
}

TEST_F(RenderTest, ScrollViewClipsItsContainerToTheView)
{
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    ScrollView* scroll = ScrollView::create(Size(400, 400));
    scroll->setPosition(200, 200);
    scroll->getContainer()->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 1000, 1000));
    scroll->setContainerSize(Size(1000, 1000));
    scroll->setContentOffset(Point(0, 0));
    scene_->addChild(scroll);
    draw();
    expectPixels({
        {"inside the view", 300, 300, kBlue},
        {"right of the view", 700, 300, kBlack},
        {"above the view", 300, 700, kBlack},
    });
}

TEST_F(RenderTest, NinePatchKeepsCornersAndProgressBarShowsItsPart)
{
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    // Stretched to 800 x 400 with 50-pixel borders: corners keep their
    // colours, the middle stretches.
    Scale9Sprite* nine = Scale9Sprite::create("quad.png", Rect(0, 0, 200, 200), Rect(50, 50, 100, 100));
    nine->setContentSize(Size(800, 400));
    nine->setAnchorPoint(Point(0, 0));
    nine->setPosition(100, 100);
    scene_->addChild(nine);
    // A horizontal bar at 50 % from the left shows the left half only.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("quad.png"));
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(50);
    bar->setPosition(400, 1200);
    scene_->addChild(bar);
    // A radial sweep of a quarter turn from twelve o'clock, clockwise,
    // shows the top-right quadrant only.
    ProgressTimer* radial = ProgressTimer::create(Sprite::create("quad.png"));
    radial->setPercentage(25);
    radial->setPosition(900, 1200);
    scene_->addChild(radial);
    draw();
    expectPixels({
        {"nine top-left corner", 120, 480, kRed},
        {"nine top-right corner", 880, 480, kGreen},
        {"nine bottom-left corner", 120, 120, kBlue},
        {"nine bottom-right corner", 880, 120, kWhite},
        {"bar shown half", 350, 1250, kRed},
        {"bar hidden half", 450, 1250, kBlack},
        {"radial swept quarter", 950, 1250, kGreen},
        {"radial unswept top-left", 850, 1250, kBlack},
        {"radial unswept bottom-right", 950, 1150, kBlack},
    });
}

TEST_F(RenderTest, FrameStatisticsShowOnlyWhenSwitchedOn)
{
    if (!TextRenderer(nullptr).hasFonts()) GTEST_SKIP() << "no TrueType font on this machine";
    scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    auto statsPixels = [&]() { return countLit(4, 200, 4, 40, [](Rgb c) { return c.r > 128; }); };
    draw();
    EXPECT_EQ(statsPixels(), 0);
    Director::getInstance()->setDisplayStats(true);
    draw();
    Director::getInstance()->setDisplayStats(false);
    EXPECT_GT(statsPixels(), 0);
}

TEST_F(RenderTest, AnOutputOfAnotherShapeKeepsTheDesignAspectBetweenBlackBars)
{
    // A square output: the 1280 x 1920 design fills 640 x 960 in the middle.
    std::unique_ptr<SdlRenderBackend> square = SdlRenderBackend::createHeadless(960, 960);
    ASSERT_TRUE(square);
    Director::getInstance()->setRenderBackend(square.get());
    scene_->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    // Something drawn left of the design area stays out of the bar.
    LayerColor* outside = LayerColor::create(Color4B(0, 255, 0, 255), 400, 1920);
    outside->setPosition(-400, 0);
    scene_->addChild(outside);
    square->drawScene(scene_);
    SDL_Surface* frame = square->capture();
    Director::getInstance()->setRenderBackend(backend_.get());
    ASSERT_NE(frame, nullptr);
    SDL_FRect area = square->viewport();
    EXPECT_EQ(area.x, 160);
    EXPECT_EQ(area.w, 640);
    EXPECT_EQ(area.h, 960);
    struct Case {
        const char* what;
        int px, py;
        Rgb expected;
    } cases[] = {
        {"left bar", 80, 480, kBlack},  {"left edge inside", 162, 480, kWhite}, {"middle", 480, 480, kWhite},
        {"right edge inside", 797, 10, kWhite}, {"right bar", 880, 480, kBlack}, {"bar's corner", 959, 959, kBlack},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(pixelOf(frame, c.px, c.py), c.expected)) << c.what << ": " << pixelOf(frame, c.px, c.py);
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, ALineOneDesignPointThinStillShowsAtHalfSize)
{
    // White with two black rows a point thin, one on an even and one on an
    // odd row: scaling by half without filtering drops one of them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    for (int row : {20, 41}) {
        SDL_Rect line{0, row, 64, 1};
        SDL_FillRect(s, &line, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    }
    IMG_SavePNG(s, dir_.file("lines.png").c_str());
    SDL_FreeSurface(s);
    Sprite* sprite = Sprite::create("lines.png");
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(200, 200);
    scene_->addChild(sprite);
    draw();
    // The picture covers output rows (1920 - 264) / 2 = 828 to 860; each
    // line darkens some row of the column through its middle.
    for (int row : {20, 41}) {
        int darkest = 255;
        int around = (1920 - 200 - 64) / 2 + row / 2;
        for (int py = around - 1; py <= around + 1; ++py) darkest = std::min(darkest, pixelOf(frame_, 116, py).r);
        EXPECT_LT(darkest, 200) << "the line on row " << row << " vanished";
    }
}

TEST_F(RenderTest, TheWaitingMessageBoxShowsOverTheSceneOneAfterAnother)
{
    if (!TextRenderer(nullptr).hasFonts()) GTEST_SKIP() << "no TrueType font on this machine";
    scene_->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    setMessageBoxShown(true);
    messageBox("You received 25 coins!", "Gift");
    messageBox("Mail sent.", "Mail");
    AlertLayout first = layoutAlert(waitingMessageBoxes().front(), Size(1280, 1920), *backend_);
    draw();
    // The panel is light and centred, the scene around it dimmed but seen.
    EXPECT_TRUE(near(at(first.panel.getMinX() + 20, first.panel.getMidY()), Rgb{250, 250, 250}));
    EXPECT_NEAR(first.panel.getMidX(), 640, 1);
    EXPECT_NEAR(first.panel.getMidY(), 960, 1);
    EXPECT_TRUE(first.panel.containsPoint(Point(first.button.getMidX(), first.button.getMidY())));
    EXPECT_GT(first.title.size.height, 0);
    EXPECT_GT(first.text.size.height, 0);
    Rgb dimmed = at(100, 100);
    EXPECT_GT(dimmed.r, 80) << dimmed;
    EXPECT_LT(dimmed.r, 220) << dimmed;
    // Text is drawn dark on the panel.
    auto darkOnPanel = [&](const Rect& r) {
        return countLit(r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY(), [](Rgb c) { return c.r < 120; });
    };
    EXPECT_GT(darkOnPanel(first.title), 0);
    EXPECT_GT(darkOnPanel(first.text), 0);
    // A thin grey frame rings the panel on all four sides, and no more.
    const Rect& p = first.panel;
    const Point frame[] = {{p.getMinX() - 2, p.getMidY()}, {p.getMaxX() + 2, p.getMidY()},
                           {p.getMidX(), p.getMinY() - 2}, {p.getMidX(), p.getMaxY() + 2}};
    for (const Point& edge : frame) EXPECT_TRUE(near(at(edge.x, edge.y), Rgb{90, 90, 90}, 2)) << edge.x << "," << edge.y;
    const Point beyond[] = {{p.getMinX() - 6, p.getMidY()}, {p.getMaxX() + 6, p.getMidY()},
                            {p.getMidX(), p.getMinY() - 6}, {p.getMidX(), p.getMaxY() + 6}};
    for (const Point& out : beyond) EXPECT_EQ(at(out.x, out.y).r, dimmed.r) << out.x << "," << out.y;

    closeMessageBox();
    AlertLayout second = layoutAlert(waitingMessageBoxes().front(), Size(1280, 1920), *backend_);
    draw();
    EXPECT_TRUE(near(at(second.panel.getMinX() + 20, second.panel.getMidY()), Rgb{250, 250, 250}))
        << "the second box shows";
    closeMessageBox();
    draw();
    setMessageBoxShown(false);
    EXPECT_TRUE(near(at(100, 100), kRed));
    EXPECT_TRUE(near(at(640, 960), kRed));
}

struct TransitionCase {
    const char* name;
    bool crossFade;
    float elapsed;  // of a 1 s transition
    Rgb expected;   // from red to blue
};

// Test names and failures show the case by name, not its raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class TransitionTest : public RenderTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, BothScenesAreDrawnByProgress)
{
    const TransitionCase& c = GetParam();
    Director* director = Director::getInstance();
    Scene* from = Scene::create();
    from->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    director->runWithScene(from);
    director->stepFrame(0);
    Scene* to = Scene::create();
    to->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director->replaceScene(c.crossFade ? static_cast<Scene*>(TransitionCrossFade::create(1, to))
                                       : static_cast<Scene*>(TransitionFade::create(1, to)));
    director->stepFrame(0);
    director->stepFrame(c.elapsed);
    grab();
    EXPECT_TRUE(near(at(640, 960), c.expected, 16)) << at(640, 960) << " expected " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransitionTest,
                         ::testing::Values(TransitionCase{"CrossFadeHalfway", true, 0.5f, Rgb{128, 0, 127}},
                                           TransitionCase{"FadeQuarterToBlack", false, 0.25f, Rgb{128, 0, 0}},
                                           TransitionCase{"FadeThreeQuartersFromBlack", false, 0.75f,
                                                          Rgb{0, 0, 128}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

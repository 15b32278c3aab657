// Sharing an appraisal with the software renderer installed: the screenshot
// file, the first-share bonus and mark, and the tap the share eats. Set
// TOVA_SHOT_DIR to also keep a picture of the screen there.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Dressup/AppraisalLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Widgets/StatusBar.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/game/appraisal/AppraisalFixture.h"

using namespace engine;

namespace {

// The share button's middle in design coordinates.
const Point kShareButton(1100, 1740);
// The share menu's and the first-share mark's tags, and the picture's name.
const int kShareMenu = 123321;
const int kFirstShareMark = 12322;
const char* const kScreenshot = "screenshot.jpg";

// The colour of one pixel of a picture file, read as RGBA.
SDL_Color pixelOf(const std::string& path, float xFraction, float yFraction)
{
    SDL_Color colour{0, 0, 0, 0};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return colour;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int x = static_cast<int>(xFraction * (rgba->w - 1));
    int y = static_cast<int>(yFraction * (rgba->h - 1));
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    colour = SDL_Color{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    SDL_FreeSurface(rgba);
    return colour;
}

// Within what a JPEG's loss leaves of a flat colour.
bool sameColour(SDL_Color a, SDL_Color b)
{
    const int loss = 6;
    return std::abs(a.r - b.r) <= loss && std::abs(a.g - b.g) <= loss && std::abs(a.b - b.b) <= loss;
}

// A translucent picture drawn over an opaque one.
SDL_Color over(SDL_Color top, SDL_Color below)
{
    auto mix = [&](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * top.a + b * (255 - top.a)) / 255); };
    return SDL_Color{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

class AppraisalShareTest : public AppraisalTest {
protected:
    void SetUp() override
    {
        AppraisalTest::SetUp();
        backend = SdlRenderBackend::createHeadless(640, 960);
        ASSERT_NE(backend, nullptr);
        Director::getInstance()->setRenderBackend(backend.get());
        AdManager::getInstance()->onInitialized("Wechat=1");
    }
    void TearDown() override
    {
        AppraisalTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
        backend.reset();
    }

    std::string shot() const { return tempDir().file(kScreenshot); }
    // Files of the writable directory whose name starts with the screenshot's.
    int screenshotFiles() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(tempDir().path())) {
            if (entry.path().filename().string().rfind(kScreenshot, 0) == 0) ++count;
        }
        return count;
    }
    void keepPicture(const char* name)
    {
        const char* dir = std::getenv("TOVA_SHOT_DIR");
        if (!dir) return;
        frames(1);
        EXPECT_TRUE(backend->saveScreenshot(std::string(dir) + "/" + name));
        // The shared picture itself, as a PNG to look at.
        if (SDL_Surface* shared = IMG_Load(shot().c_str())) {
            IMG_SavePNG(shared, (std::string(dir) + "/shared_" + name).c_str());
            SDL_FreeSurface(shared);
        }
    }

    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(AppraisalShareTest, ShareSavesOneScreenshotPaysTheFirstShareAndEatsTheNextTap)
{
    prepareTask(3, kOutfitS);
    AppraisalLayer* layer = open(3);
    ASSERT_NE(layer->getChildByTag(kFirstShareMark), nullptr);
    ASSERT_NE(layer->getChildByTag(kShareMenu), nullptr);
    tapTimes(3);
    keepPicture("appraisal_award.png");
    int paid = money();

    tap(kShareButton);
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(shot()));
    EXPECT_EQ(screenshotFiles(), 1) << "no temporary file is left beside the screenshot";
    SDL_Surface* picture = IMG_Load(shot().c_str());
    ASSERT_NE(picture, nullptr);
    SDL_FreeSurface(picture);
    std::ifstream file(shot(), std::ios::binary);
    EXPECT_EQ(file.get(), 0xFF);
    EXPECT_EQ(file.get(), 0xD8);  // a JPEG
    EXPECT_TRUE(layer->isShared());
    EXPECT_EQ(layer->getChildByTag(kFirstShareMark), nullptr);
    EXPECT_NE(layer->getChildByTag(kShareMenu), nullptr);
    EXPECT_EQ(money(), paid + 100);
    ASSERT_NE(manager->statusBar, nullptr);
    EXPECT_EQ(manager->statusBar->getMessage(), StringManager::getInstance()->getString(6));
    EXPECT_FALSE(manager->statusBar->isAutoHide());

    // A second press before any other tap takes no second picture.
    std::filesystem::remove(shot());
    tap(kShareButton);
    frames(1);
    EXPECT_FALSE(std::filesystem::exists(shot()));
    EXPECT_EQ(spritesShowing(layer, "flash-hd.png").size(), 2u);

    tapBoard();
    EXPECT_FALSE(layer->isShared());
    EXPECT_EQ(layer->getTapCounter(), 4);
    tapBoard();
    EXPECT_EQ(layer->getTapCounter(), 5);

    // The bonus is paid once per task.
    tap(kShareButton);
    frames(1);
    EXPECT_TRUE(std::filesystem::exists(shot()));
    EXPECT_EQ(money(), paid + 100);
    EXPECT_EQ(layer->getChildByTag(kFirstShareMark), nullptr);
    keepPicture("appraisal_shared.png");
}

TEST_F(AppraisalShareTest, TheSavedPictureShowsTheBoardAtFullHeight)
{
    prepareTask(3, kOutfitS);
    AppraisalLayer* layer = open(3);
    ASSERT_LT(ScreenLayout::sy(), ScreenLayout::plainSy()) << "the banner band is open";
    std::vector<Sprite*> boards = spritesShowing(layer, "P_zhezhao-hd.png");
    ASSERT_EQ(boards.size(), 1u);
    tap(kShareButton);
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(shot()));

    // The board's and the banner backdrop's own flat colours, away from
    // their labels and borders.
    FileUtils* files = FileUtils::getInstance();
    SDL_Color board = pixelOf(files->fullPathForFilename("P_zhezhao-hd.png"), 0.02f, 0.9f);
    SDL_Color banner = pixelOf(files->fullPathForFilename("banner_backdrop.png"), 0.02f, 0.5f);
    // The board is a translucent veil: over the banner band it shows as a
    // blend, which a banner-height board would leave as the plain backdrop.
    SDL_Color veiled = over(board, banner);
    ASSERT_FALSE(sameColour(veiled, banner));
    for (float fromBottom : {0.005f, 0.02f, 0.05f}) {
        SDL_Color shown = pixelOf(shot(), 0.02f, 1.0f - fromBottom);
        EXPECT_TRUE(sameColour(shown, veiled))
            << "bottom row " << fromBottom << ": (" << int(shown.r) << ", " << int(shown.g) << ", "
            << int(shown.b) << ") is not the board's (" << int(veiled.r) << ", " << int(veiled.g) << ", "
            << int(veiled.b) << ")";
    }
    EXPECT_FLOAT_EQ(boards[0]->getScaleY(), ScreenLayout::sy()) << "the screen keeps its banner band";
}

TEST_F(AppraisalShareTest, AScreenshotThatCannotBeSavedPaysNothingAndCanBeTriedAgain)
{
    prepareTask(3, kOutfitS);
    AppraisalLayer* layer = open(3);
    tapTimes(3);
    int paid = money();
    // A folder in the picture's place: the picture cannot be written.
    ASSERT_TRUE(std::filesystem::create_directory(shot()));

    tap(kShareButton);
    frames(1);
    EXPECT_FALSE(layer->isShared());
    EXPECT_EQ(money(), paid);
    EXPECT_NE(layer->getChildByTag(kFirstShareMark), nullptr) << "the bonus is still to earn";
    EXPECT_NE(layer->getChildByTag(kShareMenu), nullptr);
    ASSERT_NE(manager->statusBar, nullptr);
    EXPECT_EQ(manager->statusBar->getMessage(), "The screenshot could not be saved. Please try again.");
    EXPECT_TRUE(spritesShowing(layer, "flash-hd.png").empty());
    EXPECT_TRUE(logs().contains("the screenshot was not saved"));
    EXPECT_EQ(screenshotFiles(), 1) << "no temporary file is left behind";
    tapBoard();
    EXPECT_EQ(layer->getTapCounter(), 5) << "the next tap is not eaten";

    std::filesystem::remove(shot());
    tap(kShareButton);
    frames(1);
    EXPECT_TRUE(std::filesystem::is_regular_file(shot()));
    EXPECT_TRUE(layer->isShared());
    EXPECT_EQ(money(), paid + 100);
    EXPECT_EQ(layer->getChildByTag(kFirstShareMark), nullptr);
    EXPECT_EQ(manager->statusBar->getMessage(), StringManager::getInstance()->getString(6));
}

TEST_F(AppraisalShareTest, WithoutTheShareSwitchThereIsNoShareButton)
{
    AdManager::getInstance()->reset();
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    EXPECT_EQ(layer->getChildByTag(kShareMenu), nullptr);
    EXPECT_EQ(layer->getChildByTag(kFirstShareMark), nullptr);
    tap(kShareButton);
    frames(1);
    EXPECT_FALSE(std::filesystem::exists(shot()));
    EXPECT_EQ(layer->getTapCounter(), 2);
}

}  // namespace

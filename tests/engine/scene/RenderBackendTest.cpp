/*
 * Puts a recording renderer behind the director and checks what the engine asks of it: drawing,
 * text measuring, rendering into textures, saving and texture release. The fixture installs the
 * fake for each test and takes it out afterwards. Nothing is drawn or written, so the tests look
 * only at the arguments that arrive and at what the engine does with the answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderBackend.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Records what the scene module asks of a renderer.
class FakeBackend : public RenderBackend {
public:
    void drawScene(Scene* scene) override { drawn.push_back(scene); }
    void renderIntoTexture(Texture2D* target, const std::vector<Node*>& nodes, bool clear,
                           const Color4B& clearColor) override
    {
        rendered = nodes;
        cleared = clear;
        this->clearColor = clearColor;
    }
    bool saveTexture(Texture2D*, const std::string& fullPath, ImageFormat) override
    {
        savedTo = fullPath;
        return true;
    }
    // Width depends only on the text length and height is fixed, so an expected size can be worked
    // out by hand: "abc" gives 300 by 50. Font, size and bounds are ignored.
    Size measureText(const std::string& text, const std::string&, float, const Size&) override
    {
        return Size(float(text.size()) * 100, 50);
    }
    void textureReleased(Texture2D*) override { ++released; }

    std::vector<Scene*> drawn;
    std::vector<Node*> rendered;
    bool cleared = false;
    Color4B clearColor;
    std::string savedTo;
    int released = 0;
};

class RenderBackendTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Director::getInstance()->setRenderBackend(&backend_);
    }
    // The base class tears down first, so calls it causes still reach a live backend. The pointer
    // is then cleared because backend_ is destroyed with the fixture.
    void TearDown() override
    {
        GameTest::TearDown();
        Director::getInstance()->setRenderBackend(nullptr);
    }
    FakeBackend backend_;
};

TEST_F(RenderBackendTest, EveryFrameDrawsTheRunningScene)
{
    Scene* scene = Scene::create();
    runScene(scene);
    frames(2);
    // Three draws for two frames: runScene has already run one.
    EXPECT_EQ((std::vector<Scene*>{scene, scene, scene}), backend_.drawn);
}

TEST_F(RenderBackendTest, LabelsAreMeasuredByTheBackend)
{
    Label* label = Label::create("abc", "Arial", 20);
    EXPECT_EQ(Size(300, 50), label->getContentSize());
}

TEST_F(RenderBackendTest, RenderTexturesCollectWhatIsVisitedBetweenBeginAndEnd)
{
    RenderTexture* target = RenderTexture::create(64, 32);
    EXPECT_EQ(Size(64, 32), target->getContentSize());
    Node* outside = Node::create();
    Node* inside = Node::create();
    // Visited before the target begins, so it must not show up among the collected nodes.
    outside->visit();
    target->beginWithClear(1, 0, 0, 1);
    inside->visit();
    target->end();
    EXPECT_EQ((std::vector<Node*>{inside}), backend_.rendered);
    EXPECT_TRUE(backend_.cleared);
    // The clear colour goes in as floats from 0 to 1 and arrives as bytes, so 1 becomes 255.
    EXPECT_EQ(Color4B(255, 0, 0, 255), backend_.clearColor);
    EXPECT_EQ(nullptr, RenderTexture::current());

    EXPECT_TRUE(target->saveToFile("shot.png", ImageFormat::PNG));
    // The caller gives a bare file name. The backend receives the full path, here inside the
    // test's temporary directory.
    EXPECT_EQ(tempDir().file("shot.png"), backend_.savedTo);
}

TEST_F(RenderBackendTest, WithoutABackendSavingFailsWithALogLine)
{
    // Takes out the fixture's fake. Begin and end must still work as a pair without a renderer,
    // and only the save reports failure.
    Director::getInstance()->setRenderBackend(nullptr);
    RenderTexture* target = RenderTexture::create(8, 8);
    target->begin();
    target->end();
    EXPECT_FALSE(target->saveToFile("shot.jpg", ImageFormat::JPEG));
    EXPECT_TRUE(logs().contains("no renderer to save 'shot.jpg'"));
}

TEST_F(RenderBackendTest, TheBackendHearsWhenATextureGoes)
{
    Texture2D* texture = Texture2D::createBlank(4, 4);
    texture->retain();
    // The frame drains the autorelease pool, which leaves the test's reference as the last one.
    // Without it the release below would not destroy the texture.
    frames(1);
    texture->release();
    EXPECT_EQ(1, backend_.released);
}

}  // namespace

// The garment card: which picture it shows and how it is pinned, the empty
// card of a bad record, and the closing tap with its ring, chime, lock
// release and delegate call.
#include <string>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/game/cards/CardsTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// A delegate that records its calls and whether the card had left by then.
class CardWatcher : public DescriptionDelegate {
public:
    // Taken inside the call, because afterwards the test could no longer tell whether the card
    // left before or after its delegate was told.
    void descriptionBack() override
    {
        ++calls;
        cardRunningAtCall = card && card->isRunning();
    }
    DescriptionLayer* card = nullptr;
    int calls = 0;
    // Starts true, so a call that never comes can't pass for one made after the card left.
    bool cardRunningAtCall = true;
};

DescriptionLayer* makeCard(const std::string& id)
{
    DescriptionLayer* card = DescriptionLayer::create();
    card->displayFileName(String::create(id));
    return card;
}

// The card's sprites other than its frame: the garment picture, if any.
std::vector<Sprite*> garmentPictures(DescriptionLayer* card)
{
    std::vector<Sprite*> found;
    for (Node* child : test::allNodes(card)) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        // The parent check drops sprites deeper in the tree, and the frame is told apart by its
        // texture's file name, so a renamed frame picture would count as a garment.
        if (sprite && sprite->getParent() == card &&
            sprite->getTexture()->getPath().find("W_yifushuoming-hd.png") == std::string::npos) {
            found.push_back(sprite);
        }
    }
    return found;
}

std::string pictureName(Sprite* sprite) { return test::pictureOf(sprite); }

}  // namespace

// Each case fills a new card and compares its one picture. 7104 and 7105 mark the end of the
// bottom-anchored list: both show the whole picture, but 7104 is pinned at (1, 0) and 7105 at (1,
// 1).
TEST_F(CardsTest, TheCardPicksItsPictureAndAnchorByTheGarmentLists)
{
    struct Case {
        const char* id;
        const char* parts;  // forced "parts", or null for the catalogue's
        const char* picture;
        Point anchor;
    };
    const Case cases[] = {
        {"7100", nullptr, "7100-hd.png", Point(1, 0)},    // bottom-anchored
        {"6103", nullptr, "6103-hd.png", Point(1, 0)},    // bottom-anchored, one layer
        {"7101", nullptr, "7101-hd.png", Point(1, 0)},    // the rest of the bottom-anchored list
        {"7102", nullptr, "7102-hd.png", Point(1, 0)},
        {"7103", nullptr, "7103quan-hd.png", Point(1, 0)},
        {"7104", nullptr, "7104quan-hd.png", Point(1, 0)},
        {"7105", nullptr, "7105quan-hd.png", Point(1, 1)}, // past the list's end
        {"1029", nullptr, "D1029-hd.png", Point(1, 1)},   // its own card picture
        {"1029", "2", "D1029-hd.png", Point(1, 1)},       // own picture whatever the layers
        {"1002", nullptr, "1002-hd.png", Point(1, 1)},    // one layer
        {"1001", nullptr, "1001quan-hd.png", Point(1, 1)} // several layers: the whole picture
    };
    Scene* scene = runSceneWithButtonsAt({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.parts ? " parts " + std::string(c.parts) : ""));
        Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName(c.id);
        ASSERT_NE(record, nullptr);
        // Copied before the entry is replaced, and put back at the end of the case, since the
        // record belongs to the manager and later cases read it too.
        std::string parts = record->valueForKey("parts")->getString();
        if (c.parts) record->setObject(String::create(c.parts), "parts");

        DescriptionLayer* card = makeCard(c.id);
        scene->addChild(card, 20);
        std::vector<Sprite*> pictures = garmentPictures(card);
        // Stops here on an empty card, as pictures[0] below needs an element; the dumped tree
        // shows what the card held instead.
        ASSERT_EQ(pictures.size(), 1u) << test::dumpTree(card);
        EXPECT_EQ(pictureName(pictures[0]), c.picture);
        EXPECT_EQ(pictures[0]->getAnchorPoint().x, c.anchor.x);
        EXPECT_EQ(pictures[0]->getAnchorPoint().y, c.anchor.y);
        scene->removeChild(card);
        record->setObject(String::create(parts), "parts");
    }
}

TEST_F(CardsTest, TheCardPlacesThePictureAndTheDescriptionFromTheRecord)
{
    Scene* scene = runSceneWithButtonsAt({});
    Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName("1002");
    // Set before the card is made, because makeCard() fills it from the record at once.
    record->setObject(String::create("100,300"), "desPosition");
    record->setObject(String::create("0.5"), "scale");
    DescriptionLayer* card = makeCard("1002");
    scene->addChild(card, 20);

    Sprite* picture = garmentPictures(card).at(0);
    // 130 right of and 50 above the record's point, scaled by the frame.
    EXPECT_FLOAT_EQ(picture->getPosition().x, 230 * 2);
    // 300 less 50 is 250 down from the top edge; 250 times 1.84 is 460, so y is 1920 - 460 = 1460.
    // Across, 100 + 130 = 230 doubles to 460.
    EXPECT_FLOAT_EQ(picture->getPosition().y, 1920 - 250 * 1.84f);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f * 2);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.5f * 1.84f);

    Label* description = test::find<Label>(card);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getString(), record->valueForKey("description")->getString());
    EXPECT_FLOAT_EQ(description->getPosition().x, 640);
    // 700 times 1.84 is 1288, so y is 632. With the anchor at 1 the text's top edge sits there and
    // longer text grows downwards.
    EXPECT_FLOAT_EQ(description->getPosition().y, 1920 - 700 * 1.84f);
    EXPECT_EQ(description->getAnchorPoint().y, 1);
    EXPECT_EQ(description->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(description->getDimensions().width, 334 * 2);
    keepScreenshot("card_1002.png");
}

TEST_F(CardsTest, ABadRecordLeavesAnEmptyCardThatStillCloses)
{
    struct Case {
        const char* name;
        const char* id;
        const char* log;
    };
    const Case cases[] = {
        {"not in the catalogue", "9999", "is not in the catalogue"},
        {"picture file missing", "6103", "no card picture \"6103quan-hd.png\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = runSceneWithButtonsAt({});
        // The 6103 record is fetched in both cases, since 9999 has none to edit. Two parts make
        // the card ask for 6103quan-hd.png, which the pack lacks, in place of the one-layer
        // 6103-hd.png.
        Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName("6103");
        record->setObject(String::create("2"), "parts");
        // Cleared so that the message found below comes from this card and not from an earlier
        // case.
        logs().clear();
        DescriptionLayer* card = makeCard(c.id);
        scene->addChild(card, 20);
        EXPECT_TRUE(garmentPictures(card).empty());
        EXPECT_TRUE(logs().contains(c.log));
        tap(frame(320, 480));
        EXPECT_EQ(test::find<DescriptionLayer>(scene), nullptr);
        record->setObject(String::create("1"), "parts");
    }
}

// The tapped point is also where a screen button lies, so a touch that slipped past the card would
// raise buttonTaps(). Counters are compared with their values before the tap.
TEST_F(CardsTest, AnyTapClosesTheCardWithARingAndOneChimeAndReachesNothingBelow)
{
    struct Case {
        const char* name;
        Point at;
        bool withDelegate;
    };
    const Case cases[] = {
        {"on the frame", frame(320, 400), true},
        {"far outside the frame", frame(20, 940), true},
        {"on the frame, no delegate", frame(320, 400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = runSceneWithButtonsAt({c.at});
        int tapsBefore = buttonTaps();
        int chimesBefore = effectsPlayed("ding.wav");
        // Locked by hand, so an open lock after the tap must come from the closing.
        DicManager::shareDicManager()->popupLock = true;
        CardWatcher watcher;
        DescriptionLayer* card = makeCard("1002");
        watcher.card = card;
        if (c.withDelegate) card->setDelegate(&watcher);
        scene->addChild(card, 20);
        frames(1);

        tap(c.at);
        // The card has left the tree, so its pointer isn't used from here on; the watcher read it
        // during the tap.
        EXPECT_EQ(test::find<DescriptionLayer>(scene), nullptr);
        EXPECT_EQ(buttonTaps(), tapsBefore);
        EXPECT_EQ(effectsPlayed("ding.wav"), chimesBefore + 1);
        EXPECT_FALSE(DicManager::shareDicManager()->popupLock);
        EXPECT_EQ(watcher.calls, c.withDelegate ? 1 : 0);
        if (c.withDelegate) {
            EXPECT_FALSE(watcher.cardRunningAtCall);
        }

        // The ring stays on the screen below, grows from 0.1 to 4 and hides.
        Sprite* ring = nullptr;
        for (Sprite* sprite : test::findAll<Sprite>(scene)) {
            if (sprite->getTexture()->getPath().find("sprand_ring.png") != std::string::npos) ring = sprite;
        }
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->getParent(), scene);
        EXPECT_TRUE(ring->isVisible());
        // One frame (1/60 s) into its 0.7 s growth from 0.1 to 4.
        EXPECT_NEAR(ring->getScale(), 0.1f + 3.9f / 60 / 0.7f, 0.01f);
        advance(0.8);
        EXPECT_FLOAT_EQ(ring->getScale(), 4);
        EXPECT_FALSE(ring->isVisible());

        // The next tap reaches the screen.
        tap(c.at);
        // The same point now hits the button, so closing left nothing behind that catches touches,
        // and the delegate isn't called a second time.
        EXPECT_EQ(buttonTaps(), tapsBefore + 1);
        EXPECT_EQ(watcher.calls, c.withDelegate ? 1 : 0);
    }
}

// Hiding alone must switch off the touch catching: the tap counts on the button below, and the
// card, still a child of the scene, isn't closed by it.
TEST_F(CardsTest, AHiddenCardLetsTouchesThrough)
{
    Point at = frame(320, 400);
    Scene* scene = runSceneWithButtonsAt({at});
    DescriptionLayer* card = makeCard("1002");
    scene->addChild(card, 20);
    card->setVisible(false);
    frames(1);
    tap(at);
    EXPECT_EQ(buttonTaps(), 1);
    EXPECT_EQ(card->getParent(), scene);
}

TEST_F(CardsTest, TheCountBadgeShowsItsNumberAfterOneSecondOrAtOnce)
{
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "showCount" : "timed");
        Scene* scene = runSceneWithButtonsAt({});
        DescriptionLayer* card = makeCard("1002");
        scene->addChild(card, 20);
        card->addCount(3);
        Label* count = nullptr;
        for (Label* label : test::findAll<Label>(card)) {
            // The card also holds the description label, so the badge is picked by its tag.
            if (label->getTag() == 254) count = label;
        }
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), "3");
        EXPECT_FALSE(count->isVisible());
        if (atOnce) {
            card->showCount();
        } else {
            // 0.9 s is short of the one second, and 0.9 + 0.2 = 1.1 s is past it. The other case
            // lets no time pass after addCount(), so there the badge must come from showCount().
            advance(0.9);
            EXPECT_FALSE(count->isVisible());
            advance(0.2);
        }
        EXPECT_TRUE(count->isVisible());
    }
}

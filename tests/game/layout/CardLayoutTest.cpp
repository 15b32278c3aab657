// Where the garment card puts its frame, the garment's picture (each
// picture and anchor case) and its description, and where the two small
// notices put their pictures.
#include <cstdlib>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Dressup/NoSacle.h"
#include "LayoutTest.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using namespace engine;

// Shows the card of a chosen garment and checks its frame, picture, text and count badge, then
// checks two small notices on a scene of their own. showCard() builds a new card in a new empty
// scene, so one test can go through several garments. cardValues() reads a garment's drawing
// values from the catalogue, and the table derives the expected place and scale from them, so
// these follow the data instead of copied numbers.
class CardLayoutTest : public LayoutTest {
protected:
    DescriptionLayer* showCard(const char* id)
    {
        Scene* scene = runEmptyScene();
        DescriptionLayer* card = DescriptionLayer::create();
        // The garment is chosen before the card joins the scene, and a frame runs before the card
        // is handed back. Each call runs another scene, so a card from an earlier call should not
        // be used again.
        card->displayFileName(String::create(id));
        scene->addChild(card, 20);
        frames(1);
        return card;
    }
    // The catalogue's drawing values of a garment: the card point and scale.
    static void cardValues(const char* id, Point& point, float& scale)
    {
        Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName(id);
        // A fatal assertion can stand only in a function returning void, which is why the results
        // go out through references. It leaves just this function: the caller goes on with the
        // values it had set before.
        ASSERT_NE(record, nullptr) << id;
        std::string position = record->valueForKey("desPosition")->getCString();
        // "desPosition" is text of the form "x,y": "120,340" gives the point (120, 340).
        point = Point(std::atof(position.c_str()), std::atof(position.substr(position.find(',') + 1).c_str()));
        scale = std::atof(record->valueForKey("scale")->getCString());
    }
};

TEST_F(CardLayoutTest, FrameAndDescription)
{
    DescriptionLayer* card = showCard("1002");
    const test::LayoutTerms& t = screen;
    // Both elements hang from their top centre, so their distances are measured down from the top
    // of the screen and scaled by sy. The label is not scaled itself; its box is.
    ElementTable({
        Element("frame", byPicture("W_yifushuoming-hd.png")).at(t.w / 2, t.h - 164 * t.sy).anchor(0.5f, 1)
            .scale(t.scale()).z(0),
        Element("description", inside(ofType<DescriptionLayer>(), test::byType("Label")))
            .at(t.w / 2, t.h - 700 * t.sy).anchor(0.5f, 1).z(0).font(DicManager::getFontName(), 24)
            .box(334 * t.sx, 95 * t.sy).color(0, 0, 0),
    }).expectOn(card, "garment card");
}

TEST_F(CardLayoutTest, GarmentPictureAndAnchorCases)
{
    // The picture's name depends on the garment: the plain id, the id with "D" in front, or the id
    // followed by "quan". An anchorY of 0 pins the picture by its bottom edge and 1 by its top
    // edge; the right edge is used in both.
    const struct {
        const char* id;
        const char* picture;
        float anchorY;
    } cases[] = {
        {"7100", "7100-hd.png", 0},    // pinned by its bottom, one part
        {"6103", "6103-hd.png", 0},    // the same, first of its list
        {"1029", "D1029-hd.png", 1},   // own picture, first of its list
        {"8040", "D8040-hd.png", 1},   // own picture, last of its list
        {"1002", "1002-hd.png", 1},    // one part
        {"1001", "1001quan-hd.png", 1},  // several parts
    };
    const test::LayoutTerms& t = screen;
    for (const auto& c : cases) {
        // The tables below all carry the same name, so the id is added to each failure message.
        SCOPED_TRACE(c.id);
        Point point;
        float scale = 0;
        cardValues(c.id, point, scale);
        DescriptionLayer* card = showCard(c.id);
        // The card point is moved by 130 to the right and 50 up before scaling: a catalogue point
        // of (200, 300) is expected at the frame point (330, 250).
        ElementTable({
            Element(std::string("garment ") + c.id, byPicture(c.picture))
                .at(t.at(point.x + 130, point.y - 50)).anchor(1, c.anchorY)
                .scale(Point(scale * t.sx, scale * t.sy)).z(0),
        }).expectOn(card, "garment card");
    }
}

TEST_F(CardLayoutTest, CountBadgeOnTheFrame)
{
    DescriptionLayer* card = showCard("1002");
    card->addCount(3);
    auto frame = byPicture("W_yifushuoming-hd.png");
    // Positions are in the frame's own units, with the count 15 below the centre of its picture.
    // The label is expected to hold "3" and yet be hidden.
    ElementTable({
        Element("count picture", inside(frame, byPicture("W_yijiayuan_zhong-hd.png"))).at(450, 535),
        Element("count", inside(frame, byTags({254}))).at(450, 535 - 15).font("Constantia", 32)
            .color(75, 54, 45).text("3").visible(false),
    }).expectOn(card, "garment card");
}

TEST_F(CardLayoutTest, SmallNotices)
{
    Scene* scene = runEmptyScene();
    // Both notices share one scene, and each is found by its own picture, so neither row can match
    // the other.
    scene->addChild(NoSacle::create());
    scene->addChild(NewAchievenmentLayer::create());
    frames(1);
    const test::LayoutTerms& t = screen;
    ElementTable({
        Element("not-for-sale picture", byPicture("feimaipin-hd.png")).at(t.at(532, 341)).anchor(1, 1)
            .scale(t.scale()).z(0),
        Element("new-goal picture", byPicture("N_xinchengjiu-hd.png")).at(t.at(518, 310)).anchor(1, 1)
            .scale(t.scale()).z(0),
    }).expectOn(scene, "small notices");
}

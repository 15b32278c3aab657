// The element table itself: a row reports only what differs in it, a
// missing node fails its own row, and empty columns are not checked.
#include <algorithm>

#include "LayoutTest.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

// Tests the layout checker on a small tree built by hand: a correct row must give an empty report,
// and a row with one fault exactly one line about it. Each case copies a correct row and changes
// or adds a single column, so a failure points to one comparison. The report is read as text from
// differences(), because here the differences are the wanted result.
class ElementTableTest : public LayoutTest {
protected:
    // A board with a picture and a label on it.
    Node* fixture()
    {
        // The tree is not put on a scene and no frame runs, so the nodes keep exactly the values
        // set here.
        Node* root = Node::create();
        Sprite* picture = Sprite::create("tips.png");
        picture->setAnchorPoint(Point(0, 1));
        // Placed through the same screen terms as the rows, so the test holds on whatever screen
        // size it runs.
        picture->setPosition(screen.at(100, 200));
        picture->setScaleX(screen.sx);
        picture->setScaleY(screen.sy);
        root->addChild(picture, 3, 7);
        Label* label = Label::create("hello", "Constantia", 28);
        label->setColor(Color3B(75, 54, 45));
        root->addChild(label, 1, 8);
        return root;
    }
};

TEST_F(ElementTableTest, EachRowReportsOnlyItsOwnDifferences)
{
    Node* root = fixture();
    const Element picture = Element("picture", byPicture("tips.png")).at(screen.at(100, 200)).anchor(0, 1)
                                .scale(screen.scale()).z(3).tag(7);
    // The label's z of 1 and its tag 8 are not stated as columns here, and the row must still
    // match.
    const Element label = Element("label", byTags({8})).font("Constantia", 28).color(75, 54, 45).text("hello");
    EXPECT_EQ(ElementTable::differences(root, picture), "");
    EXPECT_EQ(ElementTable::differences(root, label), "");

    struct Case {
        const char* name;
        Element row;
        const char* expected;
    };
    // Element(picture) and Element(label) make copies, so a changed column doesn't leak into the
    // next case. The expected text need only be a part of the report.
    const Case cases[] = {
        {"one point lower", Element(picture).at(screen.at(100, 201)), "position"},
        {"another z", Element(picture).z(4), "z is 3, expected 4"},
        {"another tag", Element(picture).tag(6), "tag is 7, expected 6"},
        {"another anchor", Element(picture).anchor(0.5f, 0.5f), "anchor"},
        {"another font size", Element(label).font("Constantia", 27), "font size"},
        {"another colour", Element(label).color(0, 0, 0), "colour is (75, 54, 45), expected (0, 0, 0)"},
        {"not there", Element("ghost", byTags({99})), "not found"},
        {"not a label", Element(picture).text("hello"), "is not a label"},
    };
    for (const Case& c : cases) {
        const std::string found = ElementTable::differences(root, c.row);
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.name << ": " << found;
        // One line break means one reported difference. This also holds for the missing node,
        // which must give a single line and not one for each column.
        EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 1) << c.name << ": " << found;
    }
}

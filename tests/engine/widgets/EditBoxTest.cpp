// Edit box: editing started by a tap, the delegate's calls in order, the
// maximum length, and the background-only opacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/input/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"

using namespace engine;

namespace widgets_test {
namespace {

// Keeps the callbacks as strings in one list, so a test can compare their order and the reported
// text in a single check.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }

    std::vector<std::string> calls;
};

// A layer that claims and swallows every touch, like a modal screen.
class SwallowAll : public Layer {
public:
    bool ccTouchBegan(Touch*, Event*) override
    {
        ++claimed;
        return true;
    }
    // Counts the touches that got as far as this layer; zero means something ahead of it took
    // them.
    int claimed = 0;
};

class EditBoxTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        box = EditBox::create(Size(300, 80), Scale9Sprite::create());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use box
        // without checking it.
        ASSERT_NE(box, nullptr);
        box->setPosition(100, 500);
        box->setDelegate(&delegate);
        scene->addChild(box);
    }

    // Goes through the dispatcher as keyboard input does, not straight to the box, so the text
    // arrives only while the box is being edited.
    void type(const std::string& text) { IMEDispatcher::instance().dispatchInsertText(text.data(), text.size()); }

    // The middle of a 300 x 80 box with its lower left corner at (100, 500): 100 + 150 and 500 +
    // 40. It has to follow any change to the size or position in SetUp.
    const Point inside{250, 540};
    EditBox* box = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TapStartsEditingAndReturnEndsIt)
{
    tap(Point(50, 50));
    EXPECT_FALSE(box->isEditing());

    tap(inside);
    ASSERT_TRUE(box->isEditing());
    type("hi");
    IMEDispatcher::instance().dispatchDeleteBackward();
    // The line feed ends the editing and is not added to the text. The delegate hears "end" before
    // "return", and "hi" was reported as one change, not one per letter.
    type("\n");

    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "h");
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"begin", "changed:hi", "changed:h", "end", "return"}));
}

TEST_F(EditBoxTest, TypedTextStopsAtTheMaximumLengthInCharacters)
{
    struct Case {
        const char* name;
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
        int changes;
    };
    // A piece that overruns the limit is cut, and one that finds the box full causes no change
    // call, hence 1 change for "abc" then "d". In the third case two characters are followed by
    // two more, of which one fits: 3 characters, though 9 bytes. A limit of 0 means none.
    const Case cases[] = {
        {"cut to fit", 5, {"abcdefg"}, "abcde", 1},
        {"full box takes nothing", 3, {"abc", "d"}, "abc", 1},
        {"characters, not bytes", 3, {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97\xE7\xAC\xA6"},
         "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 2},
        {"no limit", 0, {std::string(100, 'x')}, std::string(100, 'x'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText("");
        box->setMaxLength(c.maxLength);
        ASSERT_TRUE(box->beginEditing());
        // Drops the "begin" call, so the size of the list is the number of text changes alone.
        delegate.calls.clear();
        for (const std::string& piece : c.typed) type(piece);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(static_cast<int>(delegate.calls.size()), c.changes);
        box->endEditing();
    }
}

TEST_F(EditBoxTest, TextSetByCodeIsCutButTellsNobody)
{
    box->setMaxLength(20);
    // Spaces set by code are kept as they are, neither trimmed nor treated as empty.
    box->setText("   ");
    EXPECT_EQ(box->getText(), "   ");

    box->setText(std::string(25, 'a'));
    EXPECT_EQ(box->getText(), std::string(20, 'a'));
    // Lowering the limit cuts the text already in the box at once, without waiting for the next
    // input.
    box->setMaxLength(4);
    EXPECT_EQ(box->getText(), "aaaa");
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(EditBoxTest, ShowsPlaceholderWhileEmptyAndMasksPasswords)
{
    box->setPlaceHolder("code");
    box->setFontColor(Color3B::RED);
    EXPECT_EQ(box->getLabel()->getString(), "code");

    box->setText("ab");
    EXPECT_EQ(box->getLabel()->getString(), "ab");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B::RED);

    box->setInputFlag(EditBoxInputFlag::Password);
    // The mask has one star per character and is applied to the label alone; getText() still gives
    // the real text.
    EXPECT_EQ(box->getLabel()->getString(), "**");
    EXPECT_EQ(box->getText(), "ab");
}

// The box draws its background and, over it, its label: left-aligned, 8
// points in from the left edge and centred in the height, also after a
// resize; the fonts set on the box are the label's.
TEST_F(EditBoxTest, TheLabelDrawsOverTheBackgroundInsideTheBox)
{
    Label* label = box->getLabel();
    Scale9Sprite* background = box->getBackground();
    ASSERT_EQ(label->getParent(), box);
    ASSERT_EQ(background->getParent(), box);
    EXPECT_GT(label->getZOrder(), background->getZOrder());
    EXPECT_EQ(background->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(background->getPosition(), Point(0, 0));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0.5f));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(label->getPosition(), Point(8, 40));

    box->setContentSize(Size(200, 50));
    EXPECT_EQ(background->getContentSize(), Size(200, 50));
    EXPECT_EQ(label->getPosition(), Point(8, 25));

    box->setFont("Georgia", 30);
    EXPECT_EQ(label->getFontName(), "Georgia");
    EXPECT_EQ(label->getFontSize(), 30);
    box->setFontName("Courier");
    box->setFontSize(12);
    EXPECT_EQ(label->getFontName(), "Courier");
    EXPECT_EQ(label->getFontSize(), 12);
}

// The placeholder shows in its own colour (grey until set) while the box is
// empty, and the text in the font colour once there is some.
TEST_F(EditBoxTest, PlaceholderAndTextKeepTheirOwnColours)
{
    box->setPlaceHolder("name");
    EXPECT_EQ(box->getPlaceHolder(), "name");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B(127, 127, 127));
    box->setPlaceholderFontColor(Color3B::RED);
    EXPECT_EQ(box->getLabel()->getColor(), Color3B::RED);
    box->setFontColor(Color3B(1, 2, 3));
    EXPECT_EQ(box->getLabel()->getColor(), Color3B::RED);
    box->setText("x");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B(1, 2, 3));
    box->setText("");
    EXPECT_EQ(box->getLabel()->getString(), "name");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B::RED);
}

TEST_F(EditBoxTest, OpacityHidesOnlyTheBackground)
{
    box->setText("abc");
    box->setOpacity(0);

    EXPECT_EQ(box->getBackground()->getOpacity(), 0);
    // The displayed opacity includes what a node inherits from its parents, so 255 shows that the
    // box does not pass its own 0 on to the label.
    EXPECT_EQ(box->getLabel()->getDisplayedOpacity(), 255);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(300, 80));
}

TEST_F(EditBoxTest, AskedBeforeASwallowingLayerWithALowerPriority)
{
    auto* modal = new SwallowAll();
    modal->init();
    modal->setTouchMode(TouchMode::OneByOne);
    modal->setTouchPriority(-158);
    modal->setTouchEnabled(true);
    scene->addChild(modal);
    modal->release();
    // The lower number is asked first, so -159 puts the box ahead of the layer at -158 although
    // the layer joined the scene later.
    box->setTouchPriority(-159);
    step();

    tap(inside);
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(modal->claimed, 0);

    // Outside the box the touch is not claimed by it and goes on to the layer.
    tap(Point(50, 50));
    EXPECT_EQ(modal->claimed, 1);
}

TEST_F(EditBoxTest, LeavingTheSceneEndsEditing)
{
    ASSERT_TRUE(box->beginEditing());
    box->removeFromParent();

    EXPECT_FALSE(box->isEditing());
    // Removal ends the editing without a "return", which is kept for the line feed.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "end"}));
}

}  // namespace
}  // namespace widgets_test

// Keyboard text field and IME dispatcher: the delegate's refusals, line
// feeds reaching the delegate alone, and backspace over UTF-8 text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/TextFieldTTF.h"

using namespace engine;

namespace widgets_test {
namespace {

// Records every question and answers with the refusal flags.
class RecordingDelegate : public TextFieldDelegate {
public:
    // True from any of the four hooks means "refused", so a flag left false lets the field carry
    // on with its own work.
    bool onTextFieldAttachWithIME(TextFieldTTF*) override { return refuseAttach; }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override { return refuseDetach; }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, int len) override
    {
        // Builds the entry from exactly len bytes, so the record does not rely on the text ending
        // where the piece ends.
        inserted.emplace_back(text, len);
        // A lone line feed has its own flag because it asks another question: whether input may
        // end. "\n" with length 1 answers refuseLineFeed, while "ab" or "abc" answers
        // refuseInsert.
        return std::string(text, len) == "\n" ? refuseLineFeed : refuseInsert;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, int len) override
    {
        deleted.emplace_back(text, len);
        return refuseDelete;
    }

    bool refuseAttach = false, refuseDetach = false, refuseInsert = false;
    bool refuseLineFeed = false, refuseDelete = false;
    std::vector<std::string> inserted, deleted;
};

class TextFieldTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the field is hung under the base class's scene
        // a few lines down.
        WidgetFixture::SetUp();
        field = TextFieldTTF::textFieldWithPlaceHolder("type here", "Arial", 20);
        ASSERT_NE(field, nullptr);
        field->setDelegate(&delegate);
        scene->addChild(field);
    }

    // What the label shows (the placeholder while empty).
    std::string shown() const { return field->Label::getString(); }

    // A plain pointer without a reference of its own: the fixture neither retains nor releases the
    // field, and relies on the scene it was added to.
    TextFieldTTF* field = nullptr;
    RecordingDelegate delegate;
};

TEST_F(TextFieldTest, ShowsThePlaceholderOnlyWhileEmpty)
{
    EXPECT_EQ(shown(), "type here");
    EXPECT_EQ(field->getString(), "");
    // While the field is empty, its colour reads as the placeholder's. The red set next must still
    // be remembered and come out with the first text.
    EXPECT_EQ(field->getColor(), field->getColorSpaceHolder());

    field->setColor(Color3B::RED);
    field->insertText("hi", 2);
    EXPECT_EQ(shown(), "hi");
    EXPECT_EQ(field->getColor(), Color3B::RED);

    field->setString("");
    EXPECT_EQ(shown(), "type here");

    // A new placeholder or placeholder colour shows at once while empty;
    // a new placeholder waits while there is text.
    field->setPlaceHolder("name");
    EXPECT_EQ(shown(), "name");
    EXPECT_EQ(field->getPlaceHolder(), "name");
    field->setColorSpaceHolder(Color3B::BLUE);
    // The qualified call reads the colour the label draws with, past whatever the field itself
    // would answer.
    EXPECT_EQ(field->Label::getColor(), Color3B::BLUE);
    field->setString("x");
    field->setPlaceHolder("other");
    EXPECT_EQ(shown(), "x");
    // Red was set before the field was emptied and the placeholder turned blue, so this shows that
    // the two colours are kept apart and the text colour survives.
    EXPECT_EQ(field->Label::getColor(), Color3B::RED);
}

// Walks through attach, detach, insert and delete in that order. Each refusal must leave the state
// as it was, and the later steps depend on the field still being attached, since they go through
// the dispatcher.
TEST_F(TextFieldTest, DelegateRefusalsStopEachStep)
{
    delegate.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(field->isAttachedWithIME());

    delegate.refuseAttach = false;
    ASSERT_TRUE(field->attachWithIME());
    delegate.refuseDetach = true;
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    delegate.refuseDetach = false;

    delegate.refuseInsert = true;
    IMEDispatcher::instance().dispatchInsertText("abc", 3);
    EXPECT_EQ(field->getString(), "");
    // The delegate was asked once, with the whole text, although nothing was inserted.
    EXPECT_EQ(delegate.inserted, (std::vector<std::string>{"abc"}));

    delegate.refuseInsert = false;
    // This insertion is let through so that the refused deletion has something to delete.
    IMEDispatcher::instance().dispatchInsertText("abc", 3);
    delegate.refuseDelete = true;
    IMEDispatcher::instance().dispatchDeleteBackward();
    EXPECT_EQ(field->getString(), "abc");
    // The delegate is told the bytes about to go, "c", before the text changes, which is why a
    // refusal can leave "abc" whole.
    EXPECT_EQ(delegate.deleted, (std::vector<std::string>{"c"}));
}

TEST_F(TextFieldTest, LineFeedReachesTheDelegateAloneAndEndsTheInput)
{
    ASSERT_TRUE(field->attachWithIME());

    // Five bytes are split at the line feed: "ab" is asked about and inserted, then "\n" is asked
    // about alone. As that is not refused, the field detaches and "cd" is dropped without a
    // question.
    IMEDispatcher::instance().dispatchInsertText("ab\ncd", 5);

    EXPECT_EQ(delegate.inserted, (std::vector<std::string>{"ab", "\n"}));
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(IMEDispatcher::instance().attachedDelegate(), nullptr);
}

TEST_F(TextFieldTest, RefusedLineFeedKeepsTheKeyboardAndTheRestOfTheText)
{
    ASSERT_TRUE(field->attachWithIME());
    delegate.refuseLineFeed = true;

    // Six bytes give four questions: the two line feeds in a row are not merged, and neither
    // enters the text, so "ab" and "cd" join to "abcd".
    IMEDispatcher::instance().dispatchInsertText("ab\n\ncd", 6);

    EXPECT_EQ(delegate.inserted, (std::vector<std::string>{"ab", "\n", "\n", "cd"}));
    EXPECT_EQ(field->getString(), "abcd");
    EXPECT_TRUE(field->isAttachedWithIME());
}

TEST_F(TextFieldTest, DelegateThatTakesTheTextOverIsNotDoubled)
{
    // The delegate keeps its own copy, shows it and answers true, as the
    // game's question writer does.
    struct OwnCopy : TextFieldDelegate {
        bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, int len) override
        {
            // Looks at the first byte only, which relies on a piece never being empty and on a
            // line feed coming as a piece of its own.
            if (text[0] == '\n') return false;
            own.append(text, len);
            sender->setString(own);
            return true;
        }
        bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char*, int len) override
        {
            // Cuts len bytes off the end: 6 bytes of two characters less 3 leave the first one.
            // The copy must be at least len bytes long, or the subtraction wraps round.
            own.erase(own.size() - len);
            sender->setString(own);
            // False tells the field to go on deleting, although setString has already shortened
            // its text. The expectations below demand one character less per backspace, not two.
            return false;
        }
        std::string own;
    } ownCopy;
    field->setDelegate(&ownCopy);

    // Called on the field itself, so no keyboard needs to be attached; each of the two characters
    // takes three bytes in UTF-8.
    field->insertText("中文", 6);
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "中");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(shown(), "type here");
}

TEST_F(TextFieldTest, BackspaceRemovesTheLastWholeCharacter)
{
    struct Case {
        const char* name;
        std::string text;
        std::string after;
    };
    // Bytes that form no whole character go one at a time. In the cut-off case E4 announces three
    // bytes but only two are there, so backspace takes B8 and leaves E4.
    const Case cases[] = {
        {"ascii", "abc", "ab"},
        {"two-byte", "a\xC3\xA9", "a"},
        {"three-byte", "a\xE4\xB8\xAD", "a"},
        {"four-byte", "a\xF0\x9F\x98\x80", "a"},
        {"only character", "\xE4\xB8\xAD", ""},
        {"stray continuation byte", "a\x80", "a"},
        {"cut-off sequence", "a\xE4\xB8", "a\xE4"},
        {"lone continuation bytes", "\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setString(c.text);
        // The delegate serves all the cases, so its record is emptied before each backspace.
        delegate.deleted.clear();
        field->deleteBackward();
        EXPECT_EQ(field->getString(), c.after);
        ASSERT_EQ(delegate.deleted.size(), 1u);
        // What the delegate saw must be the tail that vanished: for "a\xC3\xA9" and "a" that is
        // the two bytes from offset 1.
        EXPECT_EQ(delegate.deleted[0], c.text.substr(c.after.size()));
    }

    field->setString("");
    delegate.deleted.clear();
    field->deleteBackward();
    EXPECT_TRUE(delegate.deleted.empty()) << "nothing to delete asks nobody";
}

TEST(Utf8Test, CountsAndCutsWholeCharacters)
{
    struct Case {
        std::string text;
        size_t count;
        std::string firstTwo;
    };
    // A broken sequence counts byte by byte: E4, B8 and "a" make three. That literal is written in
    // two parts because "a" is a hex digit and would otherwise be read into the escape before it.
    const Case cases[] = {
        {"", 0, ""},
        {"abc", 3, "ab"},
        {"\xE4\xB8\xAD\xE6\x96\x87!", 3, "\xE4\xB8\xAD\xE6\x96\x87"},
        {"\xF0\x9F\x98\x80x", 2, "\xF0\x9F\x98\x80x"},
        {"\xE4\xB8" "a", 3, "\xE4\xB8"},
        {"a\xE4\xB8", 3, "a\xE4"},  // cut off at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::charCount(c.text), c.count);
        EXPECT_EQ(utf8::truncate(c.text, 2), c.firstTwo);
    }
}

// Each lead byte at the bounds of its length: a whole character is one,
// and a byte that leads no character is a character of its own.
TEST(Utf8Test, LeadBytesAtTheBoundsOfEachLength)
{
    struct Case {
        const char* name;
        std::string character;
        size_t length;  // bytes of the first character
    };
    const Case cases[] = {
        {"highest one-byte", "\x7F", 1},
        {"C1 leads nothing", "\xC1\xBF", 1},
        {"lowest two-byte", "\xC2\x80", 2},
        {"highest two-byte", "\xDF\xBF", 2},
        {"lowest three-byte", "\xE0\xA0\x80", 3},
        {"highest three-byte", "\xEF\xBF\xBF", 3},
        {"lowest four-byte", "\xF0\x90\x80\x80", 4},
        {"highest four-byte", "\xF4\x8F\xBF\xBF", 4},
        {"F5 leads nothing", "\xF5\x80\x80\x80", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.character + "x";
        // A valid character plus "x" makes 2. Otherwise each byte stands alone: C1 BF and "x" make
        // 3, F5 80 80 80 and "x" make 5.
        const size_t whole = c.length == c.character.size() ? 2 : c.character.size() + 1;
        EXPECT_EQ(utf8::charCount(text), whole);
        EXPECT_EQ(utf8::truncate(text, 1), c.character.substr(0, c.length));
        // Here the character is measured from the end of the text, so an invalid sequence gives 1
        // for its last byte.
        EXPECT_EQ(utf8::lastCharLength("x" + c.character), c.length == c.character.size() ? c.length : 1);
    }
}

TEST_F(TextFieldTest, DispatcherFeedsOnlyTheAttachedFieldAndSwitchesBetweenFields)
{
    TextFieldTTF* other = TextFieldTTF::textFieldWithPlaceHolder("", "Arial", 20);
    scene->addChild(other);
    std::vector<bool> keyboard;
    // The listener holds a reference to the local vector, so it has to be taken off again before
    // the test returns.
    IMEDispatcher::instance().setKeyboardListener([&](bool open) { keyboard.push_back(open); });

    // Nobody is attached yet, so this text must vanish and not wait for the next field.
    IMEDispatcher::instance().dispatchInsertText("lost", 4);
    ASSERT_TRUE(field->attachWithIME());
    // Attaching the second field takes the keyboard from the first. The listener hears a second
    // true with no false between, because the keyboard stays open.
    ASSERT_TRUE(other->attachWithIME());
    IMEDispatcher::instance().dispatchInsertText("x", 1);

    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(other->getString(), "x");
    EXPECT_FALSE(field->isAttachedWithIME());

    other->removeFromParent();  // leaving the scene closes the keyboard
    EXPECT_EQ(IMEDispatcher::instance().attachedDelegate(), nullptr);
    step();  // and the field goes with the frame's pool
    IMEDispatcher::instance().dispatchInsertText("y", 1);
    IMEDispatcher::instance().setKeyboardListener(nullptr);
    EXPECT_EQ(keyboard, (std::vector<bool>{true, true, false}));
}

TEST_F(TextFieldTest, DestroyedAttachedFieldIsForgotten)
{
    // Created with new and never put in the scene, so the test holds the one reference and the
    // release below destroys the field while it is attached.
    auto* loose = new TextFieldTTF();
    ASSERT_TRUE(loose->initWithPlaceHolder("", Size(), TextHAlignment::Left, "Arial", 20));
    ASSERT_TRUE(loose->attachWithIME());

    loose->release();

    EXPECT_EQ(IMEDispatcher::instance().attachedDelegate(), nullptr);
    // Both calls would reach a destroyed field if the dispatcher still remembered it.
    IMEDispatcher::instance().dispatchInsertText("x", 1);
    IMEDispatcher::instance().dispatchDeleteBackward();
}

}  // namespace
}  // namespace widgets_test

// The question writer and its keyboard text field: opening and closing the
// keyboard by taps, typing, return and backspace, and sending.
#include <cstring>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Mail/CursorTextField.h"
#include "Mail/MailWriteLayer.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/game/mail/MailTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Inside the field's unscaled box; inside only its drawn (scaled) box; far
// outside both.
const Point kInField(400, 1200);
const Point kDrawnOnly(900, 1200);
const Point kOutside(1000, 300);

// Sends the text to whichever field is attached to the dispatcher, so the keyboard has to be open
// first. The length is in bytes, without the terminating zero.
void type(const char* text)
{
    IMEDispatcher::instance().dispatchInsertText(text, std::strlen(text));
}

}  // namespace

// The tests share the global input dispatcher, which holds the attached field. Opening the
// keyboard means attaching the field there, and closing it means detaching it.
class MailWriteTest : public MailTest {
protected:
    void SetUp() override
    {
        MailTest::SetUp();
        pushAndSettle(MailWriteLayer::scene());
        // If a fatal assertion fails in SetUp, the test body is not run, so the tests use both
        // pointers without checking them again.
        writer_ = test::find<MailWriteLayer>(running());
        ASSERT_NE(writer_, nullptr);
        field_ = writer_->getTextField();
        ASSERT_NE(field_, nullptr);
    }

    void TearDown() override
    {
        // The dispatcher outlives the test, so it must let go of the field before the base fixture
        // tears down the scene that holds it.
        IMEDispatcher::instance().detachDelegate(IMEDispatcher::instance().attachedDelegate());
        MailTest::TearDown();
    }

    bool keyboardOpen() const { return field_->isAttachedWithIME(); }

    MailWriteLayer* writer_ = nullptr;
    CursorTextField* field_ = nullptr;
};

TEST_F(MailWriteTest, TheScreenShowsThePlaceholderAndTheUserId)
{
    EXPECT_EQ(field_->getString(), "");
    // The field keeps two texts. Its own getString gives what was typed, while the qualified call
    // reads the label's text, which is the placeholder as long as nothing is typed.
    EXPECT_EQ(field_->Label::getString(), StringManager::getInstance()->getString(2010));
    EXPECT_EQ(writer_->getUserIdLabel()->getString(), "Your user id: 0");

    DicManager::shareDicManager()->loginUid = 40213;
    // The id is put into the label when the layer is created, so a new layer is needed to see the
    // changed one.
    MailWriteLayer* another = MailWriteLayer::create();
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(another->getUserIdLabel()->getString(), "Your user id: 40213");
}

TEST_F(MailWriteTest, TapsOpenAndCloseTheKeyboardByTheUnscaledBox)
{
    struct Step {
        const char* name;
        Point from;
        Point to;
        bool open;
    };
    // Each step starts from the keyboard state the step before left behind. A move of 40 sideways
    // or 33 down is no tap, yet (30, -30) is one, although it is about 42 long: the distance alone
    // does not decide.
    const Step steps[] = {
        {"tap inside", kInField, kInField, true},
        {"tap on the drawn part beyond the box", kDrawnOnly, kDrawnOnly, false},
        {"tap inside again", kInField, kInField, true},
        {"drag across from outside", kOutside, kInField, true},
        {"tap far outside", kOutside, kOutside, false},
        {"drag sideways inside", kInField, kInField + Point(40, 0), false},
        {"drag down inside", kInField, kInField + Point(0, -33), false},
        {"small move inside", kInField, kInField + Point(30, -30), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.from.x == step.to.x && step.from.y == step.to.y) {
            tap(step.from);
        } else {
            // The finger goes down at one point and up at another without a move in between, so
            // the field has to compare the two ends itself.
            touchDown(step.from);
            frames(1);
            touchUp(step.to);
            frames(1);
        }
        EXPECT_EQ(keyboardOpen(), step.open);
    }
}

TEST_F(MailWriteTest, TypingReturnAndBackspace)
{
    tap(kInField);
    ASSERT_TRUE(keyboardOpen());
    type("Where is ");
    // The line feed closes the keyboard, and what follows it is dropped. The log line holds just
    // the part typed last, not the whole question.
    type("my dress?\nlost");
    EXPECT_EQ(field_->getString(), "Where is my dress?");
    EXPECT_FALSE(keyboardOpen()) << "a line feed ends the input";
    EXPECT_TRUE(logs().contains("Text: my dress?"));

    // The line feed detached the field, so it has to be attached again before a backspace can
    // reach it.
    IMEDispatcher::instance().attachDelegate(field_);
    IMEDispatcher::instance().dispatchDeleteBackward();
    EXPECT_EQ(field_->getString(), "Where is my dress");

    type("\xC3\xA9");  // one character of two bytes
    IMEDispatcher::instance().dispatchDeleteBackward();
    EXPECT_EQ(field_->getString(), "Where is my dress");
    // "Where is my dress" has 17 characters, so 17 backspaces empty the field and the placeholder
    // returns.
    for (int i = 0; i < 17; ++i) IMEDispatcher::instance().dispatchDeleteBackward();
    EXPECT_EQ(field_->getString(), "");
    EXPECT_EQ(field_->Label::getString(), StringManager::getInstance()->getString(2010));
}

TEST_F(MailWriteTest, AnEmptyQuestionIsRefusedAndTheScreenStays)
{
    // The handler is called directly. The refusal comes before a request is made, and the box
    // takes its message from string 2008 and its title from 2006.
    writer_->send(nullptr);
    EXPECT_TRUE(shownBox(2008, 2006));
    EXPECT_EQ(requests("pushMailQuestion"), 0u);
    frames(1);
    EXPECT_EQ(test::find<MailWriteLayer>(running()), writer_);
}

TEST_F(MailWriteTest, AQuestionNotSentKeepsTheScreenAndItsText)
{
    DicManager::shareDicManager()->setMailSending(true);
    tap(kInField);
    type("Hello");
    writer_->send(nullptr);
    // The text is not empty here, so it is the sending flag that stops the request.
    EXPECT_EQ(requests("pushMailQuestion"), 0u) << "held back while a mail is being sent";
    frames(1);
    EXPECT_EQ(test::find<MailWriteLayer>(running()), writer_);

    // The session is closed, so the question cannot be sent: the player is
    // told, and keeps the text to try again.
    DicManager::shareDicManager()->setMailSending(false);
    // This tap lands on the send button, so from here the question takes the same way as a
    // player's.
    tap(frame(470, 600));
    EXPECT_EQ(requests("pushMailQuestion"), 1u);
    EXPECT_TRUE(shownBox(2, 15));
    frames(1);
    EXPECT_EQ(test::find<MailWriteLayer>(running()), writer_);
    EXPECT_EQ(field_->getString(), "Hello");
    EXPECT_FALSE(played("anjianyin.wav"));

    tap(frame(470, 600));
    // The second tap makes a request again, so a failed attempt does not leave the writer held
    // back as if a mail were still being sent.
    EXPECT_EQ(requests("pushMailQuestion"), 2u);
}

// IME dispatcher: one attached widget at a time, the questions asked before
// focus moves, what each side hears when it does, and the keyboard listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/IMEDispatcher.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

// A widget that records what the dispatcher tells it and may refuse.
class Field : public IMEDelegate {
public:
    explicit Field(std::string name) : name_(std::move(name)) {}
    bool canAttachWithIME() override { return mayAttach; }
    bool canDetachWithIME() override { return mayDetach; }
    void didAttachWithIME() override { heard.push_back(name_ + ":attached"); }
    void didDetachWithIME() override { heard.push_back(name_ + ":detached"); }
    void insertText(const char* text, size_t len) override { heard.push_back(name_ + ":" + std::string(text, len)); }
    void deleteBackward() override { heard.push_back(name_ + ":back"); }

    bool mayAttach = true;
    bool mayDetach = true;

private:
    std::string name_;
};

class IMEDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        heard.clear();
        ime.setKeyboardListener([this](bool open) { heard.push_back(open ? "keyboard:open" : "keyboard:closed"); });
    }
    void TearDown() override
    {
        ime.setKeyboardListener(nullptr);
        if (IMEDelegate* attached = ime.attachedDelegate()) ime.forgetDelegate(attached);
    }

    IMEDispatcher& ime = IMEDispatcher::instance();
    Field a{"a"};
    Field b{"b"};
};

// Focus moving from one field to another: the old one hears that it was
// let go before the new one hears that it has the keyboard, and the
// keyboard stays open between them. Either side may refuse, and then
// nothing moves.
TEST_F(IMEDispatcherTest, FocusMovesOnlyWhenBothSidesAgree)
{
    struct Case {
        const char* name;
        bool aLetsGo;
        bool bTakes;
        bool moved;
    };
    const Case cases[] = {
        {"both agree", true, true, true},
        {"the old one holds on", false, true, false},
        {"the new one declines", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.mayDetach = true;
        b.mayAttach = true;
        ASSERT_TRUE(ime.attachDelegate(&b));
        EXPECT_TRUE(ime.attachDelegate(&b));  // attaching again changes nothing
        heard.clear();
        a.mayDetach = c.aLetsGo;  // a is the one attached next, then left
        ASSERT_TRUE(ime.attachDelegate(&a));
        EXPECT_EQ(heard, (std::vector<std::string>{"b:detached", "a:attached", "keyboard:open"}));

        heard.clear();
        b.mayAttach = c.bTakes;
        EXPECT_EQ(ime.attachDelegate(&b), c.moved);
        EXPECT_EQ(ime.isAttached(&b), c.moved);
        EXPECT_EQ(ime.isAttached(&a), !c.moved);
        std::vector<std::string> expected;
        if (c.moved) expected = {"a:detached", "b:attached", "keyboard:open"};
        EXPECT_EQ(heard, expected);
        ime.forgetDelegate(ime.attachedDelegate());
    }
}

// Text and backspaces reach the attached field only, and nobody when none
// is; a null text is dropped with a log line, an empty one silently.
TEST_F(IMEDispatcherTest, InputReachesOnlyTheAttachedField)
{
    ime.dispatchInsertText("lost", 4);
    ime.dispatchDeleteBackward();
    ASSERT_TRUE(ime.attachDelegate(&a));
    heard.clear();
    ime.dispatchInsertText("hi!", 2);
    ime.dispatchDeleteBackward();
    ime.dispatchInsertText("", 0);
    test::LogCapture logs;
    ime.dispatchInsertText(nullptr, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:hi", "a:back"}));
    EXPECT_TRUE(logs.contains("null text"));
}

// Detaching is asked of the attached field only and closes the keyboard;
// forgetting a field (it is being destroyed) tells it nothing.
TEST_F(IMEDispatcherTest, DetachingAndForgetting)
{
    EXPECT_FALSE(ime.attachDelegate(nullptr));
    EXPECT_FALSE(ime.detachDelegate(&a));
    ASSERT_TRUE(ime.attachDelegate(&a));
    heard.clear();
    EXPECT_FALSE(ime.detachDelegate(&b));
    a.mayDetach = false;
    EXPECT_FALSE(ime.detachDelegate(&a));
    EXPECT_TRUE(ime.isAttached(&a));
    a.mayDetach = true;
    EXPECT_TRUE(ime.detachDelegate(&a));
    EXPECT_EQ(ime.attachedDelegate(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:detached", "keyboard:closed"}));

    ASSERT_TRUE(ime.attachDelegate(&b));
    heard.clear();
    ime.forgetDelegate(&a);
    EXPECT_TRUE(ime.isAttached(&b));
    ime.forgetDelegate(&b);
    EXPECT_EQ(ime.attachedDelegate(), nullptr);
    EXPECT_FALSE(ime.isAttached(nullptr));
    EXPECT_EQ(heard, (std::vector<std::string>{"keyboard:closed"}));
}

}  // namespace

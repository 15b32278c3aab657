/*
 * Checks how the notification centre registers observers, delivers posts and removes
 * registrations. Observers append their name and the payload's text to one shared list, which the
 * tests compare with the expected deliveries, order included. The centre is a single instance that
 * outlasts a test while the observers live on the stack, so every test removes its observers
 * before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/String.h"
#include "engine/scene/NotificationCenter.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Shared by all observers, so it records the order of calls across them, not just within one.
std::vector<std::string> calls;

class Observer : public Ref {
public:
    explicit Observer(std::string name) : name_(std::move(name)) {}
    void heard(Ref* object)
    {
        // The cast gives null both for a missing object and for one that isn't a String; either is
        // recorded as "-".
        auto* text = dynamic_cast<String*>(object);
        calls.push_back(name_ + ":" + (text ? text->getString() : "-"));
        // Runs inside the centre's own delivery, after this call is recorded, so the removal
        // happens while a post is still under way.
        if (removeOnCall) NotificationCenter::getInstance()->removeAllObservers(removeOnCall);
    }
    Ref* removeOnCall = nullptr;

private:
    std::string name_;
};

class NotificationCenterTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The list outlives each test, so leftovers from the previous one would spoil the
        // comparison.
        calls.clear();
    }
    NotificationCenter* centre() { return NotificationCenter::getInstance(); }
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderIgnoringDuplicates)
{
    Observer second("second"), first("first");
    centre()->addObserver(&first, callfuncO_selector(Observer::heard), "news", nullptr);
    centre()->addObserver(&second, callfuncO_selector(Observer::heard), "news", nullptr);
    // Same target, selector and name as the first registration, so it adds no second call. The
    // next line differs in name and is a registration of its own, which a "news" post doesn't
    // reach.
    centre()->addObserver(&first, callfuncO_selector(Observer::heard), "news", nullptr);
    centre()->addObserver(&first, callfuncO_selector(Observer::heard), "other", nullptr);
    String* payload = String::create("x");
    centre()->postNotification("news", payload);
    EXPECT_EQ((std::vector<std::string>{"first:x", "second:x"}), calls);
    centre()->removeAllObservers(&first);
    centre()->removeAllObservers(&second);
}

TEST_F(NotificationCenterTest, TheObjectPassesThroughAndFiltersBySender)
{
    Observer any("any"), filtered("filtered");
    String* sender = String::create("mine");
    centre()->addObserver(&any, callfuncO_selector(Observer::heard), "n", nullptr);
    // A null last argument takes posts with any object; a given one limits the observer to posts
    // that carry it.
    centre()->addObserver(&filtered, callfuncO_selector(Observer::heard), "n", sender);
    centre()->postNotification("n", String::create("other"));
    centre()->postNotification("n", sender);
    centre()->postNotification("n");
    // The post of "other" reaches just the unfiltered observer, and the post of sender reaches
    // both. The post without an object also reaches both, but the filtered one is handed the
    // sender it registered with, hence the second "filtered:mine".
    EXPECT_EQ((std::vector<std::string>{"any:other", "any:mine", "filtered:mine", "any:-",
                                        "filtered:mine"}),
              calls);
    centre()->removeObserver(&filtered, "n");
    centre()->postNotification("n", sender);
    // The filtered observer registered later, so if it were still there its entry would be the
    // last.
    EXPECT_EQ("any:mine", calls.back());
    centre()->removeAllObservers(&any);
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalled)
{
    Observer first("first"), second("second");
    // first is registered ahead of second, so second is still waiting for its turn when it is
    // removed.
    first.removeOnCall = &second;
    centre()->addObserver(&first, callfuncO_selector(Observer::heard), "n", nullptr);
    centre()->addObserver(&second, callfuncO_selector(Observer::heard), "n", nullptr);
    centre()->postNotification("n");
    EXPECT_EQ((std::vector<std::string>{"first:-"}), calls);
    EXPECT_EQ(1u, centre()->observerCount());
    centre()->removeAllObservers(&first);
}

// Removing one name leaves the observer's other names; removing all of an
// observer says how many went; an incomplete registration or post does
// nothing.
TEST_F(NotificationCenterTest, RemovalTakesWhatItNamesAndNoMore)
{
    Observer a("a"), b("b");
    centre()->addObserver(&a, callfuncO_selector(Observer::heard), "one", nullptr);
    centre()->addObserver(&a, callfuncO_selector(Observer::heard), "two", nullptr);
    centre()->addObserver(&b, callfuncO_selector(Observer::heard), "one", nullptr);
    centre()->addObserver(nullptr, callfuncO_selector(Observer::heard), "one", nullptr);
    centre()->addObserver(&a, nullptr, "three", nullptr);
    centre()->addObserver(&a, callfuncO_selector(Observer::heard), nullptr, nullptr);
    // The registrations without a target, a selector or a name are refused, which leaves a under
    // "one" and "two" and b under "one".
    EXPECT_EQ(3u, centre()->observerCount());

    centre()->removeObserver(&a, "one");
    // A null name matches nothing: a still hears "two" below.
    centre()->removeObserver(&a, nullptr);
    centre()->postNotification("one");
    centre()->postNotification("two");
    centre()->postNotification(nullptr);
    EXPECT_EQ((std::vector<std::string>{"b:-", "a:-"}), calls);
    // Counts registrations, not observers; a has only "two" left, and a repeated removal finds
    // none.
    EXPECT_EQ(1, centre()->removeAllObservers(&a));
    EXPECT_EQ(0, centre()->removeAllObservers(&a));
    EXPECT_EQ(1, centre()->removeAllObservers(&b));
    EXPECT_EQ(0u, centre()->observerCount());
}

}  // namespace

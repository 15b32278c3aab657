// Reference counting and the autorelease pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

using engine::AutoreleasePool;
using engine::Ref;

namespace {

// Records its own deletion in a shared journal.
class Tracked : public Ref {
public:
    // The journal is held by reference and written to in the destructor, so it must outlive the
    // object.
    Tracked(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~Tracked() override { journal_.push_back(name_); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// On deletion, autoreleases an object of its own.
class Spawner : public Ref {
public:
    // Takes no reference of its own. The heir's single reference from new is what the destructor
    // hands to the pool.
    explicit Spawner(Ref* heir) : heir_(heir) {}
    ~Spawner() override { heir_->autorelease(); }

private:
    Ref* heir_;
};

class RefTest : public ::testing::Test {
protected:
    // The pool is shared by the whole process; objects left by earlier tests would upset the size
    // and order checks.
    void SetUp() override { AutoreleasePool::instance().drain(); }
    std::vector<std::string> journal;
};

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrain)
{
    auto* a = new Tracked(journal, "a");
    a->autorelease();
    // autorelease() only promises a later release, so the count stays at 1 until the drain.
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::instance().contains(a));
    EXPECT_TRUE(journal.empty());
    AutoreleasePool::instance().drain();
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrainAndDiesAtLastRelease)
{
    auto* a = new Tracked(journal, "a");
    a->autorelease();
    // The count is now 2; the drain takes one away and leaves the test as the owner.
    a->retain();
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(RefTest, DrainReleasesInOrderOfAdding)
{
    for (const char* name : {"first", "second", "third"}) (new Tracked(journal, name))->autorelease();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RefTest, AutoreleasedTwiceIsReleasedTwice)
{
    auto* a = new Tracked(journal, "a");
    // Two references, from new and retain, match the two pool entries. With only one, the second
    // release would hit a deleted object.
    a->retain();
    a->autorelease();
    a->autorelease();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(RefTest, ObjectAutoreleasedDuringADrainWaitsForTheNext)
{
    auto* heir = new Tracked(journal, "heir");
    (new Spawner(heir))->autorelease();
    // This drain deletes the Spawner, whose destructor adds the heir to the pool while it is being
    // emptied. The new entry must survive this pass and go in the next.
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(AutoreleasePool::instance().contains(heir));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(journal, std::vector<std::string>{"heir"});
}

TEST_F(RefTest, SafeAssignKeepsSelfAssignmentAliveAndSafeReleaseNulls)
{
    auto* a = new Tracked(journal, "a");
    Tracked* slot = nullptr;
    engine::safeAssign(slot, a);
    a->release();  // the slot is the only owner now
    // The count is 1 here, so releasing the old value before retaining the new one would delete
    // the object that is being assigned.
    engine::safeAssign(slot, slot);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(slot->retainCount(), 1u);
    // Takes the slot by reference: it drops the last reference and also sets the slot to null.
    engine::safeRelease(slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    engine::safeRelease(slot);  // already null: nothing happens
}

}  // namespace

// The diary goals: progress of all 32, marking reached goals with a notice,
// and the hub's question whether an award is waiting.
#include "Dressup/NewAchievenmentLayer.h"
#include "Data/MyIndexPath.h"
#include <filesystem>

#include "DataFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Takes the task first and the rank second, the reverse of setTaskRank, so that the calls below
// read in task order.
void rank(DicManager* manager, int task, int value)
{
    manager->setTaskRank(value, task);
}

// Counts by type, so other children of the layer do not disturb the result. The notices stay on
// the layer, and the number therefore grows over several checks.
int notices(Node* layer)
{
    int count = 0;
    for (Ref* child : *layer->getChildren()) {
        if (dynamic_cast<NewAchievenmentLayer*>(child)) ++count;
    }
    return count;
}

// These five garments complete goal 22 and the six below complete goal 32; the two sets share no
// id.
const char* const kGoal22[] = {"1111", "2115", "6105", "7106", "8120"};
const char* const kGoal32[] = {"1200", "2200", "3200", "6200", "7200", "8200"};

}  // namespace

TEST_F(DataTest, EveryGoalMeasuresItsOwnProgress)
{
    DicManager* manager = start();
    // Ranks are spread so that each threshold has its own count: one S, five at A or better, ten
    // at B or better. Task 11 with its F adds to none of them.
    rank(manager, 1, TaskRankS);
    for (int task = 2; task <= 5; ++task) rank(manager, task, TaskRankA);
    for (int task = 6; task <= 10; ++task) rank(manager, task, TaskRankB);
    rank(manager, 11, TaskRankF);
    for (const char* id : kGoal22) manager->setClotheBuyed(id);
    for (const char* id : kGoal32) manager->setClotheBuyed(id);
    for (const char* task : {"4", "8", "15"}) manager->setFGradingConfig(task);

    // One garment owned from the packaged file, plus the five of goal 22 and the six of goal 32.
    const int owned = 12;
    // Pairs of have and need, with goal 1 at index 0. Progress stops at the need: goal 2 asks for
    // one task at B or better and shows 1 of 1, although ten tasks qualify, while goal 9 asks for
    // 50 and shows all ten.
    const std::pair<int, int> expected[] = {
        {0, 12},    {1, 1},     {5, 5},     {10, 10},   {owned, 25},  {5, 10}, {10, 20}, {owned, 50},
        {10, 50},   {5, 25},    {5, 50},    {10, 90},   {owned, 100}, {owned, 200}, {owned, 420}, {3, 20},
        {5, 90},    {5, 101},   {1, 90},    {0, 9},     {0, 7},       {5, 5},  {0, 6},   {0, 6},
        {0, 6},     {owned, 450}, {0, 6},   {0, 7},     {0, 7},       {0, 1},  {1, 1},   {6, 6},
    };
    for (int goal = 1; goal <= 32; ++goal) {
        MyIndexPath* progress = manager->getIndexsWithDiaryIndex(goal);
        EXPECT_EQ(std::make_pair(progress->have, progress->need), expected[goal - 1]) << "goal " << goal;
    }
    // Numbers outside 1 to 32 still give an object, with 0 of 0, so the caller gets no null.
    for (int goal : {0, 33, -1}) {
        MyIndexPath* progress = manager->getIndexsWithDiaryIndex(goal);
        EXPECT_EQ(std::make_pair(progress->have, progress->need), std::make_pair(0, 0)) << "goal " << goal;
    }
    EXPECT_EQ(manager->getIndexsReachTaskRank(TaskRankB, 0)->need, 0);
}

TEST_F(DataTest, AnFRankDoesNotCountAsRankedAtB)
{
    DicManager* manager = start();
    // F is a rank too, with a number above 0, so testing merely for a ranked task would count it.
    rank(manager, 1, TaskRankF);
    EXPECT_FALSE(manager->getIndexsWithDiaryIndex(2)->isReached());
    rank(manager, 1, TaskRankA);
    EXPECT_TRUE(manager->getIndexsWithDiaryIndex(2)->isReached());
}

TEST_F(DataTest, TheTwentiethFGradeReachesGoal16)
{
    DicManager* manager = start();
    // Nineteen different tasks leave the goal one short, which checks the border from both sides.
    for (int task = 1; task <= 19; ++task) manager->setFGradingConfig(format("%d", task).c_str());
    MyIndexPath* progress = manager->getIndexsWithDiaryIndex(16);
    EXPECT_EQ(std::make_pair(progress->have, progress->need), std::make_pair(19, 20));
    EXPECT_FALSE(progress->isReached());
    manager->setFGradingConfig("20");
    EXPECT_TRUE(manager->getIndexsWithDiaryIndex(16)->isReached());
}

TEST_F(DataTest, ACheckMarksEveryNewlyReachedGoalWithOneNotice)
{
    DicManager* manager = start();
    Node* layer = Node::create();

    // The first check uses up the notice for goal 31, so the later counts can be told apart from
    // it.
    manager->checkAchieveMentifReachedWithLayer(layer);
    EXPECT_EQ(notices(layer), 1);  // goal 31 is reached from the start
    EXPECT_EQ(manager->getAchieveMentTypeWithDiaryIndex(31), AchieveMentReached);

    rank(manager, 1, TaskRankA);
    for (const char* id : kGoal32) manager->setClotheBuyed(id);
    for (const char* id : kGoal22) manager->setClotheBuyed(id);
    manager->checkAchieveMentifReachedWithLayer(layer);

    // One earlier notice plus one each for goals 2, 22 and 32. A single ranked task is too few for
    // goal 3, which needs five, and the twelve owned garments are too few for goal 5, which needs
    // 25.
    EXPECT_EQ(notices(layer), 4);
    for (int goal : {2, 22, 32}) {
        EXPECT_EQ(saved("achievement.plist")->valueForKey(format("%d", goal))->getString(), "1") << goal;
    }
    EXPECT_EQ(manager->getAchieveMentTypeWithDiaryIndex(3), AchieveMentNotReached);
    // Nothing new was reached since the last check, and goals already marked bring no second
    // notice.
    manager->checkAchieveMentifReachedWithLayer(layer);
    EXPECT_EQ(notices(layer), 4);
}

TEST_F(DataTest, ACheckWithoutALayerOnlyMarksAndTakenGoalsStayTaken)
{
    Dictionary* goals = Dictionary::create();
    // State 2 means the award was taken. Goal 31 is reached from the start, so without this state
    // it would be waiting and the first question below would be answered with true.
    for (int goal = 1; goal <= 32; ++goal) goals->setObject(String::create(goal == 31 ? "2" : "0"), format("%d", goal));
    writePackaged("defaultachievement.plist", goals);
    DicManager* manager = start();
    EXPECT_FALSE(manager->checkAchieveMentifReachedWithLayer(nullptr, nullptr));

    rank(manager, 1, TaskRankB);
    // The question is answered from the progress: goal 2 counts as waiting before the next call
    // has marked it.
    EXPECT_TRUE(manager->checkAchieveMentifReachedWithLayer(nullptr, nullptr));
    manager->checkAchieveMentifReachedWithLayer(nullptr);

    EXPECT_EQ(manager->getAchieveMentTypeWithDiaryIndex(2), AchieveMentReached);
    EXPECT_EQ(manager->getAchieveMentTypeWithDiaryIndex(31), AchieveMentTaken);
    // A goal that is marked as reached keeps waiting until its award is taken, which the last two
    // lines show.
    EXPECT_TRUE(manager->checkAchieveMentifReachedWithLayer(nullptr, nullptr));
    manager->setAchieveMentType(AchieveMentTaken, 2);
    EXPECT_FALSE(manager->checkAchieveMentifReachedWithLayer(nullptr, nullptr));
}

TEST_F(DataTest, AMissingGoalFileReadsAsNothingReached)
{
    DicManager* manager = start();
    // Removed after start(), so the manager meets the missing file while it is running.
    std::filesystem::remove(dir->file("achievement.plist"));
    EXPECT_EQ(DicManager::getAchieveMentDic()->count(), 0u);
    EXPECT_EQ(manager->getAchieveMentTypeWithDiaryIndex(31), AchieveMentNotReached);
    manager->checkAchieveMentifReachedWithLayer(nullptr);
    // The check creates the file again with the one goal it marked; the other goals get no entry.
    EXPECT_EQ(saved("achievement.plist")->keys(), std::vector<std::string>{"31"});
}

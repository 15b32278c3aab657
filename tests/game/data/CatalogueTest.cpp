// The garment catalogue: parts of ids, price order, the sale lists, owned
// garments, the new badge and the not-for-sale reward reserve.
#include "DataFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Unpacks ids into plain strings, so that checks compare values instead of object pointers. The
// cast isn't checked: the array must exist and hold nothing but strings.
std::vector<std::string> texts(Array* array)
{
    std::vector<std::string> result;
    for (Ref* item : *array) result.push_back(static_cast<String*>(item)->getString());
    return result;
}

Array* idArray(const std::vector<std::string>& ids)
{
    Array* array = Array::create();
    for (const std::string& id : ids) array->addObject(String::create(id));
    return array;
}

}  // namespace

// The first character alone decides: 8 gives 7, 1 gives 0. Null, empty and a first character that
// is no digit give -1, even when digits follow, as in x12.
TEST(GarmentId, ThePartIsTheFirstDigitLessOne)
{
    struct Case {
        const char* id;
        int part;
    };
    for (const Case& c : {Case{"8120", 7}, Case{"1055", 0}, Case{"4201", 3}, Case{nullptr, -1}, Case{"x12", -1},
                          Case{"", -1}}) {
        EXPECT_EQ(getClothesTypeByName(c.id), c.part) << (c.id ? c.id : "null");
    }
}

// Ties fall where swapping leaves them. In the first case 1001 (10) meets 1003 (5) and they change
// places, giving 1003, 1002, 1001, while the equal pair stays as it is; a stable sort would give
// 1003, 1001, 1002 and fail.
TEST_F(DataTest, PriceOrderIsTheExchangeSortOfTheCatalogue)
{
    struct Case {
        const char* name;
        std::vector<Garment> garments;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ties before a cheaper one", {{"1001", "10"}, {"1002", "10"}, {"1003", "5"}}, {"1003", "1002", "1001"}},
        {"ties after a dearer one", {{"1001", "30"}, {"1002", "10"}, {"1003", "10"}}, {"1002", "1003", "1001"}},
        {"not for sale sorts last", {{"1001", "9999999"}, {"1002", "50"}, {"1003", "1"}}, {"1003", "1002", "1001"}},
        {"already ordered", {{"1001", "1"}, {"1002", "2"}}, {"1001", "1002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeCatalogue(c.garments);
        DicManager* manager = restart();
        EXPECT_EQ(texts(manager->getFileNamesWithPriceAescAtKeyArrayIndex(ClothesTypeHair)), c.expected);
        // A part with no garments and an index outside the eight both give an empty array, not
        // null.
        EXPECT_EQ(manager->getFileNamesWithPriceAescAtKeyArrayIndex(ClothesTypeCoat)->count(), 0u);
        EXPECT_EQ(manager->getFileNamesWithPriceAescAtKeyArrayIndex(9)->count(), 0u);
    }
}

TEST_F(DataTest, AGarmentIsFoundInItsOwnPartAndAPartOutsideTheEightFindsNothing)
{
    // One garment at either end of the eight parts. By the first digit less one, 9001 asks for
    // index 8 and 0001 for index -1.
    writeCatalogue({{"1001", "10"}, {"8001", "20"}});
    DicManager* manager = restart();
    struct Case {
        const char* id;
        bool found;
    };
    // "9001" and "0001" name a part before the first and after the last.
    for (const Case& c : {Case{"1001", true}, Case{"8001", true}, Case{"1002", false}, Case{"9001", false},
                          Case{"0001", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(manager->getFileDicByFileName(c.id) != nullptr, c.found);
        EXPECT_EQ(manager->getPriceByFileName(c.id) != nullptr, c.found);
    }
    EXPECT_NE(manager->getFilesDicAtKeyArrayIndex(ClothesTypeCount - 1), nullptr);
    EXPECT_EQ(manager->getFilesDicAtKeyArrayIndex(ClothesTypeCount), nullptr);
    EXPECT_EQ(manager->getFilesDicAtKeyArrayIndex(-1), nullptr);
}

TEST_F(DataTest, TheSaleListsSplitTheCatalogueInItsOrder)
{
    DicManager* manager = start();

    // The order is the catalogue's, not that of the prices. 2001, priced 9999999, goes to the
    // other list, which leaves five for sale, while the full dictionary keeps all six.
    EXPECT_EQ(texts(manager->saleClothes), (std::vector<std::string>{"1001", "1002", "2002", "4201", "8120"}));
    EXPECT_EQ(texts(manager->notSaleClothes), std::vector<std::string>{"2001"});
    EXPECT_EQ(manager->getSaleCount(), 5);
    EXPECT_EQ(manager->getClothesDic()->keys(),
              (std::vector<std::string>{"1001", "1002", "2001", "2002", "4201", "8120"}));
    EXPECT_EQ(manager->getPriceByFileName("2002")->getString(), "30");
    EXPECT_EQ(manager->getPriceByFileName("9001"), nullptr);
    EXPECT_EQ(manager->getFileDicByFileName(nullptr), nullptr);
}

TEST_F(DataTest, OwningAGarmentAddsItOnceAndRewritesTheFile)
{
    DicManager* manager = start();

    EXPECT_TRUE(manager->setClotheBuyed("4201"));
    // The repeat also reports success, yet 4201 stands once in the file. New garments go to the
    // end in the order gained, after the 1001 owned from the start.
    EXPECT_TRUE(manager->setClotheBuyed("4201"));
    EXPECT_TRUE(manager->setClotheBuyed("1002"));

    auto* onDisk = static_cast<Array*>(saved("clothesbuyed.plist")->objectForKey("buyedArray"));
    EXPECT_EQ(texts(onDisk), (std::vector<std::string>{"1001", "4201", "1002"}));
    EXPECT_EQ(texts(manager->getBuyedArrayByClothesType(ClothesTypeHair)),
              (std::vector<std::string>{"1001", "1002"}));
    EXPECT_FALSE(manager->hasClotheBuyed(nullptr));
    EXPECT_FALSE(manager->setClotheBuyed(nullptr));
}

TEST_F(DataTest, AMissingOwnedListIsCreatedByTheFirstGarment)
{
    // Written before start(), so the manager meets an owned file with no buyedArray key. Both
    // questions must answer as if nothing were owned, until the first garment creates the list.
    writePackaged("defaultclothesbuyed.plist", Dictionary::create());
    DicManager* manager = start();
    EXPECT_FALSE(manager->hasClotheBuyed("1001"));
    EXPECT_EQ(manager->getBuyedArrayByClothesType(ClothesTypeHair)->count(), 0u);

    manager->setClotheBuyed("1002");

    EXPECT_EQ(texts(static_cast<Array*>(saved("clothesbuyed.plist")->objectForKey("buyedArray"))),
              std::vector<std::string>{"1002"});
}

TEST_F(DataTest, TheNewBadgeShowsOnNewGarmentsUntilOwned)
{
    DicManager* manager = start();
    struct Case {
        const char* id;
        bool badge;
    };
    // 1001 is new but owned from the start, 2002 new and not owned, 1002 not new.
    for (const Case& c : {Case{"1001", false}, Case{"2002", true}, Case{"1002", false}, Case{"9001", false},
                          Case{nullptr, false}}) {
        EXPECT_EQ(manager->getClothesTipsState(c.id), c.badge) << (c.id ? c.id : "null");
    }
    // The CLCD_ entry holds a day: today's date hides the badge, an older one lets it show again.
    // Owning the garment then hides it although the old date still stands.
    UserDefault::getInstance()->setStringForKey("CLCD_2002", today());
    EXPECT_FALSE(manager->getClothesTipsState("2002"));
    UserDefault::getInstance()->setStringForKey("CLCD_2002", "20000101");
    EXPECT_TRUE(manager->getClothesTipsState("2002"));

    manager->setClotheBuyed("2002");
    EXPECT_FALSE(manager->getClothesTipsState("2002"));
}

// Lower numbers are better ranks. 0 stands for an unknown letter, and case matters, as a
// lower-case a gives 0.
TEST_F(DataTest, RankLettersMapToRanks)
{
    struct Case {
        const char* letter;
        int rank;
    };
    for (const Case& c : {Case{"S", 1}, Case{"A", 2}, Case{"B", 3}, Case{"F", 4}, Case{"C", 0}, Case{"", 0},
                          Case{nullptr, 0}, Case{"a", 0}}) {
        EXPECT_EQ(DicManager::getTaskRankByRankString(c.letter), c.rank) << (c.letter ? c.letter : "null");
    }
}

// A garment is granted when its required rank number is at least the earned one. For task 1 with A
// (2), 2001 needs B (3) and is granted, 2003 needs S (1) and isn't. The unknown letter of 2006
// maps to 0, below the earned ranks tried here.
TEST_F(DataTest, TheReserveGrantsATasksGarmentsForARankAsGoodAsRequired)
{
    DicManager* manager = start();
    // Task 1 reserves 2001 for B, 2003 for S and 2006 for an unknown letter;
    // task 2 reserves 2004 for F; 2005 (S) and 2007 (B) are the random pool.
    struct Case {
        int task;
        int rank;
        std::vector<std::string> granted;
    };
    const Case cases[] = {
        {1, TaskRankS, {"2001", "2003"}}, {1, TaskRankA, {"2001"}}, {1, TaskRankB, {"2001"}},
        {1, TaskRankF, {}},               {2, TaskRankF, {"2004"}}, {2, TaskRankS, {"2004"}},
        {3, TaskRankS, {}},               {0, TaskRankS, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(manager->getNotsalesKeyArrayByTaskIndex(c.task, c.rank)), c.granted)
            << "task " << c.task << " rank " << c.rank;
    }
    // The pool doesn't look at the letters of its entries: B brings 2005 too, though that is
    // marked S. F gets nothing.
    for (int rank : {TaskRankS, TaskRankA, TaskRankB}) {
        EXPECT_EQ(texts(manager->getNotsalesKeyArrayByRequirmentRandomAndTaskRank(rank)),
                  (std::vector<std::string>{"2005", "2007"}));
    }
    EXPECT_EQ(manager->getNotsalesKeyArrayByRequirmentRandomAndTaskRank(TaskRankF)->count(), 0u);
}

TEST_F(DataTest, GrantedRewardGarmentsLeaveTheReserveForGood)
{
    DicManager* manager = start();

    // An id that isn't in the reserve is passed over and doesn't stop the others, and a null array
    // counts as nothing to remove. Both return true.
    EXPECT_TRUE(manager->removeKeyArrayFromNotSale(idArray({"2001", "2005", "9999"})));
    EXPECT_TRUE(manager->removeKeyArrayFromNotSale(nullptr));

    EXPECT_EQ(texts(manager->getNotsalesKeyArrayByTaskIndex(1, TaskRankS)), std::vector<std::string>{"2003"});
    // restart() destroys the old manager, so the pointer must be replaced; the new one has to find
    // the shortened reserve on disk.
    manager = restart();
    EXPECT_EQ(texts(manager->getNotsalesKeyArrayByRequirmentRandomAndTaskRank(TaskRankS)),
              std::vector<std::string>{"2007"});
    EXPECT_EQ(DicManager::getNotsaleDic()->keys(), (std::vector<std::string>{"2003", "2004", "2006", "2007"}));
}

TEST_F(DataTest, GainingAGarmentBeforeTheLoadKeepsTheSavedOnes)
{
    start()->setClotheBuyed("4201");
    DicManager::destroyInstance();

    // No manageData() call is made on this new manager, so setClotheBuyed() must take in the saved
    // list first, or the file would be rewritten with 1002 alone.
    DicManager::shareDicManager()->setClotheBuyed("1002");

    EXPECT_EQ(texts(static_cast<Array*>(saved("clothesbuyed.plist")->objectForKey("buyedArray"))),
              (std::vector<std::string>{"1001", "4201", "1002"}));
}

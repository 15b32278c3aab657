// The dressing strip: which rows it lists, which row carries the in-use
// mark (also after scrolling), what a tapped row asks of the hub, the
// background rows, and which touches count as outside the table.
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Dressup/ChangeClothesLayerDown.h"
#include "Dressup/ClothesCell.h"
#include "PickersTest.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

using Rows = std::vector<unsigned int>;
using Ids = std::vector<std::string>;

// Makes an outfit with a single worn garment. The key has to be the one the strip looks up for its
// part: these tests use "toufa" with part 1 and "xiazhuang" with part 5.
Dictionary* outfitOf(const char* key, const char* id)
{
    Dictionary* outfit = Dictionary::create();
    outfit->setObject(String::create(id), key);
    return outfit;
}

unsigned int rowOf(const Ids& entries, const std::string& id)
{
    for (unsigned int row = 0; row < entries.size(); ++row) {
        if (entries[row] == id) return row;
    }
    // An id that is not listed gives kNoSelection, which equals no real row, so a comparison with
    // the marked rows then fails.
    return ChangeClothesLayerDown::kNoSelection;
}

}  // namespace

TEST_F(PickersTest, EachPartListsItsOwnedGarmentsInOwnedOrder)
{
    // The parts are mixed and the ids unsorted on purpose: 1055 is owned before 1001 and has to be
    // listed before it, so sorting by id would fail the test.
    startGameOwning({"1055", "5002", "2001", "5001", "1001", "8003"});
    showStrip();
    struct Case {
        int part;
        Ids rows;
    };
    const Case cases[] = {
        {1, {"1055", "1001"}}, {2, {"2001"}}, {3, {}}, {5, {"5002", "5001"}}, {8, {"8003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        strip->refreshWithTag(c.part, nullptr);
        EXPECT_EQ(strip->getEntries(), c.rows);
        EXPECT_EQ(strip->getTableView()->numberOfCells(), c.rows.size());
        EXPECT_EQ(strip->getPartTag(), c.part);
        // Part 3 owns nothing here, so there is no cell 0 to look at.
        if (c.rows.empty()) continue;
        auto* first = static_cast<ClothesCell*>(strip->getTableView()->cellAtIndex(0));
        ASSERT_NE(first, nullptr);
        SpriteFrame* icon = SpriteFrameCache::getInstance()->spriteFrameByName("icon" + c.rows[0] + ".png");
        EXPECT_TRUE(first->getIcon()->isFrameDisplayed(icon));
    }
}

TEST_F(PickersTest, AnOwnedGarmentWithoutAnIconIsLeftOutWithALogLine)
{
    // 4999 stands between two garments that have icons, so leaving it out must close the gap and
    // not end the list.
    startGameOwning({"4001", "4999", "4003"});
    showStrip();
    strip->refreshWithTag(4, nullptr);
    EXPECT_EQ(strip->getEntries(), (Ids{"4001", "4003"}));
    // The line is the icon's name alone.
    bool nameAlone = false;
    // Compares the whole text of each line, so an icon name inside a longer message does not
    // count.
    for (const LogLine& line : logs().lines()) nameAlone |= line.text == "icon4999.png";
    EXPECT_TRUE(nameAlone);
}

TEST_F(PickersTest, TheWornGarmentIsMarkedWhenInViewAndAfterScrollingBack)
{
    startGame();
    // Owns enough garments of part 5 to make the list longer than the view; row 13, used below,
    // needs at least 14 entries.
    for (const std::string& id : catalogueIds(5, 16)) DicManager::shareDicManager()->setClotheBuyed(id.c_str());
    showStrip();
    strip->refreshWithTag(5, nullptr);
    // A copy, since the later refreshes may rebuild the strip's own list while the test still
    // needs the ids.
    const Ids entries = strip->getEntries();
    ASSERT_GE(entries.size(), 14u);
    const unsigned int far = 13;

    // Worn in view at the top.
    strip->refreshWithTag(5, outfitOf("xiazhuang", entries[1].c_str()));
    EXPECT_EQ(markedRows(), Rows{1});
    EXPECT_EQ(strip->getSelectedIndex(), 1u);

    // Worn far down: nothing marked until it scrolls in, and again after
    // its cell went back to the free list and was reused.
    strip->refreshWithTag(5, outfitOf("xiazhuang", entries[far].c_str()));
    EXPECT_EQ(markedRows(), Rows{});
    // The selected index follows the cells: a worn garment that is out of view leaves it at
    // kNoSelection until its row scrolls in.
    EXPECT_EQ(strip->getSelectedIndex(), ChangeClothesLayerDown::kNoSelection);
    // Puts row 11 on top, which leaves row 13 third from the top and well inside the view.
    scrollToRow(far - 2);
    EXPECT_EQ(markedRows(), Rows{far});
    EXPECT_EQ(strip->getSelectedIndex(), far);
    scrollToRow(0);
    EXPECT_EQ(markedRows(), Rows{});
    scrollToRow(far - 2);
    EXPECT_EQ(markedRows(), Rows{far});

    // An outfit without the part marks nothing; no outfit keeps the mark.
    strip->refreshWithTag(5, outfitOf("toufa", "1055"));
    scrollToRow(far - 2);
    EXPECT_EQ(markedRows(), Rows{});
    strip->refreshWithTag(5, outfitOf("xiazhuang", entries[1].c_str()));
    // Null means that the outfit is not known, unlike an outfit without the part, so the worn
    // garment is kept. Row 1 is then found without a scroll call although the view was last at row
    // 11, so a refresh also returns the list to its top.
    strip->refreshWithTag(5, nullptr);
    EXPECT_EQ(markedRows(), Rows{1});
}

TEST_F(PickersTest, TappingGarmentsMovesTheMarkAndDressesOrUndresses)
{
    startGame();
    showStrip();
    strip->refreshWithTag(2, nullptr);
    const Ids entries = strip->getEntries();
    ASSERT_GE(entries.size(), 2u);

    tap(rowCentre(0));
    tap(rowCentre(1));
    tap(rowCentre(1));
    // Three taps make three calls: moving from row 0 to row 1 hands over just the new garment,
    // with no separate call to take the old one off.
    ASSERT_EQ(hub.dressings.size(), 3u);
    // Row 0 goes on, row 1 goes on in its place, and the second tap on row 1 takes it off.
    const bool on[] = {true, true, false};
    const unsigned int row[] = {0, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hub.dressings[i].id, entries[row[i]]);
        EXPECT_EQ(hub.dressings[i].part, 2);
        EXPECT_EQ(hub.dressings[i].on, on[i]);
        EXPECT_TRUE(hub.dressings[i].hasRecord);
    }
    EXPECT_EQ(markedRows(), Rows{});

    // A garment taken off is not marked when its row scrolls back.
    for (const std::string& id : catalogueIds(2, 16)) DicManager::shareDicManager()->setClotheBuyed(id.c_str());
    strip->refreshWithTag(2, nullptr);
    tap(rowCentre(0));
    tap(rowCentre(0));
    // Scrolling away and back makes the strip fill row 0 again from what it remembers, not from a
    // cell that still has its old state.
    scrollToRow(10);
    scrollToRow(0);
    EXPECT_EQ(markedRows(), Rows{});
}

TEST_F(PickersTest, TheWornHairStaysOnAndMarkedWhenTapped)
{
    startGame();
    showStrip();
    strip->refreshWithTag(1, outfitOf("toufa", "1055"));
    const unsigned int hairRow = rowOf(strip->getEntries(), "1055");
    ASSERT_EQ(markedRows(), Rows{hairRow});
    // A tap on a marked row would take off a garment of another part. Here the hub selects the
    // cell again during the call, and the strip must not undo that afterwards.
    tap(rowCentre(hairRow));
    ASSERT_EQ(hub.dressings.size(), 1u);
    EXPECT_TRUE(hub.dressings[0].on);
    EXPECT_EQ(markedRows(), Rows{hairRow});
}

TEST_F(PickersTest, AClosedStripIgnoresTapsOnItsRows)
{
    startGame();
    showStrip();
    strip->refreshWithTag(2, nullptr);
    // Touches stay enabled and the rows stay where they are, so the open flag alone has to stop
    // the tap.
    strip->setOpen(false);
    tap(rowCentre(0));
    EXPECT_TRUE(hub.dressings.empty());
    EXPECT_EQ(markedRows(), Rows{});
}

TEST_F(PickersTest, AnyRowOfABackgroundGroupChoosesThatBackground)
{
    startGame();
    showStrip();
    strip->refreshWithTag(ChangeClothesLayerDown::kBackgroundTag, nullptr);
    // The 15 rows are five groups of three, with the picture in the middle row, which is why entry
    // 1 is the first picture.
    ASSERT_EQ(strip->getEntries().size(), 15u);
    EXPECT_EQ(strip->getEntries()[1], "M_beijing-hd_.png");

    // Rows 0..6 are in view at the top; rows 9..14 at the bottom.
    struct Case {
        bool atBottom;
        unsigned int tapped;
        int background;
    };
    const Case cases[] = {
        {false, 0, 0}, {false, 1, 0}, {false, 2, 0}, {false, 3, 1}, {false, 5, 1}, {false, 6, 2},
        {true, 9, 3},  {true, 11, 3}, {true, 12, 4}, {true, 14, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        hub.backgrounds.clear();
        if (c.atBottom) {
            // Offset zero shows the end of the list, since the content's lower edge then meets the
            // view's.
            strip->getTableView()->setContentOffset(Point(0, 0));
        } else {
            scrollToRow(0);
        }
        tap(rowCentre(c.tapped));
        EXPECT_EQ(hub.backgrounds, std::vector<int>{c.background});
        // The selection goes to the group's picture row whichever of its rows was tapped: row 5
        // belongs to group 5 / 3 = 1, and its middle is 1 * 3 + 1 = 4.
        const unsigned int middle = c.background * 3 + 1;
        EXPECT_EQ(strip->getSelectedIndex(), middle);
    }
}

TEST_F(PickersTest, ATapOnAGroupWhosePictureRowIsOutOfViewDoesNothing)
{
    startGame();
    showStrip();
    strip->refreshWithTag(ChangeClothesLayerDown::kBackgroundTag, nullptr);
    // Row 2 is now on top, and the picture of its group, row 1, lies just above the view.
    scrollToRow(2);
    tap(rowCentre(2));
    EXPECT_TRUE(hub.backgrounds.empty());
}

TEST_F(PickersTest, OnlyTouchesOutsideTheDrawnTableCountAsOutside)
{
    startGame();
    showStrip();
    strip->refreshWithTag(2, nullptr);
    TableView* table = strip->getTableView();
    // The strip stands at the scene's origin in showStrip, so the table's position can be used
    // directly as a tap position.
    const Rect drawn(table->getPosition(), table->getViewSize());
    EXPECT_EQ(strip->hitRect().origin, drawn.origin);
    EXPECT_EQ(strip->hitRect().size.height, drawn.size.height);

    const float midX = drawn.getMidX();
    struct Case {
        const char* where;
        Point at;
        bool outside;
    };
    const Case cases[] = {
        {"the table's top rows", Point(midX, drawn.getMaxY() - 40), false},
        {"the middle of the table", Point(midX, drawn.getMidY()), false},
        {"the banner band below the table", Point(midX, drawn.getMinY() - 40), true},
        {"left of the table", Point(drawn.getMinX() - 200, drawn.getMidY()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        hub.calls.clear();
        tap(c.at);
        // The outside report has to be the first call. A tap inside may still produce a
        // changeClothes call, which does not count as a report.
        const bool reported = !hub.calls.empty() && hub.calls[0] == "changeClothesLayerDownBackgroundTouched";
        EXPECT_EQ(reported, c.outside);
    }
}

TEST_F(PickersTest, TheStripAsksToBeRemovedAfterItsSlideOnlyWhenItIsToGo)
{
    startGame();
    showStrip();
    // No removal was asked for yet, so the end of a slide must leave the strip in place.
    strip->clearSpriteFrame();
    EXPECT_TRUE(hub.calls.empty());
    strip->setRemoveAfterSlide(true);
    strip->clearSpriteFrame();
    EXPECT_EQ(hub.calls, std::vector<std::string>{"clearLayerDown"});
}

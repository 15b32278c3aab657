// Table view: cells only for the rows in view, recycling as rows scroll
// out, taps against drags, reloads and the content offset.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/input/TableView.h"

using namespace engine;

namespace widgets_test {
namespace {

// With a view of 350 and rows of 100, three and a half rows fit, so the tests also cover a row
// that is partly in view: at the top of the list, rows 0 to 3 have cells.
constexpr float kRowHeight = 100;
constexpr float kViewWidth = 300;
constexpr float kViewHeight = 350;
// Where the table sits in the scene.
const Point kTableOrigin(100, 200);

// A data source and delegate that counts what the table asks and tells.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(unsigned int count) : count(count) {}

    Size cellSizeForTable(TableView*) override { return Size(kViewWidth, kRowHeight); }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    // Asks for a recycled cell first and makes a new one only when there is none, so created shows
    // how well cells are reused. The index is not set here; the callbacks below read it from the
    // cell, so the table has to assign it.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { recycled.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { highlighted.push_back(cell->getIdx()); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { unhighlighted.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // Tests change this while the table exists; the new number takes effect through reloadData().
    unsigned int count;
    int created = 0;
    int scrolls = 0;
    std::vector<unsigned int> touched, recycled, highlighted, unhighlighted;
};

class TableViewTest : public WidgetFixture {
protected:
    TableView* makeTable(Rows& rows)
    {
        // The delegate is set after create(), so calls made during creation do not reach the lists
        // in rows.
        TableView* table = TableView::create(&rows, Size(kViewWidth, kViewHeight));
        table->setDelegate(&rows);
        table->setPosition(kTableOrigin);
        scene->addChild(table);
        return table;
    }

    // The rows that have a cell, in index order.
    static std::vector<unsigned int> shownRows(TableView* table)
    {
        std::vector<unsigned int> shown;
        // numberOfCells() is the number of rows, not of cells in existence; cellAtIndex() gives
        // null for a row without a cell.
        for (unsigned int i = 0; i < table->numberOfCells(); ++i) {
            if (table->cellAtIndex(i)) shown.push_back(i);
        }
        return shown;
    }

    // A point on the given row while the table shows its top.
    static Point rowPoint(unsigned int idx)
    {
        // Rows count down from the top while y grows upwards. Row 2 has its middle at 350 - 200 -
        // 50 = 100 above the table's lower edge, so the point is (150, 300) in the scene. Once the
        // table has scrolled, the same point lies on another row.
        return kTableOrigin + Point(50, kViewHeight - kRowHeight * idx - kRowHeight / 2);
    }

    // The offset that shows the content from `fromTop` points below its top.
    static Point offsetFromTop(float contentHeight, float fromTop)
    {
        // The offset is the container's position measured from the bottom of the view. For 1000
        // points of content the top is shown at 350 - 1000 = -650, and scrolling 250 down raises
        // that to -400.
        return Point(0, kViewHeight - contentHeight + fromTop);
    }
};

TEST_F(TableViewTest, MakesCellsOnlyForRowsInViewAndLaysThemOutTopDown)
{
    Rows rows(10);
    TableView* table = makeTable(rows);

    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{0, 1, 2, 3}));
    EXPECT_EQ(rows.created, 4);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(1000, 0));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 900));
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Point(0, 600));
    // Each cell covers its row.
    EXPECT_EQ(table->cellAtIndex(0)->getContentSize(), Size(kViewWidth, kRowHeight));
    EXPECT_EQ(table->cellAtIndex(3)->getContentSize(), Size(kViewWidth, kRowHeight));
}

TEST_F(TableViewTest, ScrollingRecyclesRowsThatLeaveAndReusesTheirCells)
{
    Rows rows(10);
    TableView* table = makeTable(rows);

    // The view now covers 250 to 600 from the top. Row 2 is half in view, and row 6 starts exactly
    // at the lower edge and gets no cell.
    table->setContentOffset(offsetFromTop(1000, 250));

    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{2, 3, 4, 5}));
    EXPECT_EQ(rows.recycled, (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(rows.created, 4) << "rows 4 and 5 reuse the cells of rows 0 and 1";
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);
    // Both recycled cells went to the new rows, so none is left waiting.
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, TapTouchesTheCellUnderTheFingerAndHighlightsItMeanwhile)
{
    Rows rows(10);
    makeTable(rows);

    tap(rowPoint(2));

    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{2}));
    EXPECT_EQ(rows.highlighted, (std::vector<unsigned int>{2}));
    EXPECT_EQ(rows.unhighlighted, (std::vector<unsigned int>{2}));
}

TEST_F(TableViewTest, SmallWobbleIsStillATapButADragScrollsWithoutTouching)
{
    Rows rows(10);
    TableView* table = makeTable(rows);

    touch(TouchPhase::Began, rowPoint(1));
    // Half the threshold is too little to start a drag, so the touch still ends as a tap and the
    // offset stays as it was.
    touch(TouchPhase::Moved, rowPoint(1) + Point(0, ScrollView::kDragThreshold / 2));
    touch(TouchPhase::Ended, rowPoint(1));
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{1}));
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(1000, 0));

    drag(rowPoint(2), rowPoint(2) + Point(0, 120));
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{1})) << "a drag touches no cell";
    EXPECT_EQ(rows.unhighlighted.back(), 2u) << "the drag takes the highlight away";
    // The content follows the finger by the full 120 points; the distance needed to start the drag
    // is not taken off.
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(1000, 120));
    EXPECT_FALSE(table->isDragging());
}

TEST_F(TableViewTest, IgnoresTouchesOutsideTheViewOrWhileHidden)
{
    Rows rows(10);
    TableView* table = makeTable(rows);

    // These points lie 10 above and 10 to the right of the view, just past its edges.
    tap(kTableOrigin + Point(50, kViewHeight + 10));
    tap(kTableOrigin + Point(kViewWidth + 10, 50));
    table->setVisible(false);
    tap(rowPoint(0));
    table->setVisible(true);
    // The table itself is visible again here, so this tap shows that a hidden ancestor is enough
    // to make it ignore touches.
    scene->setVisible(false);
    tap(rowPoint(0));

    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, DragPastTheTopBouncesBackOnlyWhenBounceable)
{
    Rows rows(10);
    TableView* table = makeTable(rows);

    // At the top of the list, pulling the finger down moves the content 80 points out of range, so
    // letting go starts an animation back.
    drag(rowPoint(1), rowPoint(1) - Point(0, 80));
    EXPECT_TRUE(table->isAnimating());
    // Thirty frames of 1/60 s give the bounce half a second, which has to be enough for it to
    // finish.
    step(1.0f / 60, 30);
    EXPECT_FALSE(table->isAnimating());
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(1000, 0));

    table->setBounceable(false);
    touch(TouchPhase::Began, rowPoint(1));
    touch(TouchPhase::Moved, rowPoint(1) - Point(0, 80));
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(1000, 0)) << "held in range during the drag";
    touch(TouchPhase::Ended, rowPoint(1) - Point(0, 80));
    EXPECT_FALSE(table->isAnimating());
}

TEST_F(TableViewTest, LeavingTheSceneMidTouchDropsTheHighlightAndSettlesInRange)
{
    Rows rows(10);
    TableView* table = makeTable(rows);
    // Keeps the table alive while it has no parent; the release() at the end matches it.
    table->retain();

    touch(TouchPhase::Began, rowPoint(1));
    table->removeFromParentAndCleanup(false);
    EXPECT_EQ(rows.unhighlighted, (std::vector<unsigned int>{1}));

    scene->addChild(table);
    touch(TouchPhase::Began, rowPoint(1));
    // Pulls the content out of range, so that leaving the scene has something to settle. With no
    // frames to animate in, the offset must be back in range at once.
    touch(TouchPhase::Moved, rowPoint(1) - Point(0, 80));
    table->removeFromParentAndCleanup(true);
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(1000, 0));
    EXPECT_FALSE(table->isAnimating());
    // The touch ends after the table has gone, and must not count as a tap on the row it began on.
    touch(TouchPhase::Ended, rowPoint(1));
    EXPECT_TRUE(rows.touched.empty());
    table->release();
}

TEST_F(TableViewTest, ReloadRecyclesEveryCellAndFollowsTheNewRows)
{
    Rows rows(10);
    TableView* table = makeTable(rows);
    table->setContentOffset(offsetFromTop(1000, 300));
    // Scrolling to 300 already recycled rows 0 to 2; clearing the list leaves just what the reload
    // recycles.
    rows.recycled.clear();

    rows.count = 2;
    table->reloadData();

    EXPECT_EQ(rows.recycled, (std::vector<unsigned int>{3, 4, 5, 6}));
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(table->getContentSize().height, 200) << "the content size is the rows' size";
    // Content shorter than the view has a positive offset, 350 - 200 = 150, which leaves the gap
    // below the rows.
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(200, 0)) << "short content sits at the top";
    EXPECT_EQ(rows.created, 4) << "the reload reuses recycled cells";

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shownRows(table).empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, ReloadWithMoreRowsKeepsTheViewWhereItWasFromTheTop)
{
    Rows rows(10);
    TableView* table = makeTable(rows);
    table->setContentOffset(offsetFromTop(1000, 200));

    rows.count = 20;
    table->reloadData();

    // The raw offset goes from -450 to 350 - 2000 + 200 = -1450. Keeping the old number would have
    // moved the view far down the list, because offsets are measured from the bottom.
    EXPECT_EQ(table->getContentOffset(), offsetFromTop(2000, 200));
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{2, 3, 4, 5}));
}

TEST_F(TableViewTest, AnimatedOffsetArrivesOverFramesAndReportsEachStep)
{
    Rows rows(10);
    TableView* table = makeTable(rows);
    const Point target = offsetFromTop(1000, 500);
    // Forgets any scroll reports from setting up the table, so the count below belongs to the
    // animation.
    rows.scrolls = 0;

    table->setContentOffset(target, true);
    // The call returns with the move still under way; the offset changes as frames run.
    EXPECT_NE(table->getContentOffset(), target);
    step(1.0f / 60, 30);

    EXPECT_EQ(table->getContentOffset(), target);
    EXPECT_GT(rows.scrolls, 2);
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{5, 6, 7, 8}));
}

TEST_F(TableViewTest, NonBounceableTableKeepsCodeSetOffsetsInRange)
{
    Rows rows(10);
    TableView* table = makeTable(rows);
    table->setBounceable(false);

    // The allowed range runs from 350 - 1000 = -650, which shows the top, to 0, which shows the
    // last row. Values beyond either end are held at that end.
    table->setContentOffset(Point(0, 500));
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    table->setContentOffset(Point(0, -5000));
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
}

TEST_F(TableViewTest, ViewRectIsTheClippingRectangleInWorldSpace)
{
    Rows rows(3);
    TableView* table = makeTable(rows);
    EXPECT_TRUE(table->isClippingToBounds());
    EXPECT_EQ(table->getViewSize(), Size(kViewWidth, kViewHeight));

    Node* holder = Node::create();
    holder->setScale(2);
    holder->setPosition(10, 20);
    scene->addChild(holder);
    // Carries the table from the scene to its new parent: removing it gives up the scene's
    // reference, so the test holds one until holder has taken its own.
    table->retain();
    table->removeFromParentAndCleanup(false);
    holder->addChild(table);
    table->release();

    // The holder's scale applies to the table's position as well as its size: 10 + 2 x 100 = 210
    // and 20 + 2 x 200 = 420. The rectangle is that of the view, not of the three rows, which are
    // only 300 high.
    EXPECT_EQ(table->getViewRect(), Rect(210, 420, 2 * kViewWidth, 2 * kViewHeight));
}

}  // namespace
}  // namespace widgets_test

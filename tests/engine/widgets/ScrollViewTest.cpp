// Scroll view: which drags scroll which way, the drag threshold, the offset's
// range, and the touches it claims without hiding them from what lies below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/input/ScrollView.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace widgets_test {
namespace {

// A scroll view that records how each claimed touch was let go.
class TrackedView : public ScrollView {
public:
    static TrackedView* create()
    {
        auto* view = new TrackedView();
        view->initWithViewSize(Size(400, 400));
        view->autorelease();
        return view;
    }
    void onTouchClaimed(Touch*) override { heard.push_back("claimed"); }
    void onDragStarted() override { heard.push_back("drag"); }
    void onTouchReleased(Touch*, bool tap) override { heard.push_back(tap ? "tap" : "released"); }

    std::vector<std::string> heard;
};

// A targeted layer below that claims whatever reaches it.
class Below : public Layer {
public:
    bool ccTouchBegan(Touch*, Event*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

class ScrollViewTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        view = TrackedView::create();
        view->setPosition(100, 100);
        view->setContainerSize(Size(1000, 1000));
        view->setContentOffset(Point(-300, -300));
        scene->addChild(view);
    }
    TrackedView* view = nullptr;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAlongTheViewsDirection)
{
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        Point offset;  // after a drag by (50, -50)
    };
    const Case cases[] = {
        {"both", ScrollView::Direction::Both, Point(-250, -350)},
        {"vertical", ScrollView::Direction::Vertical, Point(-300, -350)},
        {"horizontal", ScrollView::Direction::Horizontal, Point(-250, -300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setDirection(c.direction);
        view->setContentOffset(Point(-300, -300));
        view->heard.clear();
        touch(TouchPhase::Began, Point(300, 300));
        touch(TouchPhase::Moved, Point(325, 275));
        EXPECT_TRUE(view->isDragging());
        touch(TouchPhase::Moved, Point(350, 250));
        EXPECT_EQ(view->getContentOffset(), c.offset);
        touch(TouchPhase::Ended, Point(350, 250));
        EXPECT_FALSE(view->isDragging());
        EXPECT_EQ(view->heard, (std::vector<std::string>{"claimed", "drag", "released"}));
    }
}

// Up to the threshold a touch is still a tap and moves nothing.
TEST_F(ScrollViewTest, MovesUpToTheThresholdAreATap)
{
    struct Case {
        const char* name;
        Point to;
        bool drag;
    };
    const Case cases[] = {
        {"still", Point(300, 300), false},
        {"at the threshold", Point(300 + ScrollView::kDragThreshold, 300), false},
        {"past the threshold", Point(300 + ScrollView::kDragThreshold + 1, 300), true},
    };
    EXPECT_EQ(ScrollView::kDragThreshold, 16.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setContentOffset(Point(-300, -300));
        view->heard.clear();
        touch(TouchPhase::Began, Point(300, 300));
        touch(TouchPhase::Moved, c.to);
        touch(TouchPhase::Ended, c.to);
        EXPECT_EQ(view->getContentOffset(), c.drag ? Point(-300 + c.to.x - 300, -300) : Point(-300, -300));
        EXPECT_EQ(view->heard.back(), c.drag ? "released" : "tap");
    }
}

// The offset runs from the content's far end in view to (0, 0); a view that
// does not bounce keeps it there, one that does springs back on release.
TEST_F(ScrollViewTest, TheOffsetStaysBetweenTheContentsEnds)
{
    EXPECT_EQ(view->minContainerOffset(), Point(-600, -600));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    struct Case {
        const char* name;
        bool bounceable;
        Point set;
        Point held;   // right after setting
    };
    const Case cases[] = {
        {"past the start, bouncing", true, Point(50, 20), Point(50, 20)},
        {"past the start, firm", false, Point(50, 20), Point(0, 0)},
        {"past the end, firm", false, Point(-700, -601), Point(-600, -600)},
        {"inside, firm", false, Point(-10, -590), Point(-10, -590)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setBounceable(c.bounceable);
        view->setContentOffset(c.set);
        EXPECT_EQ(view->getContentOffset(), c.held);
    }

    // A bouncing view pulled past its start springs back when let go.
    view->setBounceable(true);
    view->setContentOffset(Point(-10, -10));
    touch(TouchPhase::Began, Point(300, 300));
    touch(TouchPhase::Moved, Point(400, 400));
    EXPECT_EQ(view->getContentOffset(), Point(90, 90));
    touch(TouchPhase::Ended, Point(400, 400));
    EXPECT_TRUE(view->isAnimating());
    step(ScrollView::kAnimationDuration);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    // Content smaller than the view keeps its top at the view's top.
    view->setBounceable(false);
    view->setContainerSize(Size(100, 100));
    view->setContentOffset(Point(0, 0));
    EXPECT_EQ(view->getContentOffset(), Point(300, 300));
}

// The view claims touches that start inside it while it is shown, one at a
// time, and leaves them to the handlers below as well.
TEST_F(ScrollViewTest, ClaimsTouchesInsideItWithoutSwallowing)
{
    auto* below = new Below();
    below->init();
    below->setTouchMode(TouchMode::OneByOne);
    below->setTouchPriority(10);
    below->setTouchEnabled(true);
    scene->addChild(below);
    below->release();

    tap(Point(300, 300));
    EXPECT_EQ(view->heard, (std::vector<std::string>{"claimed", "tap"}));
    EXPECT_EQ(below->began, 1);

    view->heard.clear();
    tap(Point(550, 300));  // right of the view
    tap(Point(90, 300));   // left of it
    EXPECT_TRUE(view->heard.empty());

    Touch other;
    other.setTouchInfo(2, Point(310, 310), Point(310, 1610));
    touch(TouchPhase::Began, Point(300, 300));
    EXPECT_FALSE(view->ccTouchBegan(&other, nullptr));
    touch(TouchPhase::Cancelled, Point(300, 300));
    EXPECT_EQ(view->heard, (std::vector<std::string>{"claimed", "released"}));

    view->heard.clear();
    scene->setVisible(false);
    tap(Point(300, 300));
    EXPECT_TRUE(view->heard.empty());
}

}  // namespace
}  // namespace widgets_test

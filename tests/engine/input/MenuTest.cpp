/*
 * Sends touches to menus and checks which item is selected, which call-back runs and which touches
 * go on to the layers below. The call-back target and the layers underneath write to one shared
 * log, so a single comparison shows who got a touch and who did not. The fixture puts its menus at
 * the origin of the scene, which makes an item's position the place to tap. Other tests work on
 * the items directly: pictures that follow the state, toggles that step, labels that grow and turn
 * grey, and the layout of a menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

// A menu's call-back target.
class Target : public Ref {
public:
    void pressed(Ref* sender)
    {
        // The sender is the activated item itself, so the cast holds as long as this method is
        // used only as a menu item's call-back.
        auto* item = static_cast<MenuItem*>(sender);
        heard.push_back("pressed:" + std::to_string(item->getTag()));
        // Logged from inside the call-back, so the index shows whether the toggle had already
        // stepped when it called.
        if (auto* toggle = dynamic_cast<MenuItemToggle*>(item)) {
            heard.push_back("index:" + std::to_string(toggle->getSelectedIndex()));
        }
    }
};

// A layer underneath menus that records the touches reaching it.
class Below : public Layer {
public:
    static Below* create(TouchMode mode)
    {
        auto* layer = new Below();
        layer->init();
        // The mode decides which of the two methods below can be reached: a targeted layer logs
        // "below:began" and a standard one "below:touches".
        layer->setTouchMode(mode);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool ccTouchBegan(Touch*, Event*) override
    {
        heard.push_back("below:began");
        return true;
    }
    void ccTouchesBegan(const TouchList&, Event*) override { heard.push_back("below:touches"); }
};

// A picture item of 200 x 100 at a position in the menu's space.
MenuItemSprite* item(Target* target, int tag, Point at)
{
    Sprite* normal = Sprite::create();
    // The item takes its size from the normal picture and is anchored at its centre, so one at
    // (300, 300) covers x 200..400 and y 250..350.
    normal->setContentSize(Size(200, 100));
    Sprite* selected = Sprite::create();
    selected->setContentSize(Size(200, 100));
    MenuItemSprite* item =
        MenuItemSprite::create(normal, selected, target, menu_selector(Target::pressed));
    item->setTag(tag);
    item->setPosition(at);
    return item;
}

class MenuTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        heard.clear();
        // The items keep no reference to their target, so the fixture has to own it for as long as
        // any menu may call it.
        target_ = new Target();
        scene_ = Scene::create();
        runScene(scene_);
    }
    void TearDown() override
    {
        // The base class is taken down first, while the target still exists; the items of the
        // running scene point at it until then.
        GameTest::TearDown();
        target_->release();
    }
    // A menu at the origin holding the items.
    Menu* menu(std::vector<MenuItem*> items)
    {
        Menu* m = Menu::createWithItems(items);
        // A new menu is placed in the middle of the window, which would shift every item away from
        // the points tapped in the tests.
        m->setPosition(Point());
        scene_->addChild(m, 1);
        return m;
    }
    Target* target_ = nullptr;
    Scene* scene_ = nullptr;
};

TEST_F(MenuTest, ATapActivatesTheItemUnderIt)
{
    menu({item(target_, 1, Point(300, 300)), item(target_, 2, Point(300, 600))});
    tap(Point(300, 600));
    // Item 1 ends at x = 400 and y = 350, so this point is 10 inside both edges.
    tap(Point(390, 340));  // inside item 1, near its corner
    tap(Point(700, 300));  // nothing there
    EXPECT_EQ((std::vector<std::string>{"pressed:2", "pressed:1"}), heard);
}

TEST_F(MenuTest, ItemsDoNotKeepTheirTargetAlive)
{
    // The target is usually the layer holding the menu: a reference from the
    // item would keep both alive for ever.
    item(target_, 1, Point());
    // The one reference is the fixture's own, from new.
    EXPECT_EQ(1u, target_->retainCount());
}

TEST_F(MenuTest, TheMenuIsCentredAndRegisteredAtMinus128ByDefault)
{
    Menu* m = Menu::create();
    // Half of the 1280 x 1920 window in each direction.
    EXPECT_EQ(Point(640, 960), m->getPosition());
    EXPECT_EQ(kMenuHandlerPriority, m->getHandlerPriority());
}

TEST_F(MenuTest, TouchesTheMenuDoesNotTakeGoOnBelow)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas below captures anything.
        void (*prepare)(Menu*, MenuItem*);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"enabled item: the menu swallows", [](Menu*, MenuItem*) {}, {"pressed:1"}},
        {"disabled item", [](Menu*, MenuItem* i) { i->setEnabled(false); }, {"below:began"}},
        {"hidden item", [](Menu*, MenuItem* i) { i->setVisible(false); }, {"below:began"}},
        {"disabled menu", [](Menu* m, MenuItem*) { m->setEnabled(false); }, {"below:began"}},
        {"hidden parent", [](Menu* m, MenuItem*) { m->getParent()->setVisible(false); },
         {"below:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the menu and the layer of the previous case, which would otherwise answer
        // this case's tap too.
        scene_->removeAllChildren();
        heard.clear();
        scene_->addChild(Below::create(TouchMode::OneByOne));
        // Stands between the scene and the menu, so that one case can hide the menu's parent
        // without hiding the layer underneath.
        Node* holder = Node::create();
        scene_->addChild(holder, 1);
        MenuItem* i = item(target_, 1, Point(300, 300));
        Menu* m = Menu::createWithItems({i});
        m->setPosition(Point());
        holder->addChild(m);
        // Done after everything is in the running scene, so the change has to work on a menu that
        // is already registered.
        c.prepare(m, i);
        tap(Point(300, 300));
        EXPECT_EQ(c.expected, heard);
    }
}

TEST_F(MenuTest, StandardLayersBelowGetWhatTheMenuLeaves)
{
    scene_->addChild(Below::create(TouchMode::AllAtOnce));
    MenuItem* i = item(target_, 1, Point(300, 300));
    menu({i});
    tap(Point(300, 300));
    tap(Point(900, 900));
    // The first tap is swallowed by the menu, so the standard layer hears only the second one,
    // which hits no item.
    EXPECT_EQ((std::vector<std::string>{"pressed:1", "below:touches"}), heard);
}

TEST_F(MenuTest, TheFirstItemInChildOrderWins)
{
    // The items overlap from x = 250 to 400. The tap at 330 is nearer to the centre of item 2, 20
    // against 30, yet the first child must win.
    menu({item(target_, 1, Point(300, 300)), item(target_, 2, Point(350, 300))});
    tap(Point(330, 300));
    EXPECT_EQ((std::vector<std::string>{"pressed:1"}), heard);
}

TEST_F(MenuTest, MovingReselectsAndEndingActivatesTheSelectedItem)
{
    MenuItemSprite* a = item(target_, 1, Point(300, 300));
    MenuItemSprite* b = item(target_, 2, Point(300, 600));
    Menu* m = menu({a, b});
    touchDown(Point(300, 300));
    EXPECT_TRUE(a->isSelected());
    // Pressing swaps the pictures: the selected one is shown and the normal one hidden.
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // Sliding from one item to another within a single touch moves the selection along with it.
    touchMove(Point(300, 600));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(b, m->getSelectedItem());
    // Over empty space nothing is selected, but the touch still belongs to the menu, as the next
    // move selects an item again.
    touchMove(Point(900, 900));
    EXPECT_EQ(nullptr, m->getSelectedItem());
    touchMove(Point(300, 600));
    touchUp(Point(300, 600));
    // Only the item under the finger at the end is called, although the touch began on the other
    // one.
    EXPECT_EQ((std::vector<std::string>{"pressed:2"}), heard);
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTest, ACancelledTouchActivatesNothing)
{
    menu({item(target_, 1, Point(300, 300))});
    touchDown(Point(300, 300));
    touchCancel(Point(300, 300));
    // The one entry in the log comes from this tap. It also shows that the cancelled touch did not
    // leave the menu waiting for its end.
    tap(Point(300, 300));
    EXPECT_EQ((std::vector<std::string>{"pressed:1"}), heard);
}

TEST_F(MenuTest, ThePriorityCanChangeAfterRegistration)
{
    // A swallowing targeted layer at -200 takes everything, until the menu
    // moves above it.
    Below* top = Below::create(TouchMode::OneByOne);
    // A lower number is asked first, so -200 comes before the menu's default of -128.
    top->setTouchPriority(-200);
    scene_->addChild(top);
    Menu* m = menu({item(target_, 1, Point(300, 300))});
    tap(Point(300, 300));
    // The menu is registered already, so the new priority has to reorder it at once; -300 now
    // comes before -200.
    m->setHandlerPriority(-300);
    tap(Point(300, 300));
    EXPECT_EQ((std::vector<std::string>{"below:began", "pressed:1"}), heard);
}

TEST_F(MenuTest, TouchesCanBeForwardedFromOutside)
{
    Menu* m = menu({item(target_, 1, Point(300, 300))});
    // The dispatcher no longer serves this menu, so every answer below comes from the direct
    // calls.
    m->setTouchEnabled(false);
    Touch touch(1, Point(300, 300), Point());
    // The result tells the caller whether the menu has claimed the touch; only a claimed touch is
    // followed by its end here. No event is needed for either call.
    EXPECT_TRUE(m->ccTouchBegan(&touch, nullptr));
    m->ccTouchEnded(&touch, nullptr);
    Touch miss(2, Point(900, 900), Point());
    EXPECT_FALSE(m->ccTouchBegan(&miss, nullptr));
    EXPECT_EQ((std::vector<std::string>{"pressed:1"}), heard);
}

TEST_F(MenuTest, PicturesFollowTheItemState)
{
    Sprite* normal = Sprite::create();
    Sprite* selected = Sprite::create();
    Sprite* disabled = Sprite::create();
    MenuItemSprite* i = MenuItemSprite::create(normal, selected, disabled);
    // The steps share one item and build on each other: each starts from the state the one before
    // it left. Exactly one picture is visible after every step.
    struct Step {
        const char* name;
        void (*apply)(MenuItemSprite*);
        bool normal, selected, disabled;
    };
    const Step steps[] = {
        {"at rest", [](MenuItemSprite*) {}, true, false, false},
        {"pressed", [](MenuItemSprite* s) { s->selected(); }, false, true, false},
        {"released", [](MenuItemSprite* s) { s->unselected(); }, true, false, false},
        {"disabled", [](MenuItemSprite* s) { s->setEnabled(false); }, false, false, true},
        {"enabled again", [](MenuItemSprite* s) { s->setEnabled(true); }, true, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.apply(i);
        EXPECT_EQ(s.normal, normal->isVisible());
        EXPECT_EQ(s.selected, selected->isVisible());
        EXPECT_EQ(s.disabled, disabled->isVisible());
    }
    Sprite* replacement = Sprite::create();
    replacement->setContentSize(Size(10, 20));
    // The old picture must leave the item, and the item takes over the size of the new one.
    i->setNormalImage(replacement);
    EXPECT_EQ(nullptr, normal->getParent());
    EXPECT_EQ(Size(10, 20), i->getContentSize());
}

TEST_F(MenuTest, ATogglesStepsWrappingBeforeItsCallBack)
{
    // The sub-items get tags other than the toggle's 1, so "pressed:1" proves that the sender is
    // the toggle and not the sub-item it shows.
    auto sub = [](int tag) {
        MenuItem* i = MenuItemLabel::create(Label::create("x", "Arial", 20));
        i->setTag(tag);
        return i;
    };
    // The sub-items are a list of open length, and the final nullptr marks its end.
    MenuItemToggle* toggle = MenuItemToggle::createWithTarget(
        target_, menu_selector(Target::pressed), sub(10), sub(11), sub(12), nullptr);
    toggle->setTag(1);
    toggle->setPosition(Point(300, 300));
    menu({toggle});
    // Three taps over three sub-items go 0, 1, 2 and back to 0. The index logged in the call-back
    // is already the new one.
    for (int i = 0; i < 3; ++i) tap(Point(300, 300));
    EXPECT_EQ((std::vector<std::string>{"pressed:1", "index:1", "pressed:1", "index:2",
                                        "pressed:1", "index:0"}),
              heard);
    toggle->setSelectedIndex(7);
    // With three sub-items, 7 is out of range: the index keeps the 0 it wrapped to, and a log line
    // tells of the refusal.
    EXPECT_EQ(0u, toggle->getSelectedIndex());
    EXPECT_TRUE(logs().contains("no sub-item 7"));
}

// A sub-item added later joins the steps; the first one added to an empty
// toggle is shown at once and gives the toggle its size.
TEST_F(MenuTest, SubItemsAddedLaterJoinTheToggle)
{
    // The sub-items differ in width only, so the size of the toggle shows which of them it is
    // showing.
    auto sub = [](float width) {
        MenuItem* i = MenuItem::create();
        i->setContentSize(Size(width, 10));
        return i;
    };
    MenuItemToggle* toggle = MenuItemToggle::create(target_, menu_selector(Target::pressed), {});
    EXPECT_EQ(0u, toggle->getSubItems()->count());
    // A null sub-item is passed over: the next one added still becomes index 0, and the count at
    // the end is 2.
    toggle->addSubItem(nullptr);
    MenuItem* first = sub(40);
    toggle->addSubItem(first);
    EXPECT_EQ(0u, toggle->getSelectedIndex());
    EXPECT_EQ(first, toggle->selectedItem());
    EXPECT_EQ(toggle, first->getParent());
    EXPECT_EQ(Size(40, 10), toggle->getContentSize());
    toggle->addSubItem(sub(60));
    EXPECT_EQ(2u, toggle->getSubItems()->count());
    // Stepping by code works as by a tap, and the toggle's size follows the sub-item now shown,
    // from 40 to 60 wide.
    toggle->activate();
    EXPECT_EQ(1u, toggle->getSelectedIndex());
    EXPECT_EQ(Size(60, 10), toggle->getContentSize());
    // With two sub-items the second step wraps round to the first.
    toggle->activate();
    EXPECT_EQ(0u, toggle->getSelectedIndex());
}

// A disabled toggle and its sub-items are all disabled: it neither steps nor
// calls back, by a tap or by code, and the tap goes on below; enabled again
// it steps as before.
TEST_F(MenuTest, ADisabledToggleStaysWhereItIs)
{
    auto sub = [](int tag) {
        MenuItem* i = MenuItemLabel::create(Label::create("x", "Arial", 20));
        i->setTag(tag);
        return i;
    };
    scene_->addChild(Below::create(TouchMode::OneByOne));
    MenuItemToggle* toggle = MenuItemToggle::createWithTarget(
        target_, menu_selector(Target::pressed), sub(10), sub(11), nullptr);
    toggle->setTag(1);
    toggle->setPosition(Point(300, 300));
    menu({toggle});

    toggle->setEnabled(false);
    EXPECT_FALSE(toggle->isEnabled());
    // The switch has to reach the sub-items that are not shown as well, since any of them may be
    // shown later.
    for (Ref* r : *toggle->getSubItems()) EXPECT_FALSE(static_cast<MenuItem*>(r)->isEnabled());
    tap(Point(300, 300));
    toggle->activate();
    EXPECT_EQ(0u, toggle->getSelectedIndex());
    // The single entry covers both attempts: the tap went through to the layer below, and activate
    // by code called nobody.
    EXPECT_EQ((std::vector<std::string>{"below:began"}), heard);

    heard.clear();
    toggle->setEnabled(true);
    for (Ref* r : *toggle->getSubItems()) EXPECT_TRUE(static_cast<MenuItem*>(r)->isEnabled());
    tap(Point(300, 300));
    // The toggle steps from 0 to 1 and swallows the tap again, so the layer below is missing from
    // the log.
    EXPECT_EQ((std::vector<std::string>{"pressed:1", "index:1"}), heard);
}

TEST_F(MenuTest, LabelItemsGreyWhenDisabled)
{
    Label* label = Label::create("go", "Arial", 20);
    // Set before the item is made and unlike the grey, so the last check can tell that the item
    // remembered the label's own colour.
    label->setColor(Color3B(10, 20, 30));
    MenuItemLabel* i = MenuItemLabel::create(label, target_, menu_selector(Target::pressed));
    EXPECT_EQ(label->getContentSize(), i->getContentSize());
    i->setEnabled(false);
    EXPECT_EQ(Color3B(126, 126, 126), label->getColor());
    i->activate();
    // A disabled item ignores activate too, not only taps.
    EXPECT_TRUE(heard.empty());
    i->setEnabled(true);
    EXPECT_EQ(Color3B(10, 20, 30), label->getColor());
}

// A label item grows by a fifth while pressed, from whatever scale it had,
// and only once however often it is pressed; a disabled one stays put.
TEST_F(MenuTest, LabelItemsGrowWhilePressed)
{
    struct Case {
        const char* name;
        float scale;
        bool enabled;
        float pressed;
    };
    // The pressed scale is 1.2 times the item's own: 1 gives 1.2 and 2 gives 2.4.
    const Case cases[] = {
        {"plain", 1, true, 1.2f},
        {"scaled", 2, true, 2.4f},
        {"disabled", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItemLabel* i = MenuItemLabel::create(Label::create("go", "Arial", 20));
        i->setScale(c.scale);
        i->setEnabled(c.enabled);
        i->selected();
        // Pressed a second time without release. Growing again would give 1.44 for the plain item,
        // and the scale to return to would be lost.
        i->selected();
        EXPECT_FLOAT_EQ(c.pressed, i->getScale());
        EXPECT_EQ(c.enabled, i->isSelected());
        // Also called on the disabled item, which never grew; it must keep its scale and not
        // shrink.
        i->unselected();
        EXPECT_FLOAT_EQ(c.scale, i->getScale());
        EXPECT_FALSE(i->isSelected());
    }
    MenuItemLabel* i = MenuItemLabel::create(Label::create("go", "Arial", 20));
    i->setString("a longer text");
    // The item has to take the size of the new text, or taps would be tested against the area of
    // the old one.
    EXPECT_EQ(static_cast<Label*>(i->getLabel())->getContentSize(), i->getContentSize());
}

// An item's opacity and colour reach what it shows (all three pictures of a
// picture item), so a fading button fades whichever picture it shows.
TEST_F(MenuTest, ItemsPassOpacityAndColourToWhatTheyShow)
{
    Sprite* normal = Sprite::create();
    Sprite* selected = Sprite::create();
    Sprite* disabled = Sprite::create();
    MenuItemSprite* i = MenuItemSprite::create(normal, selected, disabled);
    i->setOpacity(40);
    i->setColor(Color3B(1, 2, 3));
    for (Sprite* picture : {normal, selected, disabled}) {
        // The pictures' own values are read here, while the label and the sub-item further down
        // are judged by the displayed ones.
        EXPECT_EQ(40, picture->getOpacity());
        EXPECT_EQ(Color3B(1, 2, 3), picture->getColor());
    }
    // The pictures sit with their lower left corner at the item's origin, while the item itself is
    // placed by its centre.
    EXPECT_EQ(Point(0, 0), normal->getAnchorPoint());
    EXPECT_EQ(Point(0.5f, 0.5f), i->getAnchorPoint());

    // A label item's text shows the item's opacity and colour too.
    Label* text = Label::create("go", "Arial", 20);
    MenuItemLabel* label = MenuItemLabel::create(text);
    label->setOpacity(40);
    label->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(40, text->getDisplayedOpacity());
    EXPECT_EQ(Color3B(1, 2, 3), text->getDisplayedColor());

    // So does the sub-item a toggle shows.
    MenuItem* shown = MenuItem::create();
    // A toggle without target or selector is allowed; it is only looked at here and not activated.
    MenuItemToggle* toggle = MenuItemToggle::create(nullptr, nullptr, {shown});
    toggle->setOpacity(50);
    toggle->setColor(Color3B(4, 5, 6));
    EXPECT_EQ(50, shown->getDisplayedOpacity());
    EXPECT_EQ(Color3B(4, 5, 6), shown->getDisplayedColor());
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuWhenActivated)
{
    struct Remover : Ref {
        // Takes the menu out of the scene while the menu is still handling the touch that led
        // here. The menu must not depend on the scene's reference to finish that work.
        void pressed(Ref* sender) { static_cast<Node*>(sender)->getParent()->removeFromParent(); }
    };
    auto* remover = new Remover();
    Sprite* picture = Sprite::create();
    picture->setContentSize(Size(100, 100));
    // The selected picture may be left out; the item then has to go through a press without one.
    MenuItemSprite* i =
        MenuItemSprite::create(picture, nullptr, remover, menu_selector(Remover::pressed));
    i->setPosition(Point(300, 300));
    menu({i});
    tap(Point(300, 300));
    EXPECT_EQ(0u, scene_->getChildrenCount());
    // Leaving the scene must also unregister the menu, even in the middle of a dispatch.
    EXPECT_EQ(0u, Director::getInstance()->getTouchDispatcher()->handlerCount());
    // The item kept no reference to its target, so the test frees it, and only after the last tap.
    remover->release();
}

TEST_F(MenuTest, AlignmentLaysItemsOutAroundTheOrigin)
{
    MenuItem* a = item(target_, 1, Point());
    MenuItem* b = item(target_, 2, Point());
    Menu* m = menu({a, b});
    m->alignItemsVerticallyWithPadding(10);
    // Two items 100 high and a gap of 10 make 210, so the first centre is at 105 - 50 = 55 and the
    // second 110 lower, at -55. The first item is on top.
    EXPECT_EQ(Point(0, 55), a->getPosition());
    EXPECT_EQ(Point(0, -55), b->getPosition());
    m->alignItemsHorizontallyWithPadding(0);
    // Two widths of 200 make 400, so the centres are at -100 and 100 with the first item on the
    // left. The heights left by the vertical layout are set back to 0.
    EXPECT_EQ(Point(-100, 0), a->getPosition());
    EXPECT_EQ(Point(100, 0), b->getPosition());
}

}  // namespace

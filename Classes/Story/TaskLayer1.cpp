/*
 * Runs the paged task list: five buttons a page, a page label, a header that changes while a task
 * on the page is being appraised, and a back button. Init builds the nodes once, and each onEnter
 * refills them from the task records. Touches end in a page turn, a tap on a button or the back
 * button, and a tap opens the dialogue or the appraisal by the task's state. The current page ties
 * it together: task indexes, pictures and header follow from it.
 */
#include "Story/TaskLayer1.h"

#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Widgets/HelperLayer.h"
#include "engine/base/Create.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

const int kLayerPriority = -129;
// The back button's menu is asked before the screen's own handler.
const int kBackMenuPriority = -228;
const float kPushFade = 0.3f;
// The two negative results of touchInItem; results from 0 up are button slots.
const int kNoItem = -4;
const int kBackItem = -1;

const Point kTopLeft(0, 1);
const Point kCentre(0.5f, 0.5f);

// Where the buttons' top-left corners sit in the frame, from the top.
const float kButtonX = 23;
const float kButtonYs[TaskLayer1::kButtonsPerPage] = {73, 202, 331, 461, 591};

const char* const kHeaderPicture = "R_xiaotovatova-hd.png";
const char* const kAppraisingHeaderPicture = "rating.png";
const char* const kHelpShownKey = "isTaskSelectionLoaded";
const char* const kPageKey = "page";
const char* const kKeySound = "anjianyin.wav";
const char* const kPageSound = "huadongyin.wav";

DicManager* dic()
{
    return DicManager::shareDicManager();
}

UserDefault* settings()
{
    return UserDefault::getInstance();
}

std::string buttonPicture(int taskIndex)
{
    return format("R_renwu_%d-hd.png", taskIndex);
}

// Places a node by a frame point (from the top left) and scales it by the
// layout scales.
void placeScaled(Node* node, float x, float y, const Point& anchor)
{
    node->setAnchorPoint(anchor);
    node->setPosition(ScreenLayout::toScreen(x, y));
    node->setScaleX(ScreenLayout::sx());
    node->setScaleY(ScreenLayout::sy());
}

Sprite* addPicture(Node* parent, const std::string& file, float x, float y, const Point& anchor, int z)
{
    Sprite* sprite = Sprite::create(file);
    placeScaled(sprite, x, y, anchor);
    parent->addChild(sprite, z);
    return sprite;
}

// The on-screen area of a scaled node anchored at its top-left corner.
Rect scaledBox(Node* node)
{
    // The node's position is its top edge, while a Rect starts at its bottom edge, so the scaled
    // height is taken off y. A node at y 800, 100 high and scaled by 1, gives a box from 700 to
    // 800.
    const Point& at = node->getPosition();
    const Size& size = node->getContentSize();
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();
    return Rect(at.x, at.y - size.height * sy, size.width * sx, size.height * sy);
}

}  // namespace

Scene* TaskLayer1::scene()
{
    Scene* scene = Scene::create();
    if (TaskLayer1* layer = create()) scene->addChild(layer, 1);
    return scene;
}

TaskLayer1* TaskLayer1::create()
{
    return createInitialized<TaskLayer1>();
}

TaskLayer1::~TaskLayer1()
{
    // The buttons and the back item hold this layer as target or delegate, so they go while it is
    // still a whole TaskLayer1.
    removeAllChildrenWithCleanup(true);
}

bool TaskLayer1::init()
{
    if (!GestureLayer::init()) return false;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    pageCount_ = DicManager::getPages();
    currentPage_ = dic()->getPage();
    // Only a page past the end is replaced: with 6 pages, page 9 becomes 1 and page 6 stays.
    if (currentPage_ > pageCount_) {
        log("TaskLayer1: stored page %d is beyond the last page %d; showing page 1", currentPage_, pageCount_);
        currentPage_ = 1;
    }

    // Most pictures share z 0, where siblings draw in the order they are added, so the background
    // has to come before the frame, and the frame before the header and buttons.
    ScreenLayout::addBannerBackdrop(this, 0);
    addPicture(this, dic()->CurrBgName(), 0, 0, kTopLeft, 0)->setTag(1);
    addPicture(this, "M_shijianlan-hd.png", 320, 30, kCentre, 128)->setTag(9);
    addPicture(this, "R_zhezhao-hd.png", 0, 0, kTopLeft, 0);
    addPicture(this, "R_kuang-hd.png", 0, 42, kTopLeft, 0);
    addPicture(this, "page-hd.png", 0, 0, kTopLeft, 128);

    pageLabel_ = Label::create(getPageString(), "Constantia", 28);
    pageLabel_->setColor(Color3B(75, 54, 45));
    placeScaled(pageLabel_, 57, 19, kCentre);
    addChild(pageLabel_, 128);

    header_ = addPicture(this, kHeaderPicture, 104, 747, kTopLeft, 0);
    addButtons();
    // Takes the second button's slot and stays hidden until refreshTaskMenu finds the last page
    // showing.
    placeholder_ = addPicture(this, "dummy.png", kButtonX, kButtonYs[1], kTopLeft, 0);
    placeholder_->setVisible(false);
    addBackButton();

    setTouchEnabled(true);
    busy_ = false;
    scheduleUpdate();
    return true;
}

void TaskLayer1::addButtons()
{
    // Every button starts with tasks 1 to 5, whatever the current page; onEnter puts the right
    // tasks in before use.
    for (int i = 0; i < kButtonsPerPage; ++i) {
        TaskMenu* button =
            TaskMenu::spriteWithFile(buttonPicture(i + 1).c_str(), this, menu_selector(TaskLayer1::taskClicked));
        placeScaled(button, kButtonX, kButtonYs[i], kTopLeft);
        button->setNTask(dic()->getNTaskByIndex(i + 1));
        button->setDelegate(this);
        addChild(button, 0);
        buttons_[i] = button;
        // Measured once, from the first five pictures. A page turn changes the texture but not
        // this box, so the touch areas count on button pictures of one size.
        buttonRects_[i] = scaledBox(button);
    }
}

void TaskLayer1::addBackButton()
{
    MenuItemImage* item =
        MenuItemImage::create("fanhui-hd.png", "fanhui_effect-hd.png", this, menu_selector(TaskLayer1::back));
    placeScaled(item, 14, 835, kTopLeft);
    Menu* menu = Menu::create(item, nullptr);
    // With the menu at the origin, the item's position is also its position in the layer, which
    // backRect_ relies on.
    menu->setPosition(0, 0);
    addChild(menu, 0, kBackMenuTag);
    backRect_ = scaledBox(item);
}

void TaskLayer1::onEnter()
{
    GestureLayer::onEnter();
    // Read before refreshTaskMenu, which compares indexes with it. Entering again after a pushed
    // scene closes also picks up changed task states.
    taskCount_ = DicManager::getTaskCount();
    refreshTaskMenu();
    refreshPageLabel();
    showTaskAppraisedHelpifNeeded();
    // Undoes the switch-off in openDialogue; clearing busy_ below likewise lets openAppraisal work
    // again.
    setTouchEnabled(true);
    TextureCache::getInstance()->dumpCachedTextureInfo();
    busy_ = false;
    dic()->showCoinsBar(this);
    if (auto* menu = dynamic_cast<Menu*>(getChildByTag(kBackMenuTag))) menu->setHandlerPriority(kBackMenuPriority);
}

void TaskLayer1::onExit()
{
    settings()->setIntegerForKey(kPageKey, currentPage_);
    settings()->flush();
    GestureLayer::onExit();
}

void TaskLayer1::update(float)
{
    // Checked every frame, so a page turn or a change of state shows in the header without a call
    // from elsewhere.
    const char* picture = hasTaskAppraising() ? kAppraisingHeaderPicture : kHeaderPicture;
    header_->setTexture(TextureCache::getInstance()->addImage(picture));
}

// ---------------------------------------------------------------- pages

int TaskLayer1::taskIndexOf(int button) const
{
    // Pages and task indexes count from 1, buttons from 0. Button 0 of page 1 is 0 + 5 - 4 = 1,
    // and button 2 of page 3 is 2 + 15 - 4 = 13.
    return button + currentPage_ * kButtonsPerPage - (kButtonsPerPage - 1);
}

void TaskLayer1::refreshTaskMenu()
{
    for (int i = 0; i < kButtonsPerPage; ++i) {
        TaskMenu* button = buttons_[i];
        const int index = taskIndexOf(i);
        // Slots past the last task are hidden silently; a gap within the count is hidden and
        // logged. With 23 tasks, page 5 covers 21 to 25 and hides its last two buttons.
        NTask* task = index > taskCount_ ? nullptr : dic()->getNTaskByIndex(index);
        if (!task) {
            if (index <= taskCount_) log("TaskLayer1: task %d has no record; its button is hidden", index);
            button->setVisible(false);
            continue;
        }
        Texture2D* texture = TextureCache::getInstance()->addImage(buttonPicture(index));
        button->setTexture(texture);
        // The rect follows the new texture, so the whole picture shows even if its size differs
        // from the last one.
        if (texture) button->setTextureRect(Rect(Point(0, 0), texture->getContentSize()));
        button->setVisible(true);
        // The tag is how taskClicked gets from a button back to its task.
        button->setTag(index);
        button->setDelegate(this);
        button->setNTask(task);
        button->unselected();
    }
    placeholder_->setVisible(currentPage_ == pageCount_);
}

void TaskLayer1::refreshPageLabel()
{
    pageLabel_->setString(getPageString());
}

std::string TaskLayer1::getPageString() const
{
    return format("%d/%d", currentPage_, pageCount_);
}

void TaskLayer1::prevPage()
{
    // Wraps round: before page 1 comes the last page, and nextPage goes from the last to page 1.
    turnPage(currentPage_ >= 2 ? currentPage_ - 1 : pageCount_);
}

void TaskLayer1::nextPage()
{
    turnPage(currentPage_ < pageCount_ ? currentPage_ + 1 : 1);
}

void TaskLayer1::turnPage(int page)
{
    currentPage_ = page;
    refreshTaskMenu();
    refreshPageLabel();
    dic()->playEffect(kPageSound);
}

// ---------------------------------------------------------------- touches

void TaskLayer1::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kLayerPriority, true);
}

bool TaskLayer1::ccTouchBegan(Touch* touch, Event* event)
{
    GestureLayer::ccTouchBegan(touch, event);
    // Claims every touch, whatever the base answers, so that ccTouchEnded gets the end of it.
    return true;
}

void TaskLayer1::ccTouchEnded(Touch* touch, Event* event)
{
    // The base goes first, since swipeState is read right after it. A swipe turns the page and
    // never counts as a tap.
    GestureLayer::ccTouchEnded(touch, event);
    switch (swipeState) {
    case kSwipeRight: prevPage(); break;
    case kSwipeLeft: nextPage(); break;
    default: {
        const int item = touchInItem(touch->getLocation());
        if (item == kBackItem) {
            // A hidden button still has its box, so visibility is tested before the tap counts.
            back(this);
        } else if (item >= 0 && buttons_[item]->isVisible()) {
            taskClicked(buttons_[item]);
        }
        break;
    }
    }
}

int TaskLayer1::touchInItem(const Point& point) const
{
    for (int i = 0; i < kButtonsPerPage; ++i) {
        if (buttonRects_[i].containsPoint(point)) return i;
    }
    return backRect_.containsPoint(point) ? kBackItem : kNoItem;
}

// ---------------------------------------------------------------- taps

void TaskLayer1::taskClicked(Ref* sender)
{
    auto* button = dynamic_cast<Node*>(sender);
    // Reached from a button's own callback or from ccTouchEnded. A sender that is no node, or a
    // tag without a record, does nothing.
    NTask* task = button ? dic()->getNTaskByIndex(button->getTag()) : nullptr;
    if (!task) return;
    switch (task->state) {
    case TaskStateUnlocked:
    case TaskStateAccepted:
    case TaskStateCompleted: openDialogue(task); break;
    case TaskStateAppraised: openAppraisal(task); break;
    // Any other state, such as a task still being appraised, ignores the tap.
    default: break;
    }
}

void TaskLayer1::openDialogue(NTask* task)
{
    // Stops further taps on the list during the fade; onEnter turns touches on again.
    setTouchEnabled(false);
    busy_ = true;
    Director::getInstance()->pushScene(TransitionCrossFade::create(kPushFade, TaskLayer2::sceneWithTask(task, this)));
    dic()->playEffect(kKeySound);
}

void TaskLayer1::openAppraisal(NTask* task)
{
    // Touches stay on here, so busy_ is what keeps a second tap during the fade from pushing a
    // second appraisal.
    if (busy_) return;
    busy_ = true;
    // The new count is stored before the ad checks at the end of this method.
    settings()->setIntegerForKey("taskCount", AdManager::nextTaskCount());
    Scene* appraisal = AppraisalLayer::sceneWithTask(task);
    dic()->playEffect(kKeySound);
    Director::getInstance()->pushScene(TransitionCrossFade::create(kPushFade, appraisal));
    AdManager* ads = AdManager::getInstance();
    if (ads->canShowChaPing() && ads->canShowTaskChaPing()) ads->showChaping();
}

void TaskLayer1::back(Ref*)
{
    dic()->playEffect(kKeySound);
    Director::getInstance()->popScene();
}

// ---------------------------------------------------------------- state

bool TaskLayer1::hasTaskAppraising() const
{
    // Looks at the shown page only: a task being appraised on page 2 leaves page 1 with the usual
    // header and no help.
    for (int i = 0; i < kButtonsPerPage; ++i) {
        NTask* task = dic()->getNTaskByIndex(taskIndexOf(i));
        if (task && task->state == TaskStateAppraising) return true;
    }
    return false;
}

bool TaskLayer1::isTaskSelectionLoaded()
{
    return settings()->getBoolForKey(kHelpShownKey, false);
}

void TaskLayer1::showTaskAppraisedHelpifNeeded()
{
    // Shown once, the first time the list is entered on a page with a task being appraised. The
    // flag is flushed at once, so closing the app with the help open doesn't bring it back.
    if (isTaskSelectionLoaded() || !hasTaskAppraising()) return;
    HelperLayer* help = HelperLayer::create();
    help->setType(HelpTaskList);
    addChild(help, 0);
    settings()->setBoolForKey(kHelpShownKey, true);
    settings()->flush();
}

void TaskLayer1::taskLayer2Back()
{
    busy_ = false;
}

void TaskLayer1::taskMenuUpdate()
{
    // Refills the whole page, using the task count read at the last onEnter.
    refreshTaskMenu();
}

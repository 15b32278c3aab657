/*
 * Shows the mail list one page at a time and does its own hit testing: once a touch proves not to
 * be a swipe, its end point is matched against rectangles measured when the screen was built.
 * Turning a page changes currentPage and refills the same row sprites from the manager's list. A
 * tap on a mail stores its id in the manager, asks the game service for it and marks a request as
 * running, which blocks further mail taps.
 */
#include "Mail/MailLayer.h"

#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Mail/MailMenu.h"
#include "Mail/MailScreenParts.h"
#include "Mail/MailWriteLayer.h"
#include "Mail/NoticeMenu.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Platform/UMengManager.h"
#include "engine/base/Format.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

const int kLayerPriority = -129;
// The two pictures of a flashing call button.
const char* const kCallPlain = "B_calltovatova-hd.png";
const char* const kCallLit = "B_calltovatova_effect-hd.png";
const float kRowX = 23;
// One design y for each row, from the top down. The array is sized by kRowsPerPage, so a larger
// page needs more entries here; those left out would be 0.
const float kRowYs[MailLayer::kRowsPerPage] = {202, 331, 461, 591};

DicManager* dic()
{
    return DicManager::shareDicManager();
}

}  // namespace

Scene* MailLayer::scene()
{
    Scene* scene = Scene::create();
    if (MailLayer* layer = create()) scene->addChild(layer, 1);
    return scene;
}

MailLayer* MailLayer::create()
{
    return engine::createInitialized<MailLayer>();
}

bool MailLayer::init()
{
    if (!GestureLayer::init()) return false;
    sx = ScreenLayout::sx();
    sy = ScreenLayout::sy();
    const Point topLeft = MailScreenParts::kTopLeft;
    const Point centre = MailScreenParts::kCentre;

    ScreenLayout::addBannerBackdrop(this, 11);
    MailScreenParts::addPicture(this, {dic()->CurrBgName().c_str(), 0, 0, topLeft, 0})->setTag(1);
    MailScreenParts::addPicture(this, {"M_shijianlan-hd.png", 320, 30, centre, 128})->setTag(9);
    MailScreenParts::addPicture(this, {"R_zhezhao-hd.png", 0, 0, topLeft, 0});
    MailScreenParts::addPicture(this, {"R_kuang-hd.png", 0, 42, topLeft, 0});
    MailScreenParts::addPicture(this, {"page-hd.png", 0, 0, topLeft, 128});

    // Must come before the label is made, since its text prints currentPage and pageCount.
    countPages();
    pageLabel = Label::create(getPageString(), "Constantia", 28);
    pageLabel->setColor(Color3B(75, 54, 45));
    pageLabel->setPosition(ScreenLayout::toScreen(57, 19));
    pageLabel->setScaleX(sx);
    pageLabel->setScaleY(sy);
    addChild(pageLabel, 128);

    MailScreenParts::addPicture(this, {"R_calltovatova-hd.png", 104, 747, topLeft, 0});
    addRows();
    addBackButton();
    MailScreenParts::addPicture(this, {"M_xiaotovatova.png", 527, 857, centre, 0});
    setTouchEnabled(true);
    return true;
}

void MailLayer::addRows()
{
    noticeRow = NoticeMenu::spriteWithFile("R_notice_effect-hd.png");
    MailScreenParts::place(noticeRow, kRowX, 73, MailScreenParts::kTopLeft);
    addChild(noticeRow);
    // Measured after place has set position and scale. Taps are tested against this stored copy,
    // so a row moved later would have to be measured again.
    noticeRect = MailScreenParts::scaledBox(noticeRow);

    redDot = MailScreenParts::addPicture(this, {"tips.png", 570, 73, MailScreenParts::kTopLeft, 0});
    redDot->setVisible(dic()->getMailTipsState());

    for (int i = 0; i < kRowsPerPage; ++i) {
        MailMenu* row = MailMenu::spriteWithFile("R_mail_effect-hd.png");
        MailScreenParts::place(row, kRowX, kRowYs[i], MailScreenParts::kTopLeft);
        addChild(row);
        mailRows[i] = row;
        mailRects[i] = MailScreenParts::scaledBox(row);
    }
}

void MailLayer::addBackButton()
{
    MenuItemImage* backButton = MailScreenParts::backButton(this, menu_selector(MailLayer::back));
    Menu* menu = Menu::create(backButton, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);
    backRect = MailScreenParts::scaledBox(backButton);
}

void MailLayer::onEnter()
{
    // Comes before the refreshes, which depend on currentPage: a reader opened from this list may
    // have removed a mail while the list was covered.
    countPages();
    GestureLayer::onEnter();
    refreshMenu();
    refreshPageLabel();
    setTouchEnabled(true);
    dic()->showCoinsBar(this);
}

void MailLayer::countPages()
{
    const int mails = dic()->getMailCount();
    // Rounds up, and an empty list still counts as one page, so the clamp below cannot bring
    // currentPage down to 0. With 4 rows a page, 5 mails give (5 + 3) / 4 = 2 pages and 4 mails
    // give 7 / 4 = 1.
    pageCount = mails > 0 ? (mails + kRowsPerPage - 1) / kRowsPerPage : 1;
    // A mail just read may have emptied the last page.
    if (currentPage > pageCount) currentPage = pageCount;
}

void MailLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kLayerPriority, true);
}

bool MailLayer::ccTouchBegan(Touch* touch, Event* event)
{
    // The base class is called for its gesture tracking and its answer is dropped; the touch is
    // claimed regardless, which is what makes its end arrive here.
    GestureLayer::ccTouchBegan(touch, event);
    return true;
}

void MailLayer::ccTouchEnded(Touch* touch, Event* event)
{
    // Runs first because the switch reads swipeState. Whatever is not a left or right swipe counts
    // as a tap at the point where the finger lifted, not where it came down.
    GestureLayer::ccTouchEnded(touch, event);
    switch (swipeState) {
    case kSwipeRight: prevPage(); break;
    case kSwipeLeft: nextPage(); break;
    default: touchInItem(touch->getLocation()); break;
    }
}

void MailLayer::prevPage()
{
    // Wraps from the first page to the last; nextPage wraps the other way. With a single page both
    // turn to that same page.
    turnPage(currentPage < 2 ? pageCount : currentPage - 1);
}

void MailLayer::nextPage()
{
    turnPage(currentPage < pageCount ? currentPage + 1 : 1);
}

void MailLayer::turnPage(int page)
{
    // Set before the two refreshes, which both read it.
    currentPage = page;
    refreshMenu();
    refreshPageLabel();
    dic()->playEffect("huadongyin.wav");
}

void MailLayer::refreshMenu()
{
    for (int i = 0; i < kRowsPerPage; ++i) {
        // Pages count from 1 and mails from 0: with 4 rows a page, page 3 starts at (3 - 1) * 4 =
        // 8.
        MailInfo* mail = dic()->getMailByIndex((currentPage - 1) * kRowsPerPage + i);
        if (mail) mailRows[i]->setMailInfo(mail);
        // A hidden row keeps the mail it last showed, so its visibility, not its content, tells
        // whether it may be tapped.
        mailRows[i]->setVisible(mail != nullptr);
    }
}

void MailLayer::refreshPageLabel()
{
    pageLabel->setString(getPageString());
}

std::string MailLayer::getPageString() const
{
    return format("%d/%d", currentPage, pageCount);
}

void MailLayer::touchInItem(const Point& point)
{
    if (noticeRect.containsPoint(point)) {
        noticeClicked(noticeRow);
        return;
    }
    // Stops at the first hidden row, relying on refreshMenu filling a page from the top without
    // gaps.
    for (int i = 0; i < kRowsPerPage && mailRows[i]->isVisible(); ++i) {
        if (mailRects[i].containsPoint(point)) {
            mailClicked(mailRows[i]);
            return;
        }
    }
    if (backRect.containsPoint(point)) back(this);
}

void MailLayer::noticeClicked(Ref*)
{
    UMengManager::getInstance()->onEvent("Click_MoreGame");
    AdManager::getInstance()->showMoreGames();
    // The dot and the manager's flag are cleared together, because addRows reads the flag when the
    // screen is next built.
    redDot->setVisible(false);
    dic()->setMailTipsState(false);
}

void MailLayer::mailClicked(Ref* sender)
{
    auto* row = dynamic_cast<MailMenu*>(sender);
    // One mail at a time: until its reply (or failure) comes, further taps
    // would open a second reader and pay its gift again.
    if (!row || dic()->isMailSending()) return;
    // Stored before the request goes out, so the id is in place when the reader enters and checks
    // whether this mail's gift was paid.
    dic()->setViewMailId(row->getMailId().c_str());
    if (Orvex::getInstance()->getMail(row->getMailType().c_str(), row->getMailId().c_str())) {
        // Set only when getMail answers true; otherwise the flag stays off and the row can be
        // tapped again at once.
        dic()->setMailSending(true);
    }
}

void MailLayer::back(Ref*)
{
    dic()->playEffect("anjianyin.wav");
    Director::getInstance()->popScene();
}

void MailLayer::flashFunc(Sprite* button)
{
    if (!button) return;
    TextureCache* textures = TextureCache::getInstance();
    Texture2D* plain = textures->addImage(kCallPlain);
    // The cache returns the same object for the same file, so comparing pointers tells which
    // picture is showing and no separate state is kept. A texture other than the plain one is
    // changed to plain.
    button->setTexture(button->getTexture() == plain ? textures->addImage(kCallLit) : plain);
}

void MailLayer::call(Ref*)
{
    UMengManager::getInstance()->onEvent("Click_Call_TovaTova");
    // Pushed, not replaced, so this list stays on the stack and its onEnter refreshes it on
    // return.
    Director::getInstance()->pushScene(TransitionCrossFade::create(0.3f, MailWriteLayer::scene()));
}

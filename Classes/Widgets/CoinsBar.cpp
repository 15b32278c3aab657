#include "Widgets/CoinsBar.h"

#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

// The coin button sits above the screens' own menus.
const int kCoinButtonPriority = -130;

}  // namespace

CoinsBar* CoinsBar::create()
{
    return engine::createInitialized<CoinsBar>();
}

bool CoinsBar::init()
{
    if (!CustomWidget::init()) return false;
    MenuItemImage* button = MenuItemImage::create("Main_Coins-hd.png", "Main_Coins-hd.png", this,
                                                  menu_selector(CoinsBar::coinsClicked));
    button->setAnchorPoint(Point(1, 1));
    button->setPosition(width_ + 45 * sx_, height_ + 18 * sy_);
    button->setScaleX(sx_);
    button->setScaleY(sy_);
    Menu* menu = Menu::create(button, nullptr);
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kCoinButtonPriority);
    addChild(menu);

    label_ = Label::create("", "AppleGothic", 24, Size(150, 30), TextHAlignment::Right);
    label_->setAnchorPoint(Point(1, 1));
    label_->setPosition(width_ - 43 * sx_, height_ - 5 * sy_);
    label_->setScaleX(sx_);
    label_->setScaleY(sy_);
    label_->setColor(Color3B(0, 0, 0));
    addChild(label_);
    // On, as the other widgets are; the bar's own handler takes no touch.
    setTouchEnabled(true);
    return true;
}

void CoinsBar::onEnter()
{
    CustomWidget::onEnter();
    // Scheduled on every entry: the counter outlives the scenes it visits,
    // and a scene dropped while holding it stops its schedules for good.
    schedule(schedule_selector(CoinsBar::updadeCoins), 1.0f);
}

void CoinsBar::setCoins(const char* coins)
{
    label_->setString(coins ? coins : "");
}

const std::string& CoinsBar::getCoins() const
{
    return label_->getString();
}

void CoinsBar::coinsBack()
{
    setCoins(DicManager::shareDicManager()->getMoney().c_str());
}

void CoinsBar::updadeCoins(float)
{
    if (!needsRefresh_) return;
    needsRefresh_ = false;
    coinsBack();
}

void CoinsBar::coinsClicked(Ref*)
{
    AdManager* ads = AdManager::getInstance();
    if (ads->isOpenJFQ()) ads->showJFQ(0);
}

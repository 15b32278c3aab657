#include "Mail/MailScreenParts.h"

#include <cstdlib>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void MailScreenParts::place(Node* node, float x, float y, const Point& anchor)
{
    node->setAnchorPoint(anchor);
    node->setPosition(ScreenLayout::toScreen(x, y));
    node->setScaleX(ScreenLayout::sx());
    node->setScaleY(ScreenLayout::sy());
}

Sprite* MailScreenParts::addPicture(Node* parent, const FramePicture& picture)
{
    Sprite* sprite = Sprite::create(picture.file);
    place(sprite, picture.x, picture.y, picture.anchor);
    parent->addChild(sprite, picture.z);
    return sprite;
}

MenuItemImage* MailScreenParts::button(const char* normal, const char* pressed, float x, float y, Ref* target,
                                       SEL_MenuHandler selector)
{
    MenuItemImage* item = MenuItemImage::create(normal, pressed, target, selector);
    place(item, x, y, kTopLeft);
    return item;
}

MenuItemImage* MailScreenParts::backButton(Ref* target, SEL_MenuHandler selector)
{
    return button("fanhui-hd.png", "fanhui_effect-hd.png", 14, 835, target, selector);
}

void MailScreenParts::addHeader(Node* parent)
{
    addPicture(parent, {"M_shijianlan-hd.png", 320, 30, kCentre, 128});
    Sprite* flower = addPicture(parent, {"M_hua-hd.png", 30, 20, kCentre, 128});
    // One full turn every 1.5 seconds, repeated for as long as the flower exists.
    flower->runAction(RepeatForever::create(RotateBy::create(1.5f, 360)));
    Sprite* taskMark = addPicture(parent, {"M_renwuing-hd.png", 138, 2, Point(1, 1), 128});
    taskMark->setVisible(DicManager::shareDicManager()->isTasking());
}

Rect MailScreenParts::scaledBox(Node* node)
{
    const Point& at = node->getPosition();
    const Size& size = node->getContentSize();
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();
    // Right only for nodes anchored at the top left and scaled by place, since neither anchor nor
    // scale is read from the node. The position is the top edge, so the height is taken off: y
    // 900, height 100 and scale 2 give a lower edge at 700.
    return Rect(at.x, at.y - size.height * sy, size.width * sx, size.height * sy);
}

Rect MailScreenParts::unscaledBox(Node* node)
{
    const Point& at = node->getPosition();
    const Point& anchor = node->getAnchorPoint();
    const Size& size = node->getContentSize();
    // Uses the node's own anchor but ignores its scale: a node 40 wide, centred at x 100, starts
    // at 80 and ends at 120.
    return Rect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
}

long long MailScreenParts::addCoins(long long coins)
{
    if (coins <= 0) return 0;
    DicManager* manager = DicManager::shareDicManager();
    const long long before = std::strtoll(manager->getMoney().c_str(), nullptr, 10);
    manager->addMoney(std::to_string(coins).c_str());
    return std::strtoll(manager->getMoney().c_str(), nullptr, 10) - before;
}

std::string MailScreenParts::textWithCount(int id, int value)
{
    // Replaced rather than handed to printf, so a table text with another
    // conversion in it cannot read a missing argument.
    std::string text = StringManager::getInstance()->getString(id);
    size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    // Only the first "%d" is replaced, its 2 characters giving way to the number: "+%d" with 15
    // becomes "+15".
    return text.replace(at, 2, std::to_string(value));
}

void MailScreenParts::leaveScreen(Layer* layer)
{
    DicManager::shareDicManager()->playEffect("anjianyin.wav");
    layer->pauseSchedulerAndActions();
    // Destroys the layer's children before the scene is popped, so pointers the layer keeps to
    // them, such as a label, must not be used after this call.
    layer->removeAllChildrenWithCleanup(true);
    Director::getInstance()->popScene();
}

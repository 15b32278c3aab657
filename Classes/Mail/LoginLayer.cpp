/*
 * Builds the nickname panel and routes touches to its controls by hand. Because the layer claims
 * touches before the menu and the name box see them, ccTouchBegan offers a touch to those two
 * itself and remembers the one that accepts it. The moved, ended and cancelled handlers then pass
 * on only the touch with the remembered id. Ending or cancelling that touch frees the panel for
 * the next one. A tap on the button ends in loginClicked, which hands the box's text to the game
 * service.
 */
#include "Mail/LoginLayer.h"

#include <limits>

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Mail/MailScreenParts.h"
#include "Platform/ScreenLayout.h"
#include "Widgets/DialogLayer.h"
#include "engine/base/Array.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

// The panel is modal: it claims every touch ahead of every other handler,
// whatever screen lies under it, and forwards them to its own button and
// name box.
const int kLayerPriority = std::numeric_limits<int>::min();
const int kNameMaxLength = 20;
// What the name box holds before anything is typed.
const char* const kInitialName = "   ";

}  // namespace

LoginLayer* LoginLayer::create()
{
    return engine::createInitialized<LoginLayer>();
}

bool LoginLayer::init()
{
    if (!initWithColor(Color4B(0, 0, 0, 0))) return false;
    const float sx = ScreenLayout::sx();
    const float sy = ScreenLayout::sy();

    panel = MailScreenParts::addPicture(this, {"B_login-hd.png", 72, 310, MailScreenParts::kTopLeft, 0});

    nameBox = EditBox::create(Size(380 * sx, 70 * sy), Scale9Sprite::create("C_name-hd.png"));
    nameBox->setAnchorPoint(MailScreenParts::kTopLeft);
    nameBox->setPosition(ScreenLayout::toScreen(192, 480));
    nameBox->setFont(DicManager::getFontName(), 30);
    nameBox->setFontColor(Color3B(255, 0, 0));
    nameBox->setText(kInitialName);
    nameBox->setInputMode(EditBoxInputMode::SingleLine);
    nameBox->setInputFlag(EditBoxInputFlag::InitialCapsSentence);
    nameBox->setReturnType(KeyboardReturnType::Done);
    nameBox->setDelegate(this);
    nameBox->setMaxLength(kNameMaxLength);
    nameBox->setTouchPriority(EditBox::kDefaultTouchPriority);
    addChild(nameBox);

    loginMenu = Menu::create();
    loginMenu->setPosition(0, 0);
    loginMenu->addChild(MailScreenParts::button("S_login-hd.png", "S_login_effect-hd.png", 294, 595, this,
                                                menu_selector(LoginLayer::loginClicked)));
    addChild(loginMenu);

    setTouchEnabled(true);
    setTag(kTag);
    return true;
}

void LoginLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kLayerPriority, true);
}

bool LoginLayer::ccTouchBegan(Touch* touch, Event* event)
{
    // A notice shown over the panel (a failed reply) takes the touches
    // until it is closed.
    if (!tracked && isUnderNotice()) return false;
    // While one finger holds a control a second one is claimed but not
    // forwarded, so it cannot disturb the first.
    if (!tracked) {
        // The order decides who gets a touch both would accept: the menu is asked first, the name
        // box only when the menu refuses.
        TargetedTouchDelegate* controls[] = {loginMenu, nameBox};
        for (TargetedTouchDelegate* control : controls) {
            if (control->ccTouchBegan(touch, event)) {
                tracked = control;
                // The later handlers compare this id, so a second finger's moves and lifting never
                // reach the control the first finger holds.
                trackedTouchId = touch->getID();
                break;
            }
        }
    }
    return true;
}

// Looks at the parent's direct children only; a DialogLayer nested deeper is not found. Without a
// parent or a child list the answer is false.
bool LoginLayer::isUnderNotice() const
{
    Node* scene = getParent();
    Array* children = scene ? scene->getChildren() : nullptr;
    if (!children) return false;
    for (Ref* child : *children) {
        if (dynamic_cast<DialogLayer*>(child)) return true;
    }
    return false;
}

TargetedTouchDelegate* LoginLayer::trackedControl(const Touch* touch) const
{
    // Tests the pointer before the id, because trackedTouchId keeps its old value after a touch
    // ends and means nothing while tracked is null.
    return tracked && touch->getID() == trackedTouchId ? tracked : nullptr;
}

void LoginLayer::ccTouchMoved(Touch* touch, Event* event)
{
    if (TargetedTouchDelegate* control = trackedControl(touch)) control->ccTouchMoved(touch, event);
}

void LoginLayer::ccTouchEnded(Touch* touch, Event* event)
{
    TargetedTouchDelegate* control = trackedControl(touch);
    if (!control) return;
    // Cleared before the call, so the panel is already free for a new touch whatever the control's
    // own handler sets off.
    tracked = nullptr;
    control->ccTouchEnded(touch, event);
}

void LoginLayer::ccTouchCancelled(Touch* touch, Event* event)
{
    TargetedTouchDelegate* control = trackedControl(touch);
    if (!control) return;
    tracked = nullptr;
    control->ccTouchCancelled(touch, event);
}

void LoginLayer::loginClicked(Ref*)
{
    Orvex::getInstance()->setInfo(nameBox->getText().c_str(), "", "");
}

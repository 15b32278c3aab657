#include "Mail/LoginLayer.h"

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Mail/MailScreenParts.h"
#include "Platform/ScreenLayout.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

// The screens' menus use -128 too. At equal priority the handler registered
// last is asked first: the panel registers after the screen under it, and
// its own box and menu register after it (children enter after their
// parent), so they come first, then the panel, which swallows the rest
// before the screen's menus see it.
const int kLayerPriority = -128;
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

bool LoginLayer::ccTouchBegan(Touch*, Event*)
{
    return true;
}

void LoginLayer::loginClicked(Ref*)
{
    Orvex::getInstance()->setInfo(nameBox->getText().c_str(), "", "");
}

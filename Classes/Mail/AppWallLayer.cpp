/*
 * Presents a modal panel with a box for typing an exchange code and a set of offer-wall buttons.
 * init computes the scales first, since the code box, buttons and captions are sized from them.
 * The typed code goes to Orvex, while a wall button hands its tag to AdManager. The back button
 * only removes the layer; onExit then drops the touch registration and tells the coins delegate.
 */
#include "Mail/AppWallLayer.h"

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Mail/MailScreenParts.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Widgets/GetCoinsDelegate.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

const int kLayerPriority = -158;
// Lower numbers are served first, so the menu and the code box see a touch before the layer at
// -158 swallows it. Raising this above the layer's priority would leave the controls dead.
const int kControlsPriority = -159;
const int kCodeMaxLength = 20;
const float kCodeBoxShift = 8;

const FramePicture kPictures[] = {
    {"R_zhezhao-hd.png", 0, 0, MailScreenParts::kTopLeft, 0},
    {"R_kuang-hd.png", 0, 118, MailScreenParts::kTopLeft, 0},
    {"DuihuanmaIcon.png", 25, 35, MailScreenParts::kTopLeft, 0},
};

// One offer-wall button and its caption.
struct WallButton {
    // Picture files for the button at rest and while held down.
    const char* normal;
    const char* pressed;
    // Centre of the button in design coordinates, not its corner.
    float x;
    float y;
    // Id of the caption text in the string table.
    int captionId;
};

// The order matters: a row's index becomes the button's tag and so the number passed to showJFQ.
// Moving a row makes its button open a different wall.
const WallButton kWalls[AppWallLayer::kWallCount] = {
    {"Jfq_Icon_01.png", "Jfq_Icon_Effect_01.png", 140, 270, 402},
    {"Jfq_Icon_02.png", "Jfq_Icon_Effect_02.png", 320, 270, 403},
    {"Jfq_Icon_03.png", "Jfq_Icon_Effect_03.png", 500, 270, 404},
    {"Jfq_Icon_04.png", "Jfq_Icon_Effect_04.png", 140, 560, 405},
    {"Jfq_Icon_05.png", "Jfq_Icon_Effect_05.png", 320, 560, 406},
};
// Measured down from the button's centre in design units: a button at y 270 has its caption at
// 380.
const float kCaptionDrop = 110;
const float kWallScale = 1.25f;

}  // namespace

AppWallLayer* AppWallLayer::create()
{
    return engine::createInitialized<AppWallLayer>();
}

bool AppWallLayer::init()
{
    if (!Layer::init()) return false;
    Size window = Director::getInstance()->getWinSize();
    width = window.width;
    height = window.height;
    sx = width / ScreenLayout::kFrameWidth;
    sy = height / ScreenLayout::kFrameHeight;
    ScreenLayout::addBannerBackdrop(this, 0);
    // Must come before the controls are added, because their vertical sizes use sy with the banner
    // factor included.
    sy *= AdManager::getInstance()->getScaleYForBanner();
    setTouchEnabled(true);

    for (const FramePicture& picture : kPictures) MailScreenParts::addPicture(this, picture);
    addCodeBox();
    addWallButtons();
    return true;
}

void AppWallLayer::addCodeBox()
{
    const std::string font = DicManager::getFontName();
    Point at = ScreenLayout::toScreen(150, 52);

    Scale9Sprite* frame = Scale9Sprite::create("DuihuanmaInputbox.png");
    frame->setContentSize(Size(320 * sx, 80 * sy));
    frame->setAnchorPoint(MailScreenParts::kTopLeft);
    // The shift is in screen units and isn't scaled, so the frame starts 8 units left of the edit
    // box on any window size.
    frame->setPosition(at.x - kCodeBoxShift, at.y);
    addChild(frame);

    codeBox = EditBox::create(Size(310 * sx, 80 * sy), Scale9Sprite::create("DuihuanmaInputbox.png"));
    codeBox->setAnchorPoint(MailScreenParts::kTopLeft);
    codeBox->setPosition(at);
    codeBox->setPlaceHolder(StringManager::getInstance()->getString(401));
    codeBox->setFont(font, 28);
    codeBox->setFontColor(Color3B(255, 0, 0));
    codeBox->setInputMode(EditBoxInputMode::SingleLine);
    codeBox->setInputFlag(EditBoxInputFlag::InitialCapsSentence);
    codeBox->setReturnType(KeyboardReturnType::Done);
    codeBox->setDelegate(this);
    codeBox->setMaxLength(kCodeMaxLength);
    codeBox->setTouchPriority(kControlsPriority);
    // The edit box's own picture is made transparent; the separate frame, added earlier from the
    // same file, stays opaque.
    codeBox->setOpacity(0);
    addChild(codeBox);
}

void AppWallLayer::addWallButtons()
{
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(MailScreenParts::button("B_Duihuanma-hd.png", "B_Duihuanma_effect-hd.png", 500, 30, this,
                                           menu_selector(AppWallLayer::DuiHuan)));
    menu->addChild(MailScreenParts::backButton(this, menu_selector(AppWallLayer::onBackClicked)));

    // The list is read once, while the panel is built, so walls added to it later don't appear
    // until a new panel is created.
    const int shown = shownWallButtons(static_cast<int>(AdManager::getInstance()->getJfqList().size()));
    for (int i = 0; i < kWallCount; ++i) {
        const WallButton& wall = kWalls[i];
        MenuItemImage* button =
            MailScreenParts::button(wall.normal, wall.pressed, wall.x, wall.y, this,
                                    menu_selector(AppWallLayer::showAppWall));
        // The centre anchor makes the enlarged button grow evenly around its table position and
        // keeps the caption centred beneath it.
        button->setAnchorPoint(MailScreenParts::kCentre);
        button->setScaleX(kWallScale * sx);
        button->setScaleY(kWallScale * sy);
        button->setTag(i);
        // Buttons past the count are still created but hidden, together with their captions. With
        // 3 walls, indices 0 to 2 show and 3 onward don't.
        button->setVisible(i < shown);
        menu->addChild(button);

        Label* caption = Label::create(StringManager::getInstance()->getString(wall.captionId),
                                       DicManager::getFontName(), 24);
        caption->setColor(Color3B(0, 0, 0));
        caption->setPosition(ScreenLayout::toScreen(wall.x, wall.y + kCaptionDrop));
        caption->setScaleX(kWallScale * sx);
        caption->setScaleY(kWallScale * sy);
        caption->setVisible(i < shown);
        addChild(caption, 2);
    }
    menu->setHandlerPriority(kControlsPriority);
    addChild(menu);
}

int AppWallLayer::shownWallButtons(int walls)
{
    // The first two buttons stay even for an empty list; only a list of
    // exactly one wall hides the second.
    if (walls <= 0) return 2;
    // Caps the count at the table size, so extra walls in the list get no button.
    return walls < kWallCount ? walls : kWallCount;
}

void AppWallLayer::onExit()
{
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Layer::onExit();
    // Told last, after the layer has finished its own exit. This runs however the layer leaves the
    // scene, not only through the back button.
    if (coinsDelegate) coinsDelegate->coinsBack();
}

void AppWallLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kLayerPriority, true);
}

bool AppWallLayer::ccTouchBegan(Touch*, Event*)
{
    // Claiming the touch, with swallowing on, keeps it from the delegates behind the panel.
    return true;
}

void AppWallLayer::showAppWall(Ref* sender)
{
    // A sender that isn't a node, or is null, casts to null and is ignored.
    auto* button = dynamic_cast<Node*>(sender);
    if (button) AdManager::getInstance()->showJFQ(button->getTag());
}

void AppWallLayer::DuiHuan(Ref*)
{
    const std::string code = codeBox->getText();
    // An empty box sends no request.
    if (!code.empty()) Orvex::getInstance()->exchange(code.c_str());
}

void AppWallLayer::onBackClicked(Ref*)
{
    removeFromParentAndCleanup(true);
}

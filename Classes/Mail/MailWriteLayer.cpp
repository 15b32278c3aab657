#include "Mail/MailWriteLayer.h"

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Mail/CursorTextField.h"
#include "Mail/MailScreenParts.h"
#include "Platform/ScreenLayout.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

const Color3B kRed(255, 0, 0);
// The box of a question that could not be sent: the refusal text and the
// question's title, as its refused reply shows them.
const int kSendFailedMessage = 2;
const int kSendFailedTitle = 15;

DicManager* dic()
{
    return DicManager::shareDicManager();
}

const char* text(int id)
{
    return StringManager::getInstance()->getString(id);
}

}  // namespace

Scene* MailWriteLayer::scene()
{
    Scene* scene = Scene::create();
    // If the layer can't be made, the caller still gets a scene, only an empty one.
    if (MailWriteLayer* layer = create()) scene->addChild(layer, 1);
    return scene;
}

MailWriteLayer* MailWriteLayer::create()
{
    return engine::createInitialized<MailWriteLayer>();
}

bool MailWriteLayer::init()
{
    if (!initWithColor(Color4B(0, 0, 0, 0))) return false;
    // Both scales start at 0, so they must be set before the label and addTextField() use them;
    // otherwise both would be drawn at no size.
    sx = ScreenLayout::sx();
    sy = ScreenLayout::sy();
    const Point topLeft = MailScreenParts::kTopLeft;

    MailScreenParts::addPicture(this, {"M_beijing-hd.png", 0, 0, topLeft, 0});
    MailScreenParts::addHeader(this);
    MailScreenParts::addPicture(this, {"R_zhezhao-hd.png", 0, 0, topLeft, 0});
    MailScreenParts::addPicture(this, {"Mail_kuang-hd.png", 0, 42, topLeft, 0});
    MailScreenParts::addPicture(this, {"B_writemail-hd.png", 102, 200, topLeft, 0});

    userIdLabel = Label::create(MailScreenParts::textWithCount(2011, dic()->loginUid), DicManager::getFontName(), 26);
    userIdLabel->setColor(kRed);
    userIdLabel->setAnchorPoint(topLeft);
    userIdLabel->setPosition(ScreenLayout::toScreen(340, 880));
    userIdLabel->setScaleX(sx);
    userIdLabel->setScaleY(sy);
    addChild(userIdLabel);

    addButtons();
    addTextField();
    dic()->showCoinsBar(this);
    return true;
}

void MailWriteLayer::addButtons()
{
    Menu* menu = Menu::create(MailScreenParts::backButton(this, menu_selector(MailWriteLayer::back)),
                              MailScreenParts::button("B_sendmail-hd.png", "B_sendmail_effect-hd.png", 410, 570,
                                                      this, menu_selector(MailWriteLayer::send)),
                              nullptr);
    // With the menu at the origin, the buttons' own positions count directly in the layer.
    menu->setPosition(0, 0);
    addChild(menu);
}

void MailWriteLayer::addTextField()
{
    const std::string font = DicManager::getFontName();
    textField = CursorTextField::textFieldWithPlaceHolder(text(2010), font.c_str(), 26);
    // Without a field the screen still opens, and textField stays null, which send() allows for.
    if (!textField) return;
    textField->setDimensions(Size(310, 280));
    textField->setColor(kRed);
    textField->setAnchorPoint(MailScreenParts::kTopLeft);
    textField->setPosition(ScreenLayout::toScreen(190, 330));
    textField->setScaleX(sx);
    textField->setScaleY(sy);
    addChild(textField);
}

void MailWriteLayer::send(Ref*)
{
    const std::string question = textField ? textField->getString() : std::string();
    if (question.empty()) {
        messageBox(text(2008), text(2006));
        return;
    }
    if (dic()->isMailSending()) return;
    if (!Orvex::getInstance()->pushMailQuestion("Question", question.c_str())) {
        // Not sent: the screen and the typed text stay for another try.
        messageBox(text(kSendFailedMessage), text(kSendFailedTitle));
        return;
    }
    back(this);
}

void MailWriteLayer::back(Ref*)
{
    MailScreenParts::leaveScreen(this);
}

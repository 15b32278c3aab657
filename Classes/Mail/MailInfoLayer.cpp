/*
 * Shows one mail and settles it on entering: the gift that init stored is paid, the mail leaves
 * the manager's list and the coin bar appears. Payment is guarded twice, by giftCoins within one
 * reader and by a set of paid mail ids shared by all readers. The mail's id comes from the manager
 * and not from the arguments, so it must be set there before the reader enters.
 */
#include "Mail/MailInfoLayer.h"

#include <set>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Mail/MailScreenParts.h"
#include "Platform/ScreenLayout.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

DicManager* dic()
{
    return DicManager::shareDicManager();
}

// The mails whose gift this run has paid.
std::set<std::string>& paidMails()
{
    // Lives until the process ends and is not saved, so a restart begins with an empty set.
    static std::set<std::string> paid;
    return paid;
}

}  // namespace

Scene* MailInfoLayer::scene(const std::string& title, const std::string& content, int gift)
{
    Scene* scene = Scene::create();
    // When the layer cannot be made the scene is still returned, just without a reader in it.
    if (MailInfoLayer* layer = create(title, content, gift)) scene->addChild(layer, 1);
    return scene;
}

MailInfoLayer* MailInfoLayer::create(const std::string& title, const std::string& content, int gift)
{
    return engine::createInitialized<MailInfoLayer>(title, content, gift);
}

bool MailInfoLayer::init(const std::string&, const std::string& content, int gift)
{
    if (!initWithColor(Color4B(0, 0, 0, 0))) return false;
    sx = ScreenLayout::sx();
    sy = ScreenLayout::sy();
    giftCoins = gift;
    const Point topLeft = MailScreenParts::kTopLeft;

    MailScreenParts::addPicture(this, {dic()->CurrBgName().c_str(), 0, 0, topLeft, 0});
    MailScreenParts::addHeader(this);
    MailScreenParts::addPicture(this, {"R_zhezhao-hd.png", 0, 0, topLeft, 0});
    MailScreenParts::addPicture(this, {"Mail_kuang-hd.png", 0, 42, topLeft, 0});
    MailScreenParts::addPicture(this, {"Mail_duihuakuang-hd.png", 0, 42, topLeft, 0});

    Menu* menu = Menu::create(MailScreenParts::backButton(this, menu_selector(MailInfoLayer::back)), nullptr);
    menu->setPosition(0, 0);
    addChild(menu);

    // The content is shown as plain text, whatever the service sent.
    contentLabel = Label::create(content, DicManager::getFontName(), 26, Size(280 * sx, 600 * sy),
                                 TextHAlignment::Left);
    contentLabel->setColor(Color3B(0, 0, 0));
    contentLabel->setAnchorPoint(topLeft);
    contentLabel->setPosition(ScreenLayout::toScreen(260, 145));
    addChild(contentLabel);
    return true;
}

void MailInfoLayer::onEnter()
{
    LayerColor::onEnter();
    // payGift reads the id of the mail being viewed, so it runs before deleteViewMail; the coin
    // bar comes last, after the coins have been added.
    payGift();
    dic()->deleteViewMail();
    dic()->showCoinsBar(this);
}

void MailInfoLayer::payGift()
{
    if (giftCoins <= 0) return;
    const int coins = giftCoins;
    // Zeroed before any of the later returns, so entering this same reader again stops at the
    // check above.
    giftCoins = 0;
    // A mail's gift is paid once a run, however often its reply comes.
    const std::string& mailId = dic()->getViewMailId();
    // insert answers false in second when the id is already in the set: the first reader of a mail
    // inserts its id and goes on to pay, a second one stops here. A mail with an empty id skips
    // the set.
    if (!mailId.empty() && !paidMails().insert(mailId).second) {
        log("MailInfoLayer: the gift of mail %s was already paid; not paid again.", mailId.c_str());
        return;
    }
    const long long added = MailScreenParts::addCoins(coins);
    // Money at its upper bound takes nothing, and nothing is told.
    if (added <= 0) return;
    // The sound and the box follow the amount addCoins returned, not the size of the gift, so the
    // player is told what was really added.
    dic()->playEffect("jinbi.wav");
    const std::string text = MailScreenParts::textWithCount(5, static_cast<int>(added));
    messageBox(text.c_str(), StringManager::getInstance()->getString(2006));
}

void MailInfoLayer::gift(Ref*) {}

void MailInfoLayer::back(Ref*)
{
    MailScreenParts::leaveScreen(this);
}

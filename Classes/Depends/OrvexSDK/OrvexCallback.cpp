#include "Depends/OrvexSDK/OrvexCallback.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexResponse.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/MainLayer.h"
#include "Mail/LoginLayer.h"
#include "Mail/MailInfoLayer.h"
#include "Mail/MailLayer.h"
#include "Mail/MailScreenParts.h"
#include "Platform/AdManager.h"
#include "Widgets/DialogLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

// Where the opened screens and overlays go.
const float kSceneFade = 1.0f;
const float kMailCrossFade = 0.3f;
const int kGarmentCardZ = 20;
// An exchange of more items than this shows one box instead of the cards.
const size_t kCardLimit = 5;
// The date's leading characters that are the server's day, then the hour.
const size_t kDateLength = 8;

enum ItemKind { kItemCoins = 1, kItemGarment = 2 };

DicManager* dic()
{
    return DicManager::shareDicManager();
}

const char* text(int id)
{
    return StringManager::getInstance()->getString(id);
}

// A stored counter and the manager field it is copied into.
struct StoredCounter {
    // UserDefault key; the member pointer beside it lets one loop fill different DicManager
    // fields.
    const char* key;
    int DicManager::*field;
};

const StoredCounter kLoginCounters[] = {
    {"ov_qd_lts", &DicManager::statLts},
    {"ov_qd_sts", &DicManager::screenshotCount},
    {"ov_qd_esbs", &DicManager::statEsbs},
    {"ov_qd_bbs", &DicManager::statBbs},
};

const StoredCounter kBackgroundCounters[] = {
    {"ov_qd_ct", &DicManager::statCt},
    {"ov_qd_cb", &DicManager::backgroundPackOwned},
    {"ov_qd_anbg1", &DicManager::firstBackgroundOwned},
    {"ov_qd_ib", &DicManager::backgroundIndex},
};

// N is deduced from the table, so a new row needs no other change. A key that was never stored
// sets its field to 0, replacing the value in memory.
template <size_t N>
void restoreCounters(const StoredCounter (&counters)[N])
{
    DicManager* manager = dic();
    for (const StoredCounter& counter : counters) {
        manager->*counter.field = UserDefault::getInstance()->getIntegerForKey(counter.key, 0);
    }
}

// The record of an operation, or null (with a log line) when the service
// client handed something else.
template <class Record>
const Record* recordOf(const OrvexResponse* response, const char* operation)
{
    auto* record = dynamic_cast<const Record*>(response);
    if (!record) log("OrvexCallback::%s: the reply is not of the expected kind; ignored.", operation);
    return record;
}

void addToRunningScene(Node* node, int z)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("OrvexCallback: there is no scene to show the %s on.", node->typeName());
        return;
    }
    scene->addChild(node, z);
}

// The sound and the box of coins added.
void tellCoins(int added)
{
    dic()->playEffect("jinbi.wav");
    const std::string gained = MailScreenParts::textWithCount(5, added);
    messageBox(gained.c_str(), text(2006));
}

// The "newClothes" notice of a garment granted and, when cards are shown,
// its card.
void tellGarment(const std::string& garmentId, bool showCard)
{
    Array* ids = Array::create();
    ids->addObject(String::create(garmentId));
    Dictionary* notice = Dictionary::create();
    notice->setObject(ids, "fileName");
    NotificationCenter::getInstance()->postNotification("newClothes", notice);
    if (!showCard) return;
    DescriptionLayer* card = DescriptionLayer::create();
    card->displayFileName(String::create(garmentId));
    addToRunningScene(card, kGarmentCardZ);
}

void pushWithCrossFade(Scene* scene)
{
    // Pushes over the current scene, so the mail screens can return to it; onSetInfo replaces the
    // scene instead.
    Director::getInstance()->pushScene(TransitionCrossFade::create(kMailCrossFade, scene));
}

}  // namespace

OrvexCallback* OrvexCallback::getInstance()
{
    static OrvexCallback instance;
    return &instance;
}

// Sorts a reply by status and tells the player about failures: a transport failure opens
// DialogLayer, a refusal a message box made from the two string ids. Null replies and unknown
// statuses are logged without a window. Handlers that ignore the result call it just for these
// reports.
bool OrvexCallback::succeeded(const OrvexResponse* response, const char* operation, int titleId, int messageId)
{
    if (!response) {
        log("OrvexCallback::%s: no reply record; ignored.", operation);
        return false;
    }
    switch (response->status) {
    case kOrvexSuccess:
        return true;
    case kOrvexTransportFailure:
        log("OrvexCallback::%s failed!", operation);
        DialogLayer::show();
        return false;
    case kOrvexRefused:
        // messageBox takes the message first and the title second, the reverse of this method's
        // parameters.
        messageBox(text(messageId), text(titleId));
        return false;
    default:
        log("OrvexCallback::%s: unknown reply status %d; ignored.", operation, response->status);
        return false;
    }
}

void OrvexCallback::onLogin(OrvexResponse* response)
{
    // These counters come from local storage, so they are restored for a failed login as well;
    // just a null reply skips them.
    if (response) restoreCounters(kLoginCounters);
    if (!succeeded(response, "onLogin", 10)) return;
    if (const auto* login = recordOf<LoginResponse>(response, "onLogin")) applyLogin(*login);
}

void OrvexCallback::applyLogin(const LoginResponse& login)
{
    DicManager* manager = dic();
    manager->loginUid = login.uid;
    // A date of 8 characters or fewer changes neither the server date nor the local login time, so
    // the two keep belonging to the same login.
    if (login.date.size() > kDateLength) {
        manager->setServerDate(login.date.substr(0, kDateLength).c_str());
        manager->loginLocalTime = DicManager::GetTime();
    }
    manager->freeLotteryFlag = UserDefault::getInstance()->getBoolForKey("ov_qd_az_fl", false);
    // A date without an hour after the day (8 characters or fewer) counts
    // as hour 0.
    const std::string hour = login.date.size() > kDateLength ? login.date.substr(kDateLength, 2) : "";
    // Base 10 is explicit, so "08" gives 8 and is not taken as octal; an empty text gives 0.
    manager->loginServerHour = static_cast<int>(std::strtol(hour.c_str(), nullptr, 10));
    manager->loginRewardChecked = false;
    restoreCounters(kBackgroundCounters);

    Orvex* service = Orvex::getInstance();
    service->getInfo();
    // The mail list that answers a login opens no screen.
    manager->setShowMailLayer(false);
    // Has to follow the flag change above: onGetMailList reads the flag when the reply arrives and
    // would otherwise act on its earlier value.
    service->getMailList("system");
    service->getPush();
}

void OrvexCallback::onReportStatus(OrvexResponse* response)
{
    succeeded(response, "onReportStatus", 11);
}

void OrvexCallback::onSetInfo(OrvexResponse* response)
{
    if (!succeeded(response, "onSetInfo", 12)) return;
    Director::getInstance()->replaceScene(TransitionFade::create(kSceneFade, MainLayer::scene(), Color3B(0, 0, 0)));
}

void OrvexCallback::onGetInfo(OrvexResponse* response)
{
    if (!succeeded(response, "onGetInfo", 13)) return;
    const auto* info = recordOf<GetInfoResponse>(response, "onGetInfo");
    if (!info) return;
    // The panel and showChaping exclude each other: showChaping is reached just with a nickname
    // present.
    if (info->nickname.empty()) {
        if (LoginLayer* panel = LoginLayer::create()) addToRunningScene(panel, LoginLayer::kTag);
    } else if (AdManager::getInstance()->isLoginChapingOn()) {
        AdManager::getInstance()->showChaping();
    }
}

void OrvexCallback::onPushMailUser2(OrvexResponse* response)
{
    if (succeeded(response, "onPushMailUser2", 14)) messageBox(text(2009), text(2006));
}

void OrvexCallback::onPushMailQuestion(OrvexResponse* response)
{
    if (succeeded(response, "onPushMailQuestion", 15)) messageBox(text(2009), text(2006));
}

void OrvexCallback::onGetMail(OrvexResponse* response)
{
    // Cleared before the status check, so a failed or null reply ends the sending state too.
    dic()->setMailSending(false);
    if (!succeeded(response, "onGetMail", 16)) return;
    if (const auto* mail = recordOf<GetMailResponse>(response, "onGetMail")) {
        pushWithCrossFade(MailInfoLayer::scene(mail->title, mail->content, mail->gold));
    }
}

void OrvexCallback::onGetMailList(OrvexResponse* response)
{
    // A failed list frees the hub's buttons before anything is shown.
    if (!response || response->status != kOrvexSuccess) dic()->setMainLayerStatus(0);
    if (!succeeded(response, "onGetMailList", 17)) return;
    // After a login the flag is false, so the list arrives without a screen and just frees the
    // hub. With the flag set the mail screen opens and the hub status is left as it is.
    if (dic()->isShowMailLayer()) {
        pushWithCrossFade(MailLayer::scene());
    } else {
        dic()->setMainLayerStatus(0);
    }
}

void OrvexCallback::onGetPush(OrvexResponse* response)
{
    if (succeeded(response, "onGetPush", 10)) AdManager::getInstance()->initPush();
}

void OrvexCallback::onGetCurrency(OrvexResponse* response)
{
    succeeded(response, "onGetCurrency", 18);
}

void OrvexCallback::onAcceptCurrency(OrvexResponse* response)
{
    succeeded(response, "onAcceptCurrency", 19);
}

void OrvexCallback::onGetDefinedItem(OrvexResponse* response)
{
    succeeded(response, "onGetDefinedItem", 20);
}

void OrvexCallback::onExchange(OrvexResponse* response)
{
    // Passes its own messageId, 4, where the other handlers rely on the declared default.
    if (!succeeded(response, "onExchange", 21, 4)) return;
    if (const auto* exchange = recordOf<ExchangeResponse>(response, "onExchange")) grantExchange(*exchange);
}

void OrvexCallback::grantExchange(const ExchangeResponse& exchange)
{
    DicManager* manager = dic();
    // What the reply grants, in list order; the files are written once for
    // all of it, then each item is told.
    struct Grant {
        const ItemInfo* item;
        bool coins;
    };
    std::vector<Grant> granted;
    std::vector<std::string> garments;
    long long coins = 0;
    for (const ItemInfo* item : exchange.list) {
        if (!item) continue;
        const int kind = static_cast<int>(std::strtol(item->kind.c_str(), nullptr, 10));
        if (kind == kItemCoins && item->amount > 0) {
            coins += item->amount;
            granted.push_back({item, true});
        } else if (kind == kItemGarment) {
            // A garment the catalogue does not hold could never be drawn.
            if (!manager->getFileDicByFileName(item->name.c_str())) {
                log("OrvexCallback::onExchange: garment \"%s\" is not in the catalogue; not granted.",
                    item->name.c_str());
                continue;
            }
            garments.push_back(item->name);
            granted.push_back({item, false});
        }
    }
    long long added = 0;
    {
        // Everything the reply grants is saved as one change.
        SavedChange change;
        added = MailScreenParts::addCoins(coins);
        if (!garments.empty()) manager->setClothesBuyed(garments);
    }

    const bool showCards = exchange.list.size() <= kCardLimit;
    bool garmentsWithoutCards = false;
    for (const Grant& grant : granted) {
        if (grant.coins) {
            // Money stops at its upper bound: each box says what was added,
            // and an item that added nothing is not told.
            const long long shown = std::min<long long>(grant.item->amount, added);
            added -= shown;
            if (shown > 0) tellCoins(static_cast<int>(shown));
        } else {
            tellGarment(grant.item->name, showCards);
            garmentsWithoutCards = garmentsWithoutCards || !showCards;
        }
    }
    if (garmentsWithoutCards) messageBox(text(5000), text(2005));
}

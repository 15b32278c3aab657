// The reply receiver: how each operation tells the player about a failed
// or refused reply, and what a successful reply opens, grants or stores.
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Depends/OrvexSDK/OrvexResponse.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/MainLayer.h"
#include "Mail/LoginLayer.h"
#include "Mail/MailInfoLayer.h"
#include "Mail/MailLayer.h"
#include "Platform/AdManager.h"
#include "Widgets/DialogLayer.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Label.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "tests/game/mail/MailTest.h"
#include "tests/game/NewClothesNotice.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

using Operation = void (OrvexCallback::*)(OrvexResponse*);

// Hands the record to the operation. The receiver and the member pointer
// are copied into locals first (a direct call through members trips the
// sanitizer build).
void deliver(Operation operation, OrvexResponse* record)
{
    OrvexCallback* receiver = OrvexCallback::getInstance();
    Operation op = operation;
    (receiver->*op)(record);
}

DicManager* dic()
{
    return DicManager::shareDicManager();
}

// Counts "newClothes" notices and keeps the first id of the last one.
class NewClothesWatcher : public Ref {
public:
    // The tests keep this watcher on the stack, so the destructor has to take it off the
    // notification center; otherwise a later "newClothes" notice would be sent to an object that
    // no longer exists.
    NewClothesWatcher()
    {
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(NewClothesWatcher::seen),
                                                       "newClothes", nullptr);
    }
    ~NewClothesWatcher() override { NotificationCenter::getInstance()->removeAllObservers(this); }
    void seen(Ref* object)
    {
        // The count goes up by one per notice, whatever number of ids it carries. A notice without
        // ids still counts and sets lastId back to empty.
        ++count;
        std::vector<std::string> ids = test::newClothesIds(object);
        lastId = ids.empty() ? "" : ids[0];
    }
    int count = 0;
    std::string lastId;
};

// Counts, by file name, the files written in a folder while it watches: a
// saved file is either written in place or renamed into place.
class WriteWatch {
public:
    // Counts from the moment the saves on their way are done.
    explicit WriteWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK))
    {
        // Saves queued before the watch began must reach the disk first, or they would be counted
        // as if the code under test had made them.
        engine::SaveJournal::getInstance()->flush();
        // A file written under a temporary name and then renamed gives a close-write event for the
        // temporary name and a moved-to event for the final one, so the final name still counts
        // once.
        inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~WriteWatch() { close(fd_); }

    std::map<std::string, int> counts()
    {
        // Saves may still be queued when a test asks for the counts; without this flush the events
        // would be missing and the numbers too low.
        engine::SaveJournal::getInstance()->flush();
        // The kernel packs event structs into this buffer and they are read in place through a
        // cast, so it must be aligned like one.
        alignas(inotify_event) char buffer[1 << 16];
        // The descriptor is non-blocking, so read returns -1 once the queue is empty and the loop
        // ends. A blocking descriptor would hang the test here.
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                // Events without a name have a length of zero and are skipped, as there is no file
                // to count them under.
                if (event->len > 0) ++counts_[event->name];
                // Records vary in size: a fixed header followed by len bytes for the padded name.
                // Stepping by the header alone would land inside the name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        // The totals are kept between calls, so a second call returns everything since
        // construction and not just what is new.
        return counts_;
    }

private:
    int fd_;
    std::map<std::string, int> counts_;
};

// Builds one entry of an exchange reply. In the tests below kind "1" pays coins by amount, kind
// "2" grants the garment called name, and kind "3" has no effect. The entry is a raw heap pointer
// that goes into a reply's list, and the tests do not delete it themselves.
ItemInfo* item(const char* kind, const char* name, int amount)
{
    auto* entry = new ItemInfo();
    entry->kind = kind;
    entry->name = name;
    entry->amount = amount;
    return entry;
}

}  // namespace

using OrvexCallbackTest = MailTest;

TEST_F(OrvexCallbackTest, FailedAndRefusedRepliesAreToldToThePlayer)
{
    // One row per operation. The record function is called twice per row, so the refused and the
    // failed delivery get separate fresh replies of the type that operation expects. The name also
    // forms part of the expected log line.
    struct Case {
        const char* name;
        Operation operation;
        std::function<OrvexResponse*()> record;
        int titleId;
        int messageId;
    };
    // Mind the order: the rows give the title id before the message id, while shownBox takes the
    // message first. onLogin and onGetPush share title 10, and onExchange is the one row with
    // message 4 instead of 2.
    const Case cases[] = {
        {"onLogin", &OrvexCallback::onLogin, [] { return new LoginResponse(); }, 10, 2},
        {"onReportStatus", &OrvexCallback::onReportStatus, [] { return new ReportStatusResponse(); }, 11, 2},
        {"onSetInfo", &OrvexCallback::onSetInfo, [] { return new SetInfoResponse(); }, 12, 2},
        {"onGetInfo", &OrvexCallback::onGetInfo, [] { return new GetInfoResponse(); }, 13, 2},
        {"onPushMailUser2", &OrvexCallback::onPushMailUser2, [] { return new PushMailUser2Response(); }, 14, 2},
        {"onPushMailQuestion", &OrvexCallback::onPushMailQuestion, [] { return new PushMailQuestionResponse(); },
         15, 2},
        {"onGetMail", &OrvexCallback::onGetMail, [] { return new GetMailResponse(); }, 16, 2},
        {"onGetMailList", &OrvexCallback::onGetMailList, [] { return new GetMailListResponse(); }, 17, 2},
        {"onGetPush", &OrvexCallback::onGetPush, [] { return new GetPushResponse(); }, 10, 2},
        {"onGetCurrency", &OrvexCallback::onGetCurrency, [] { return new GetCurrencyResponse(); }, 18, 2},
        {"onAcceptCurrency", &OrvexCallback::onAcceptCurrency, [] { return new AcceptCurrencyResponse(); }, 19, 2},
        {"onGetDefinedItem", &OrvexCallback::onGetDefinedItem, [] { return new GetDefinedItemResponse(); }, 20, 2},
        {"onExchange", &OrvexCallback::onExchange, [] { return new ExchangeResponse(); }, 21, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box counts below are per row, so boxes from the previous operation must be dropped
        // first.
        clearRecordedMessageBoxes();
        std::unique_ptr<OrvexResponse> refused(c.record());
        refused->status = kOrvexRefused;
        deliver(c.operation, refused.get());
        EXPECT_EQ(boxCount(), 1u);
        EXPECT_TRUE(shownBox(c.messageId, c.titleId));

        std::unique_ptr<OrvexResponse> failed(c.record());
        failed->status = kOrvexTransportFailure;
        deliver(c.operation, failed.get());
        EXPECT_TRUE(logs().contains(std::string("OrvexCallback::") + c.name + " failed!"));
        // A transport failure is told through a DialogLayer in the running scene, where a refusal
        // is told through a message box.
        DialogLayer* notice = test::find<DialogLayer>(running());
        ASSERT_NE(notice, nullptr);
        // A notice left in the scene would be found again in the next row and would hide an
        // operation that shows none.
        notice->removeFromParentAndCleanup(true);
        // Still the single box of the refused reply: the failure must not add one.
        EXPECT_EQ(boxCount(), 1u);
        // One frame is run so that a scene change asked for by the operation would have happened
        // before the running scene is compared.
        frames(1);
        EXPECT_EQ(running(), base_) << "a failure opens no screen";
    }
}

TEST_F(OrvexCallbackTest, RepliesWithoutEffectAndOddCallsDoNothing)
{
    // Six operations with three statuses make eighteen deliveries. The effects are checked once at
    // the end of the test, and since nothing is cleared in between, a box or notice from one of
    // these calls would still be there.
    const Operation silent[] = {&OrvexCallback::onCollectRecord, &OrvexCallback::onChangeGold,
                                &OrvexCallback::onGetGift, &OrvexCallback::onGetNotice,
                                &OrvexCallback::onCPJifenService, &OrvexCallback::onGetRecommend};
    for (Operation operation : silent) {
        for (int status : {kOrvexSuccess, kOrvexTransportFailure, kOrvexRefused}) {
            OrvexResponse record;
            record.status = status;
            deliver(operation, &record);
        }
    }
    // Null records (also where the effect reads nothing of the record), an
    // unknown status and a record of the wrong kind.
    const Operation recordless[] = {&OrvexCallback::onGetMail, &OrvexCallback::onPushMailUser2,
                                    &OrvexCallback::onSetInfo};
    for (Operation operation : recordless) deliver(operation, nullptr);
    EXPECT_TRUE(logs().contains("OrvexCallback::onSetInfo: no reply record; ignored."));
    GetMailResponse odd;
    odd.status = 7;
    deliver(&OrvexCallback::onGetMail, &odd);
    // The status stays as constructed, which the other tests rely on as a success, so the kind of
    // the record is the one thing odd about this reply.
    SetInfoResponse wrongKind;
    deliver(&OrvexCallback::onExchange, &wrongKind);
    EXPECT_TRUE(logs().contains("OrvexCallback::onExchange: the reply is not of the expected kind"));

    frames(1);
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_EQ(test::find<DialogLayer>(running()), nullptr);
    EXPECT_EQ(running(), base_);
}

TEST_F(OrvexCallbackTest, LoginFillsTheGameStateAndAsksForProfileMailAndPush)
{
    UserDefault* settings = UserDefault::getInstance();
    // Different values per key, so a counter read from the wrong key shows: 3 must end up in
    // statLts, 4 in statBbs and 2 in backgroundIndex.
    settings->setIntegerForKey("ov_qd_lts", 3);
    settings->setIntegerForKey("ov_qd_bbs", 4);
    settings->setIntegerForKey("ov_qd_ib", 2);
    settings->setBoolForKey("ov_qd_az_fl", true);

    struct Case {
        const char* date;
        int hour;
        bool storesDate;
    };
    // The date is taken from the first eight characters and the hour from the two after them:
    // "19990203193000" gives 19990203 and 19. Eight characters alone are not stored, yet a ninth
    // is enough: "199902030" stores the day with hour 0. Shorter and empty texts leave the day
    // empty and the hour 0.
    const Case cases[] = {
        // The server's day is unlike the test clock's, so it can only come
        // from the reply.
        {"19990203193000", 19, true}, {"19990203", 0, false}, {"2026", 0, false}, {"", 0, false},
        {"199902030", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The manager is shared between rounds, so a day stored by the first case would break the
        // later ones that expect none. The two flags below are set to the opposite of what login
        // must leave, so an untouched flag fails the check.
        dic()->serverDate.clear();
        dic()->loginLocalTime = 0;
        dic()->loginRewardChecked = true;
        dic()->setShowMailLayer(true);
        // The request counts at the end of the round expect exactly one each, so the record of the
        // previous round has to go.
        logs().clear();
        LoginResponse login;
        login.uid = 77;
        login.date = c.date;
        deliver(&OrvexCallback::onLogin, &login);

        EXPECT_EQ(dic()->loginUid, 77);
        EXPECT_EQ(dic()->loginServerHour, c.hour);
        // A local time of zero stands for "no server day stored": both are set together or not at
        // all.
        EXPECT_EQ(dic()->loginLocalTime != 0, c.storesDate);
        // The stored field itself: reading it through getServerDate would
        // recompute it from the clock.
        EXPECT_EQ(dic()->serverDate, c.storesDate ? "19990203" : "");
        EXPECT_TRUE(dic()->freeLotteryFlag);
        EXPECT_FALSE(dic()->loginRewardChecked);
        EXPECT_EQ(dic()->statLts, 3);
        EXPECT_EQ(dic()->statBbs, 4);
        EXPECT_EQ(dic()->backgroundIndex, 2);
        // Login itself asks for the mail list, and with this flag down the reply to that request
        // does not open the mail screen.
        EXPECT_FALSE(dic()->isShowMailLayer());
        EXPECT_EQ(requests("getInfo"), 1u);
        EXPECT_EQ(requests("getMailList"), 1u);
        EXPECT_EQ(requests("getPush"), 1u);
    }
}

TEST_F(OrvexCallbackTest, AFailedLoginStillRestoresTheCounters)
{
    UserDefault::getInstance()->setIntegerForKey("ov_qd_sts", 9);
    UserDefault::getInstance()->setIntegerForKey("ov_qd_ib", 3);
    LoginResponse login;
    login.status = kOrvexRefused;
    // The refused reply carries a uid on purpose: the 0 expected in loginUid shows that it was
    // ignored. In the same way 3 is stored for the background index, which must remain 0.
    login.uid = 5;
    deliver(&OrvexCallback::onLogin, &login);
    EXPECT_EQ(dic()->screenshotCount, 9);
    EXPECT_EQ(dic()->backgroundIndex, 0) << "the background counters come only with a successful login";
    EXPECT_EQ(dic()->loginUid, 0);
    EXPECT_EQ(requests("getInfo"), 0u);
}

TEST_F(OrvexCallbackTest, AProfileWithoutNicknameOpensTheNicknamePanel)
{
    GetInfoResponse named;
    named.nickname = "Mira";
    deliver(&OrvexCallback::onGetInfo, &named);
    EXPECT_EQ(test::find<LoginLayer>(running()), nullptr);
    // The ad call checked below logs with this prefix, so looking for the prefix alone also covers
    // an interstitial of another name.
    EXPECT_FALSE(logs().contains("你调用了"));

    // With the policy's login interstitial on, a named profile shows one.
    AdManager::getInstance()->setLoginChapingOn(true);
    deliver(&OrvexCallback::onGetInfo, &named);
    EXPECT_EQ(test::find<LoginLayer>(running()), nullptr);
    EXPECT_TRUE(logs().contains("你调用了showAdmobChaping"));
    // The switch sits in the shared manager, so it is put back before the next reply is delivered.
    AdManager::getInstance()->setLoginChapingOn(false);

    GetInfoResponse anonymous;
    deliver(&OrvexCallback::onGetInfo, &anonymous);
    LoginLayer* panel = test::find<LoginLayer>(running());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), base_);
    // One number serves as both tag and z-order: the tag identifies the panel among its parent's
    // children, and the z-order draws it above siblings with a lower one.
    EXPECT_EQ(panel->getTag(), 65535);
    EXPECT_EQ(panel->getZOrder(), 65535);
}

TEST_F(OrvexCallbackTest, AStoredNicknameReplacesTheSceneWithTheHub)
{
    SetInfoResponse stored;
    deliver(&OrvexCallback::onSetInfo, &stored);
    frames(1);
    // A fade of one second through black.
    auto* fade = dynamic_cast<TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    const Color3B& color = fade->getFadeColor();
    EXPECT_EQ((std::vector<int>{color.r, color.g, color.b}), (std::vector<int>{0, 0, 0}));
    // A little more than the fade's one second, so that the transition has ended and handed over
    // to the new scene.
    advance(1.2);
    EXPECT_NE(test::find<MainLayer>(running()), nullptr);
}

TEST_F(OrvexCallbackTest, MailRepliesOpenTheMailScreens)
{
    const int before = std::stoi(dic()->getMoney());
    // The flag stands for a mail request under way. A failed reply has to clear it too, or the
    // list would go on waiting for an answer that has already come.
    dic()->setMailSending(true);
    GetMailResponse failed;
    failed.status = kOrvexTransportFailure;
    deliver(&OrvexCallback::onGetMail, &failed);
    EXPECT_FALSE(dic()->isMailSending());

    GetMailResponse mail;
    mail.title = "Hello";
    mail.content = "A gift for you";
    // The two amounts differ so that a mix-up shows: the money must grow by 30, not by 99 or by
    // both together, 129.
    mail.gold = 30;
    mail.gold2 = 99;
    deliver(&OrvexCallback::onGetMail, &mail);
    advance(0.5);
    MailInfoLayer* reader = test::find<MailInfoLayer>(running());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getContentLabel()->getString(), "A gift for you");
    EXPECT_EQ(std::stoi(dic()->getMoney()), before + 30) << "only the first gold is the gift";
}

TEST_F(OrvexCallbackTest, AMailGiftIsPaidOnceARun)
{
    const int before = std::stoi(dic()->getMoney());
    GetMailResponse mail;
    mail.gold = 100;
    for (int reply = 0; reply < 2; ++reply) {
        // The gift is remembered under the id of the viewed mail, so both replies have to arrive
        // under the same id for the second to count as a repeat.
        dic()->setViewMailId("gift-once");
        deliver(&OrvexCallback::onGetMail, &mail);
        advance(0.5);
    }
    // Two replies of 100 add 100 and not 200, and the second one shows no coin box either.
    EXPECT_EQ(std::stoi(dic()->getMoney()), before + 100);
    EXPECT_EQ(boxCount(), 1u);
    EXPECT_TRUE(logs().contains("the gift of mail gift-once was already paid"));
}

TEST_F(OrvexCallbackTest, TheMailListOpensOnlyWhenTheHubAskedForIt)
{
    // A refused list frees the hub before its box is shown.
    dic()->setMainLayerStatus(1);
    // Status 1 marks a hub that is waiting for the list, and the show flag says that the player
    // asked for it. The three parts of this test combine them: a refusal, a list that nobody asked
    // for, and one that was asked for.
    dic()->setShowMailLayer(true);
    GetMailListResponse refused;
    refused.status = kOrvexRefused;
    deliver(&OrvexCallback::onGetMailList, &refused);
    EXPECT_EQ(dic()->getMainLayerStatus(), 0);
    EXPECT_TRUE(shownBox(2, 17));
    dic()->setShowMailLayer(false);

    // With the show flag down the reply is dropped: the hub is freed, no screen opens, and the one
    // mail it carries does not reach the manager's count.
    dic()->setMainLayerStatus(1);
    GetMailListResponse afterLogin;
    afterLogin.list.push_back(new MailInfo{"1", "system", "kept nowhere"});
    deliver(&OrvexCallback::onGetMailList, &afterLogin);
    frames(1);
    EXPECT_EQ(dic()->getMainLayerStatus(), 0);
    EXPECT_EQ(running(), base_);
    EXPECT_EQ(dic()->getMailCount(), 0);

    dic()->setMainLayerStatus(1);
    dic()->setShowMailLayer(true);
    // The list is empty on purpose: the mail screen opens even when there is nothing to show in
    // it.
    GetMailListResponse asked;
    deliver(&OrvexCallback::onGetMailList, &asked);
    advance(0.5);
    EXPECT_NE(test::find<MailLayer>(running()), nullptr);
    EXPECT_EQ(dic()->getMainLayerStatus(), 1) << "the hub clears it when it is entered again";
}

TEST_F(OrvexCallbackTest, ExchangedCoinsArePaidItemByItem)
{
    const int before = std::stoi(dic()->getMoney());
    ExchangeResponse exchange;
    // The zero amount and the kind "3" entry add nothing and show nothing, and they do not stop
    // the entries after them. What remains is 10 + 20 + 30 = 60 coins in three boxes, in list
    // order.
    exchange.list = {item("1", "", 10), item("1", "", 0), item("3", "x", 50), item("1", "", 20),
                     item("1", "", 30)};
    deliver(&OrvexCallback::onExchange, &exchange);

    EXPECT_EQ(std::stoi(dic()->getMoney()), before + 60);
    ASSERT_EQ(boxCount(), 3u);
    const char* title = StringManager::getInstance()->getString(2006);
    const int amounts[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recordedMessageBoxes()[i].text, "You received " + std::to_string(amounts[i]) + " coins!");
        EXPECT_EQ(recordedMessageBoxes()[i].title, title);
    }
    EXPECT_TRUE(played("jinbi.wav"));
}

TEST_F(OrvexCallbackTest, CoinNoticesSayWhatWasAdded)
{
    // Money stops at its upper bound; each box tells the coins it took, and
    // coins that added nothing are not told.
    dic()->setMoney(std::to_string(INT_MAX - 15).c_str());
    ExchangeResponse nearFull;
    // Starting 15 below the bound, the first entry adds its full 10, the second has room for 5 of
    // its 20, and the third adds nothing and so gets no box.
    nearFull.list = {item("1", "", 10), item("1", "", 20), item("1", "", 30), item("2", "1001", 0)};
    deliver(&OrvexCallback::onExchange, &nearFull);
    EXPECT_EQ(dic()->getMoney(), std::to_string(INT_MAX));
    ASSERT_EQ(boxCount(), 2u);
    EXPECT_EQ(recordedMessageBoxes()[0].text, "You received 10 coins!");
    EXPECT_EQ(recordedMessageBoxes()[1].text, "You received 5 coins!");
    EXPECT_TRUE(dic()->hasClotheBuyed("1001")) << "the garment after them is still granted";

    GetMailResponse mail;
    mail.gold = 40;
    // A new id, so it is the full purse that leaves the gift without a box and not the rule that a
    // mail pays once.
    dic()->setViewMailId("m-full");
    deliver(&OrvexCallback::onGetMail, &mail);
    advance(0.5);
    EXPECT_EQ(boxCount(), 2u);
}

TEST_F(OrvexCallbackTest, ExchangedGarmentsAreGrantedWithCardsUpToFiveItems)
{
    NewClothesWatcher watcher;
    ExchangeResponse two;
    two.list = {item("2", "1001", 0), item("2", "2001", 0)};
    deliver(&OrvexCallback::onExchange, &two);
    EXPECT_TRUE(dic()->hasClotheBuyed("1001"));
    EXPECT_TRUE(dic()->hasClotheBuyed("2001"));
    // One notice per garment, not one for the whole exchange.
    EXPECT_EQ(watcher.count, 2);
    std::vector<DescriptionLayer*> cards = test::findAll<DescriptionLayer>(running());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1]->getGarmentId(), "2001") << "the later card is on top";
    EXPECT_EQ(cards[1]->getZOrder(), 20);
    EXPECT_EQ(boxCount(), 0u);
    // Cards left in the scene would be counted again by the next search.
    for (DescriptionLayer* card : cards) card->removeFromParentAndCleanup(true);

    // Five items is still within the cards' limit.
    ExchangeResponse five;
    // The limit counts the entries of the reply, coins included, and not just its garments. Here
    // four coin entries and one garment make five, so the card for 1002 is still shown.
    five.list = {item("1", "", 5), item("2", "1002", 0), item("1", "", 5), item("1", "", 5), item("1", "", 5)};
    deliver(&OrvexCallback::onExchange, &five);
    cards = test::findAll<DescriptionLayer>(running());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->getGarmentId(), "1002");
    EXPECT_FALSE(shownBox(5000, 2005));
    cards[0]->removeFromParentAndCleanup(true);
    clearRecordedMessageBoxes();

    ExchangeResponse six;
    // With six entries the garment is granted and announced as before, but a single summary box
    // replaces its card. Five coin boxes and the summary make the six boxes expected below.
    six.list = {item("1", "", 5), item("1", "", 5), item("2", "3001", 0),
                item("1", "", 5), item("1", "", 5), item("1", "", 5)};
    deliver(&OrvexCallback::onExchange, &six);
    EXPECT_TRUE(dic()->hasClotheBuyed("3001"));
    // The watcher has been listening since the start of the test: two notices from the first
    // exchange, one from the second and one from this.
    EXPECT_EQ(watcher.count, 4);
    EXPECT_EQ(watcher.lastId, "3001");
    EXPECT_TRUE(test::findAll<DescriptionLayer>(running()).empty());
    EXPECT_EQ(boxCount(), 6u);
    EXPECT_TRUE(shownBox(5000, 2005));
    // The summary must come last, after the coin boxes.
    EXPECT_EQ(recordedMessageBoxes().back().text, StringManager::getInstance()->getString(5000));
}

TEST_F(OrvexCallbackTest, AnExchangeWritesEachFileOnce)
{
    // These garments have to be new to the player, so that the exchange surely has a change to
    // save in clothesbuyed.plist.
    ASSERT_FALSE(dic()->hasClotheBuyed("3001"));
    ASSERT_FALSE(dic()->hasClotheBuyed("2003"));
    // The first read of the money stores its starting value.
    dic()->getMoney();
    // Created after that first read, so the constructor's flush finishes the save of the starting
    // value before counting begins.
    WriteWatch watch(tempDir().path());
    ExchangeResponse exchange;
    exchange.list = {item("1", "", 5), item("2", "3001", 0), item("1", "", 7), item("2", "2003", 0),
                     item("2", "1001", 0)};
    deliver(&OrvexCallback::onExchange, &exchange);
    EXPECT_TRUE(dic()->hasClotheBuyed("3001"));
    EXPECT_TRUE(dic()->hasClotheBuyed("2003"));
    std::map<std::string, int> writes = watch.counts();
    // Two coin entries and three garments still end in one write per file, so the saving is done
    // once for the exchange and not per entry. A file that was not written reads as 0 from the map
    // and fails as well.
    EXPECT_EQ(writes["clothesbuyed.plist"], 1);
    EXPECT_EQ(writes["UserDefault.xml"], 1);
}

TEST_F(OrvexCallbackTest, AGarmentOutsideTheCatalogueIsNotGranted)
{
    NewClothesWatcher watcher;
    ExchangeResponse exchange;
    // The kind is a valid garment entry and just the id is unknown, so the catalogue check is what
    // has to stop the grant, the notice and the card.
    exchange.list = {item("2", "no-such-garment", 0)};
    deliver(&OrvexCallback::onExchange, &exchange);
    EXPECT_FALSE(dic()->hasClotheBuyed("no-such-garment"));
    EXPECT_EQ(watcher.count, 0);
    EXPECT_TRUE(test::findAll<DescriptionLayer>(running()).empty());
    EXPECT_TRUE(logs().contains("not in the catalogue"));
}

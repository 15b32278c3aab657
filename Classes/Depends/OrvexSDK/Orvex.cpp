/*
 * Forwards the game's service requests to a single OrvexImpl and manages that object's lifetime.
 * initialize creates it and finalize releases it; in between, each forwarder passes its arguments
 * on unchanged and returns the client's answer. The null check in front of each call turns a
 * request without a client into a plain false. getMailList does more: on false it also resets the
 * hub status kept by DicManager.
 */
#include "Depends/OrvexSDK/Orvex.h"

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/OrvexImpl.h"

Orvex* Orvex::getInstance()
{
    // Built on the first call and destroyed at program exit, where the destructor runs finalize.
    static Orvex instance;
    return &instance;
}

Orvex::~Orvex() { finalize(); }

bool Orvex::initialize(OrvexCallbackInterface* callback, bool debug)
{
    // True is returned here too, so it does not tell whether this call's receiver and debug flag
    // were taken.
    if (impl) return true;
    impl = new OrvexImpl();
    impl->setDebug(debug);
    impl->setCallback(callback);
    return true;
}

void Orvex::finalize()
{
    if (!impl) return;
    // The member is nulled before the release, so a call that comes in while the client goes down
    // finds no client, and a second finalize does nothing. A later initialize makes a new client.
    OrvexImpl* given = impl;
    impl = nullptr;
    given->release();
}

bool Orvex::login(const char* accountId, const char* game, const char* version, const char* userId,
                  const char* userua, const char* chanId, const char* mailDomain, const char* mobile)
{
    // The && stops at a null client, so the implementation is not reached through one; the
    // forwarders below rely on the same check.
    return impl && impl->login(accountId, game, version, userId, userua, chanId, mailDomain, mobile);
}

bool Orvex::reportStatus(const char* status) { return impl && impl->reportStatus(status); }

bool Orvex::setInfo(const char* nickname, const char* qq, const char* mobile)
{
    return impl && impl->setInfo(nickname, qq, mobile);
}

bool Orvex::getInfo() { return impl && impl->getInfo(); }

bool Orvex::collectRecord(const char* time, const char* platform, const char* value)
{
    return impl && impl->collectRecord(time, platform, value);
}

bool Orvex::getWeekLeaderboardBySum(const char* limit) { return impl && impl->getWeekLeaderboardBySum(limit); }

bool Orvex::getWeekLeaderboardByMax(const char* limit) { return impl && impl->getWeekLeaderboardByMax(limit); }

bool Orvex::getLeaderboardBySum() { return impl && impl->getLeaderboardBySum(); }

bool Orvex::getLeaderboardByMax() { return impl && impl->getLeaderboardByMax(); }

bool Orvex::changeGold(const char* gold, const char* type, const char* signKey)
{
    return impl && impl->changeGold(gold, type, signKey);
}

bool Orvex::pushMailUser2(const char* to_uid, const char* nickname)
{
    return impl && impl->pushMailUser2(to_uid, nickname);
}

bool Orvex::pushMailQuestion(const char* title, const char* content)
{
    return impl && impl->pushMailQuestion(title, content);
}

bool Orvex::getMail(const char* type, const char* mailid) { return impl && impl->getMail(type, mailid); }

bool Orvex::getMailList(const char* type)
{
    // True leaves the hub status as it is until a reply arrives.
    if (impl && impl->getMailList(type)) return true;
    // No reply will come to clear the hub's busy flag.
    DicManager::shareDicManager()->setMainLayerStatus(0);
    return false;
}

bool Orvex::addFriend(const char* to_uid) { return impl && impl->addFriend(to_uid); }

bool Orvex::getFriendList() { return impl && impl->getFriendList(); }

bool Orvex::getNotice() { return impl && impl->getNotice(); }

bool Orvex::getPush() { return impl && impl->getPush(); }

bool Orvex::getCurrency() { return impl && impl->getCurrency(); }

bool Orvex::acceptCurrency(const char* gold, const char* gold2, const char* gold3, const char* gold4,
                           const char* gold5, const char* gold6, const char* gold7, const char* gold8)
{
    // Eight texts of the same type: a swapped pair would compile unnoticed, so keep the order of
    // the declaration.
    return impl && impl->acceptCurrency(gold, gold2, gold3, gold4, gold5, gold6, gold7, gold8);
}

bool Orvex::getGift(const char* type) { return impl && impl->getGift(type); }

bool Orvex::jifenService(const char* downgame, const char* gold) { return impl && impl->jifenService(downgame, gold); }

bool Orvex::activeJifenService() { return impl && impl->activeJifenService(); }

bool Orvex::cpJifenService(const char* downgame, const char* gold)
{
    return impl && impl->cpJifenService(downgame, gold);
}

bool Orvex::getRecommend() { return impl && impl->getRecommend(); }

bool Orvex::getDefinedItem(const char* id) { return impl && impl->getDefinedItem(id); }

bool Orvex::exchange(const char* code) { return impl && impl->exchange(code); }

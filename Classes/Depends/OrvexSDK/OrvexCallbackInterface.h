// OrvexCallbackInterface receives the game service's replies: one operation
// per request operation of OrvexImpl, each handed the reply record of that
// operation (see OrvexResponse.h) as a pointer to the base; check `status`
// before reading any field. Calls come on the GL thread. onChangeGold gets a
// bare OrvexResponse; onGetRecommend is never called.
#pragma once

class OrvexResponse;

class OrvexCallbackInterface {
public:
    virtual void onLogin(OrvexResponse* response) = 0;
    virtual void onReportStatus(OrvexResponse* response) = 0;
    virtual void onSetInfo(OrvexResponse* response) = 0;
    virtual void onGetInfo(OrvexResponse* response) = 0;
    virtual void onCollectRecord(OrvexResponse* response) = 0;
    virtual void onGetWeekLeaderboardBySum(OrvexResponse* response) = 0;
    virtual void onGetWeekLeaderboardByMax(OrvexResponse* response) = 0;
    virtual void onGetLeaderboardBySum(OrvexResponse* response) = 0;
    virtual void onGetLeaderboardByMax(OrvexResponse* response) = 0;
    virtual void onChangeGold(OrvexResponse* response) = 0;
    virtual void onPushMailUser2(OrvexResponse* response) = 0;
    virtual void onPushMailQuestion(OrvexResponse* response) = 0;
    virtual void onGetMail(OrvexResponse* response) = 0;
    virtual void onGetMailList(OrvexResponse* response) = 0;
    virtual void onAddFriend(OrvexResponse* response) = 0;
    virtual void onGetFriendList(OrvexResponse* response) = 0;
    virtual void onGetNotice(OrvexResponse* response) = 0;
    virtual void onGetPush(OrvexResponse* response) = 0;
    virtual void onGetCurrency(OrvexResponse* response) = 0;
    virtual void onAcceptCurrency(OrvexResponse* response) = 0;
    virtual void onGetGift(OrvexResponse* response) = 0;
    virtual void onJifenService(OrvexResponse* response) = 0;
    virtual void onActiveJifenService(OrvexResponse* response) = 0;
    virtual void onCPJifenService(OrvexResponse* response) = 0;
    virtual void onGetRecommend(OrvexResponse* response) = 0;
    virtual void onGetDefinedItem(OrvexResponse* response) = 0;
    virtual void onExchange(OrvexResponse* response) = 0;

protected:
    // The receiver is never deleted through this interface.
    ~OrvexCallbackInterface() = default;
};

// A receiver operation, as the reply readers pick one.
using OrvexCallbackOperation = void (OrvexCallbackInterface::*)(OrvexResponse*);

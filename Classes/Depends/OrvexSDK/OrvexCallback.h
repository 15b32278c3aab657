// OrvexCallback is the game's receiver of the game service's replies, a
// process-wide singleton handed to Orvex::initialize. Each operation tells
// the player about a failure (the service notice for a transfer that did
// not finish, a titled box for a refusal) or applies the reply: it fills
// the game state after a login, opens the mail list, the mail reader, the
// nickname panel or the hub, and pays the coins and garments of a redeemed
// code. It keeps nothing of a record after an operation returns.
#pragma once

#include "Depends/OrvexSDK/OrvexCallbackInterface.h"

class ExchangeResponse;
class LoginResponse;

class OrvexCallback : public OrvexCallbackInterface {
public:
    static OrvexCallback* getInstance();

    void onLogin(OrvexResponse* response) override;
    void onReportStatus(OrvexResponse* response) override;
    void onSetInfo(OrvexResponse* response) override;
    void onGetInfo(OrvexResponse* response) override;
    void onCollectRecord(OrvexResponse* response) override {}
    void onGetWeekLeaderboardBySum(OrvexResponse* response) override {}
    void onGetWeekLeaderboardByMax(OrvexResponse* response) override {}
    void onGetLeaderboardBySum(OrvexResponse* response) override {}
    void onGetLeaderboardByMax(OrvexResponse* response) override {}
    void onChangeGold(OrvexResponse* response) override {}
    void onPushMailUser2(OrvexResponse* response) override;
    void onPushMailQuestion(OrvexResponse* response) override;
    void onGetMail(OrvexResponse* response) override;
    void onGetMailList(OrvexResponse* response) override;
    void onAddFriend(OrvexResponse* response) override {}
    void onGetFriendList(OrvexResponse* response) override {}
    void onGetNotice(OrvexResponse* response) override {}
    void onGetPush(OrvexResponse* response) override;
    void onGetCurrency(OrvexResponse* response) override;
    void onAcceptCurrency(OrvexResponse* response) override;
    void onGetGift(OrvexResponse* response) override {}
    void onJifenService(OrvexResponse* response) override {}
    void onActiveJifenService(OrvexResponse* response) override {}
    void onCPJifenService(OrvexResponse* response) override {}
    void onGetRecommend(OrvexResponse* response) override {}
    void onGetDefinedItem(OrvexResponse* response) override;
    void onExchange(OrvexResponse* response) override;

    virtual ~OrvexCallback() = default;

private:
    OrvexCallback() = default;

    // Tells the player about a failed or refused reply; true only for a
    // successful one. The operation's name goes into the failure log line;
    // a refusal shows the box (message, title) of string ids.
    static bool succeeded(const OrvexResponse* response, const char* operation, int titleId, int messageId = 2);
    static void applyLogin(const LoginResponse& login);
    static void grantExchange(const ExchangeResponse& exchange);
};

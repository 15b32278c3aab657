// Orvex is the game's one entry point to the maker's game service: a
// process-wide facade that owns the client implementation OrvexImpl once
// `initialize` has made it. Every request forwarder answers false while the
// client is not initialised (silently) or its session is closed (with the
// operation's log line), and true once the request is posted; replies come
// later through the receiver given to `initialize`.
#pragma once

class OrvexCallbackInterface;
class OrvexImpl;

class Orvex {
public:
    static Orvex* getInstance();

    // Makes the client with the receiver and the detail flag; once it
    // exists, later calls change nothing. Always true.
    bool initialize(OrvexCallbackInterface* callback, bool debug);
    // Gives the client up (requests in flight keep it until answered).
    // Safe to call twice or before initialize.
    void finalize();
    bool isInitialized() const { return impl != nullptr; }
    // The client, null until initialize.
    OrvexImpl* getImpl() const { return impl; }

    // Forwarders of OrvexImpl's request operations.
    bool login(const char* accountId, const char* game, const char* version, const char* userId,
               const char* userua, const char* chanId, const char* mailDomain, const char* mobile);
    bool reportStatus(const char* status);
    bool setInfo(const char* nickname, const char* qq, const char* mobile);
    bool getInfo();
    bool collectRecord(const char* time, const char* platform, const char* value);
    bool getWeekLeaderboardBySum(const char* limit);
    bool getWeekLeaderboardByMax(const char* limit);
    bool getLeaderboardBySum();
    bool getLeaderboardByMax();
    bool changeGold(const char* gold, const char* type, const char* signKey);
    bool pushMailUser2(const char* to_uid, const char* nickname);
    bool pushMailQuestion(const char* title, const char* content);
    bool getMail(const char* type, const char* mailid);
    // Also clears the hub busy flag when it answers false, since no reply
    // will come to clear it.
    bool getMailList(const char* type);
    bool addFriend(const char* to_uid);
    bool getFriendList();
    bool getNotice();
    bool getPush();
    bool getCurrency();
    bool acceptCurrency(const char* gold, const char* gold2, const char* gold3, const char* gold4, const char* gold5,
                        const char* gold6, const char* gold7, const char* gold8);
    bool getGift(const char* type);
    bool jifenService(const char* downgame, const char* gold);
    bool activeJifenService();
    bool cpJifenService(const char* downgame, const char* gold);
    bool getRecommend();
    bool getDefinedItem(const char* id);
    bool exchange(const char* code);

    Orvex(const Orvex&) = delete;
    Orvex& operator=(const Orvex&) = delete;
    virtual ~Orvex();

private:
    Orvex() = default;

    OrvexImpl* impl = nullptr;
};

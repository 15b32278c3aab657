// OrvexImpl is the game service client behind the Orvex facade. It keeps
// the server settings, the player's session and the reply receiver; each
// request operation checks the session, builds its POST (a form body, or a
// single-quoted pseudo-JSON body for the two mail-style operations) and
// hands it to the engine's HTTP client tagged with the operation's name.
// When the client hands the exchange back on the GL thread,
// onHttpRequestCompleted dispatches by tag to the operation's reply reader,
// which parses the XML reply into a record and calls the receiver.
//
// A request in flight retains this object, so it outlives the facade's
// finalize until every reply has been handed over. The engine's HTTP client
// is shared and outlives it, so a client made again keeps sending.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Depends/OrvexSDK/OrvexCallbackInterface.h"
#include "Depends/OrvexSDK/ServerSetting.h"
#include "Depends/OrvexSDK/UserSession.h"
#include "engine/base/Ref.h"

class TiXmlElement;
class TiXmlDocument;

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class OrvexImpl : public engine::Ref {
public:
    // Every text empty, no receiver.
    OrvexImpl() = default;
    ~OrvexImpl() override;

    // Settings: reads "ServerHost", "ServerPort" and "ServerDomain" from the
    // game configuration (default "") and sets the detail flag "1" or "0".
    void setDebug(bool debug);
    // The reply receiver; not owned. Null drops replies with a log line.
    void setCallback(OrvexCallbackInterface* callback) { callback_ = callback; }

    // What the client holds.
    const ServerSetting& getSetting() const { return setting_; }
    const UserSession& getSession() const { return session_; }
    // The service's user id; empty while the session is closed.
    const std::string& getUid() const { return uid_; }
    OrvexCallbackInterface* getCallback() const { return callback_; }

    // Request operations. Each answers false, with the log line
    // "<operation> failed: Please login first!", while the session is
    // closed (login excepted), and true once the request is posted.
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
    // "sign" is the MD5 of passport, game, chanId, uid, gold and signKey
    // joined; the key itself is neither kept nor sent.
    bool changeGold(const char* gold, const char* type, const char* signKey);
    bool pushMailUser2(const char* to_uid, const char* nickname);
    bool pushMailQuestion(const char* title, const char* content);
    bool getMail(const char* type, const char* mailid);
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

    // The address of an operation's path: "http://", host, ":", port, "/",
    // domain and the path, each inserted as it is.
    std::string url(const char* path) const;

    // Posting: hands a POST with the `length` body bytes to the engine's
    // HTTP client, replying to onHttpRequestCompleted. postMailRequest adds
    // the JSON content-type header. Both always answer true.
    bool postRequest(const char* tag, const char* url, const char* body, unsigned int length);
    bool postMailRequest(const char* tag, const char* url, const char* body, unsigned int length);

    // The engine client's reply entry, on the GL thread.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // Reply readers, one per operation: (transfer succeeded, body, length).
    void onXMLLoginResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLReportStatusResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLSetInfoResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetInfoResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLCollectRecordResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetWeekLeaderboardBySumResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetWeekLeaderboardByMaxResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetLeaderboardBySumResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetLeaderboardByMaxResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLChangeGoldResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLPushMailUser2Response(bool succeeded, const char* body, unsigned int length);
    void onXMLPushMailQuestionResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetMailResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetMailListResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLAddFriendResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetFriendListResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetNoticeResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetPushResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetCurrencyResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLAcceptCurrencyResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetGiftResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLJifenServiceResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLActiveJifenServiceceResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLCPJifenServiceResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetRecommendResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLGetDefinedItemResponse(bool succeeded, const char* body, unsigned int length);
    void onXMLExchangeResponse(bool succeeded, const char* body, unsigned int length);

    // Reply helpers: the text of the root's child element `name` ("" when
    // missing; a missing root also logs an assertion), and a text cut at
    // every `delimiter` (n delimiters give n + 1 pieces, empty ones kept).
    static std::string getText(TiXmlElement* root, const char* name);
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);

private:
    using Field = std::pair<const char*, std::string>;
    using Reader = void (OrvexImpl::*)(bool, const char*, unsigned int);

    // Request building: the session check, the field
    // groups several operations share, and the two body forms. postForm and
    // postQuoted post only while the session is open, logging the tag as the
    // operation otherwise; sendForm posts a form unchecked (login's).
    // `detail` adds the detail flag and the XML reply type to a form.
    bool isLoggedIn(const char* operation) const;
    std::vector<Field> accountFields(std::vector<Field> rest) const;
    std::vector<Field> mailFields(std::vector<Field> rest) const;
    std::vector<Field> jifenFields(const char* downgame, const char* gold) const;
    bool postForm(const char* tag, const char* path, const std::vector<Field>& fields, bool detail = true);
    bool sendForm(const char* tag, const char* path, const std::vector<Field>& fields, bool detail = true);
    bool postQuoted(const char* tag, const char* path, const std::vector<Field>& fields);
    bool post(const char* tag, const char* url, const char* body, unsigned int length,
              std::vector<std::string> headers);

    // Reply reading: the reader of a tag, the status of a reply (parsing it
    // into `document` and `root`), the three reader shapes, and the call of
    // the receiver.
    static Reader readerFor(const std::string& tag);
    static int replyStatus(bool succeeded, const char* body, TiXmlDocument& document, TiXmlElement*& root);
    template <class Record, class Fill>
    void readRecord(bool succeeded, const char* body, OrvexCallbackOperation operation, Fill fill);
    template <class Record>
    void readStatus(bool succeeded, const char* body, OrvexCallbackOperation operation);
    template <class Record, class Element>
    void readList(bool succeeded, const char* body, OrvexCallbackOperation operation, size_t pieces,
                  Element (*make)(const std::vector<std::string>&), size_t maxEntries = SIZE_MAX);
    template <class Record>
    static void refuseList(Record& record, size_t maxEntries);
    void deliver(OrvexCallbackOperation operation, OrvexResponse* response) const;

    // The client's state.
    ServerSetting setting_;
    UserSession session_;
    std::string uid_;
    OrvexCallbackInterface* callback_ = nullptr;
};

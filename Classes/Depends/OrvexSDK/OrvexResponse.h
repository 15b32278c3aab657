// The reply records of the game service. Every reply reader of OrvexImpl
// fills one and hands it to the OrvexCallbackInterface operation of its
// request, as a pointer to the base OrvexResponse; the receiver casts it to
// the record of that operation. A record lives only while the receiver
// runs: copy what you keep. List records own their elements; a receiver
// that keeps an element takes its pointer out of `list` before returning.
#pragma once

#include <string>
#include <vector>

#include "Depends/OrvexSDK/OrvexListElements.h"

// The outcome of a request, carried by every record.
enum OrvexStatus {
    kOrvexSuccess = 0,          // the service answered "hret" "0"
    kOrvexTransportFailure = 1, // the transfer did not finish, or HTTP status was not 200
    kOrvexRefused = 2,          // "hret" other than "0" or missing, or no XML document
};

class OrvexResponse {
public:
    OrvexResponse() = default;
    OrvexResponse(const OrvexResponse&) = delete;
    OrvexResponse& operator=(const OrvexResponse&) = delete;
    virtual ~OrvexResponse() = default;

    int status = kOrvexSuccess;
};

// A record whose data is a list of heap-allocated elements in document
// order; the elements still in the list are deleted with the record.
template <class Element>
class OrvexListResponse : public OrvexResponse {
public:
    ~OrvexListResponse() override
    {
        for (Element* element : list) delete element;
    }

    std::vector<Element*> list;
};

// Eight counters, as the currency, gift and mail replies carry them.
struct OrvexGolds {
    int gold = 0;
    int gold2 = 0;
    int gold3 = 0;
    int gold4 = 0;
    int gold5 = 0;
    int gold6 = 0;
    int gold7 = 0;
    int gold8 = 0;
};

class LoginResponse : public OrvexResponse {
public:
    int uid = 0;
    std::string passport;
    std::string md5;
    std::string date;
};

class GetInfoResponse : public OrvexResponse {
public:
    std::string nickname;
    std::string qq;
    std::string mobile;
};

class GetMailResponse : public OrvexResponse, public OrvexGolds {
public:
    std::string title;
    std::string content;
};

class GetCurrencyResponse : public OrvexResponse, public OrvexGolds {};
class GetGiftResponse : public OrvexResponse, public OrvexGolds {};

class CPJifenServiceResponse : public OrvexResponse {
public:
    int gold = 0;
    int jifen = 0;
};

// Replies that carry nothing but their status.
class ReportStatusResponse : public OrvexResponse {};
class SetInfoResponse : public OrvexResponse {};
class CollectRecordResponse : public OrvexResponse {};
class PushMailUser2Response : public OrvexResponse {};
class PushMailQuestionResponse : public OrvexResponse {};
class AddFriendResponse : public OrvexResponse {};
class AcceptCurrencyResponse : public OrvexResponse {};
class JifenServiceResponse : public OrvexResponse {};
class ActiveJifenServiceResponse : public OrvexResponse {};

// List replies.
class GetWeekLeaderboardBySumResponse : public OrvexListResponse<LeaderboardElement> {};
class GetWeekLeaderboardByMaxResponse : public OrvexListResponse<LeaderboardElement> {};
class GetLeaderboardBySumResponse : public OrvexListResponse<LeaderboardElement> {};
class GetLeaderboardByMaxResponse : public OrvexListResponse<LeaderboardElement> {};
class GetMailListResponse : public OrvexListResponse<MailInfo> {};
class GetFriendListResponse : public OrvexListResponse<FriendInfo> {};
class GetNoticeResponse : public OrvexListResponse<NoticeInfo> {};
class GetPushResponse : public OrvexListResponse<PushInfo> {};
class GetDefinedItemResponse : public OrvexListResponse<ItemInfo> {};
class ExchangeResponse : public OrvexListResponse<ItemInfo> {};

#include <functional>
#include <string>
#include <vector>

#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "tests/game/service/ServiceFixture.h"

using namespace service_test;

namespace {

Orvex* orvex() { return Orvex::getInstance(); }

// Used by the two operations that send a quoted object. Its strings are in single quotes, and the
// expected bodies below keep that form.
const char* const kJson = "application/json; charset=utf-8";
const char* const kForm = "application/x-www-form-urlencoded";

// The session of openSession: passport "acc@mail.com", game "game",
// chanId "chan", accountId "acc", uid "77".
struct RequestCase {
    // Only labels a failure in the test trace; it is not compared with anything.
    const char* name;
    // Deferred as a function so that the request is sent when the test reaches the row, one at a
    // time. The result tells whether the client accepted the call, not whether a reply came.
    std::function<bool()> call;
    // Path together with any query string, as it stands in the request line.
    std::string target;
    std::string body;
    std::string contentType;
};

// One row per operation. A new operation needs a row here to have its path and body covered by the
// loop below.
const std::vector<RequestCase>& requestCases()
{
    // The passport is the one the client sent at login, with '@' form-encoded as %40. It is not
    // the "p" that the login reply of openSession() returns.
    static const std::string account = "passport=acc%40mail.com&game=game&chanId=chan&uid=77";
    // Holds the same fields as account but with game first. The two cannot be merged, because
    // bodies are compared character by character.
    static const std::string mailAccount = "game=game&passport=acc%40mail.com&chanId=chan&uid=77";
    // detail is 1 because initialize() is called without an argument there. Form operations append
    // this to the body; the two quoted-object operations carry both fields in the query instead,
    // in the opposite order, and getDefinedItem and exchange send neither.
    static const std::string detail = "&detail=1&o_type=xml";
    static const std::vector<RequestCase> all = {
        {"reportStatus", [] { return orvex()->reportStatus("3"); }, "/orvex/equStatus", "uid=77&status=3" + detail,
         kForm},
        {"setInfo", [] { return orvex()->setInfo("nick", "123", "456"); }, "/orvex/setinfo",
         "uid=77&nickname=nick&qq=123&mobile=456" + detail, kForm},
        {"getInfo", [] { return orvex()->getInfo(); }, "/orvex/getinfo", "uid=77" + detail, kForm},
        {"collectRecord", [] { return orvex()->collectRecord("t1", "p1", "v1"); }, "/orvex/collectRecord",
         account + "&time=t1&platform=p1&value=v1" + detail, kForm},
        {"getWeekLeaderboardBySum", [] { return orvex()->getWeekLeaderboardBySum("10"); }, "/orvex/rankBySumService",
         account + "&limit=10" + detail, kForm},
        {"getWeekLeaderboardByMax", [] { return orvex()->getWeekLeaderboardByMax("20"); }, "/orvex/rankByMaxService",
         account + "&limit=20" + detail, kForm},
        {"getLeaderboardBySum", [] { return orvex()->getLeaderboardBySum(); }, "/orvex/rankAllBySumService",
         account + detail, kForm},
        {"getLeaderboardByMax", [] { return orvex()->getLeaderboardByMax(); }, "/orvex/rankAllByMaxService",
         account + detail, kForm},
        {"changeGold", [] { return orvex()->changeGold("100", "2", "key"); }, "/orvex/changeGold",
         account + "&gold=100&type=2&sign=943e0ab66195fce878bf71a99de8f400" + detail, kForm},
        {"pushMailUser2", [] { return orvex()->pushMailUser2("88", "nick"); }, "/orvex/pushMailUser2",
         "game=game&passport=acc%40mail.com&chanId=chan&from_uid=77&to_uid=88&nickname=nick" + detail, kForm},
        {"getMail", [] { return orvex()->getMail("system", "42"); }, "/orvex/pushMailObject",
         mailAccount + "&type=system&mailid=42" + detail, kForm},
        {"getMailList", [] { return orvex()->getMailList("system"); }, "/orvex/pushMailList",
         mailAccount + "&type=system" + detail, kForm},
        {"addFriend", [] { return orvex()->addFriend("88"); }, "/orvex/addFriend", "from_uid=77&to_uid=88" + detail,
         kForm},
        {"getFriendList", [] { return orvex()->getFriendList(); }, "/orvex/pushFriendList", "uid=77" + detail, kForm},
        {"getNotice", [] { return orvex()->getNotice(); }, "/orvex/pushNotice", "game=game&chanId=chan" + detail,
         kForm},
        {"getPush", [] { return orvex()->getPush(); }, "/orvex/push", "game=game&chanId=chan" + detail, kForm},
        {"getCurrency", [] { return orvex()->getCurrency(); }, "/orvex/pushCurrency", mailAccount + detail, kForm},
        {"getGift", [] { return orvex()->getGift("5"); }, "/orvex/pushGift", "game=game&chanId=chan&type=5" + detail,
         kForm},
        {"jifenService", [] { return orvex()->jifenService("dg", "9"); }, "/orvex/jifenService",
         "fromgame=game&idfa=acc&chanId=chan&uid=77&downgame=dg&gold=9" + detail, kForm},
        {"activeJifenService", [] { return orvex()->activeJifenService(); }, "/orvex/activeJifenService",
         "game=game&idfa=acc" + detail, kForm},
        {"cpJifenService", [] { return orvex()->cpJifenService("dg", "9"); }, "/orvex/cpJifenService",
         "fromgame=game&idfa=acc&chanId=chan&uid=77&downgame=dg&gold=9" + detail, kForm},
        {"getRecommend", [] { return orvex()->getRecommend(); }, "/orvex/tuijianService", "game=game" + detail, kForm},
        {"getDefinedItem", [] { return orvex()->getDefinedItem("3"); }, "/orvex/pushDefinedItemService",
         "game=game&chanId=chan&id=3", kForm},
        {"exchange", [] { return orvex()->exchange("CODE1"); }, "/orvex/acceptInviteCodeService",
         "game=game&chanId=chan&passport=acc%40mail.com&uid=77&code=CODE1", kForm},
        {"pushMailQuestion", [] { return orvex()->pushMailQuestion("Help", "Lost"); },
         "/orvex/pushMailQuestion?o_type=xml&detail=1",
         "{'game':'game','chanId':'chan','active':'0','passport':'acc@mail.com','from_uid':'77','to_uid':'0',"
         "'title':'Help','content':'Lost'}",
         kJson},
        {"acceptCurrency", [] { return orvex()->acceptCurrency("1", "2", "3", "4", "5", "6", "7", "8"); },
         "/orvex/acceptCurrency?o_type=xml&detail=1",
         "{'game':'game','chanId':'chan','passport':'acc@mail.com','uid':'77','gold':'1','gold2':'2','gold3':'3',"
         "'gold4':'4','gold5':'5','gold6':'6','gold7':'7','gold8':'8'}",
         kJson},
    };
    return all;
}

}  // namespace

TEST_F(ServiceTest, LoginPostsThePassportAndTheSessionFields)
{
    initialize();
    openSession();
    // A copy taken under the peer's lock, so it does not change while it is being checked.
    std::vector<ServicePeer::Seen> seen = peer.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/orvex/login");
    EXPECT_EQ(seen[0].body,
              "user=acc%40mail.com&game=game&chanId=chan&userId=user&mobile=555&userua=ua&version=v1&phoneType=0"
              "&detail=1&o_type=xml");
}

// Runs every row in the same session, so no operation may disturb the session fields used by the
// rows after it.
TEST_F(ServiceTest, EveryOperationPostsItsPathAndBodyWithinASession)
{
    initialize();
    openSession();
    for (const RequestCase& c : requestCases()) {
        SCOPED_TRACE(c.name);
        // Taken before the call so that the wait is for one more request, whatever the login and
        // earlier rows have already sent.
        size_t before = peer.received().size();
        ASSERT_TRUE(c.call());
        ASSERT_TRUE(pumpUntilReceived(before + 1));
        // The last request seen belongs to this row, because the next call is not made until this
        // one has reached the peer.
        ServicePeer::Seen seen = peer.received().back();
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.target, c.target);
        EXPECT_EQ(seen.body, c.body);
        EXPECT_EQ(seen.contentType, c.contentType);
    }
}

// The same operation is sent twice without waiting in between, and both replies must be matched to
// it. The peer has no reply set for this path and answers with its default success.
TEST_F(ServiceTest, RepliesComeBackTaggedWithTheOperationName)
{
    initialize();
    openSession();
    EXPECT_TRUE(orvex()->getInfo());
    EXPECT_TRUE(orvex()->getInfo());
    // One login reply plus two getInfo replies.
    ASSERT_TRUE(pumpUntilCalls(3));
    EXPECT_EQ(receiver.calls[1].operation, "onGetInfo");
    EXPECT_EQ(receiver.calls[2].operation, "onGetInfo");
    EXPECT_TRUE(logs().contains("getInfo completed"));
}

TEST_F(ServiceTest, DetailFlagClearSendsZero)
{
    // false is the only difference from the other tests; it turns detail=1 into detail=0 and
    // leaves the rest of the body alone.
    initialize(false);
    openSession();
    ASSERT_TRUE(orvex()->getInfo());
    // The login is the first request, getInfo the second.
    ASSERT_TRUE(pumpUntilReceived(2));
    EXPECT_EQ(peer.received().back().body, "uid=77&detail=0&o_type=xml");
}

TEST_F(ServiceTest, FormValuesArriveUnchangedAfterTheServerDecodesThem)
{
    initialize();
    openSession();
    const std::string nickname = "AZaz09-._~ a b&c=d";
    const std::string qq = "x+y%z/?#";
    const std::string mobile = "\xc3\xa9\xe4\xb8\xad";
    ASSERT_TRUE(orvex()->setInfo(nickname.c_str(), qq.c_str(), mobile.c_str()));
    ASSERT_TRUE(pumpUntilReceived(2));
    ServicePeer::Seen seen = peer.received().back();
    EXPECT_EQ(seen.params.count("nickname"), 1u);
    EXPECT_EQ(seen.params.find("nickname")->second, nickname);
    EXPECT_EQ(seen.params.find("qq")->second, qq);
    EXPECT_EQ(seen.params.find("mobile")->second, mobile);
    EXPECT_EQ(seen.params.find("uid")->second, "77");
    // Letters, digits and "-._~" go as they are; everything else as %XX.
    EXPECT_NE(seen.body.find("nickname=AZaz09-._~%20a%20b%26c%3Dd&"), std::string::npos) << seen.body;
}

TEST_F(ServiceTest, QuotedBodiesEscapeQuotesAndBackslashes)
{
    initialize();
    openSession();
    // The second argument is three characters long: a, one backslash, b.
    ASSERT_TRUE(orvex()->pushMailQuestion("it's", "a\\b"));
    ASSERT_TRUE(pumpUntilReceived(2));
    const std::string body = peer.received().back().body;
    // On the wire the quote becomes \' and the single backslash becomes two. The closing brace in
    // the pattern shows that the content ends there.
    EXPECT_NE(body.find("'title':'it\\'s','content':'a\\\\b'}"), std::string::npos) << body;
}

// The first two rows differ only in type and share a sign; the third changes only the key and gets
// another one. The gold is 100 throughout.
TEST_F(ServiceTest, ChangeGoldSignsTheGoldAndKeyButNotTheType)
{
    initialize();
    openSession();
    struct Case {
        const char* type;
        const char* key;
        const char* sign;
    };
    const Case cases[] = {
        {"2", "key", "943e0ab66195fce878bf71a99de8f400"},
        {"9", "key", "943e0ab66195fce878bf71a99de8f400"},
        {"2", "other", "5f7b8130f9590ea6d29689109821087d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.key);
        size_t before = peer.received().size();
        ASSERT_TRUE(orvex()->changeGold("100", c.type, c.key));
        ASSERT_TRUE(pumpUntilReceived(before + 1));
        ServicePeer::Seen seen = peer.received().back();
        EXPECT_EQ(seen.params.find("sign")->second, c.sign);
        EXPECT_EQ(seen.params.find("type")->second, c.type);
        // The key itself must never be sent, only the sign made with it. The search covers the
        // whole body, so a key for a new row must not happen to be part of a field name or value,
        // as "gold" would be.
        EXPECT_EQ(seen.body.find(c.key), std::string::npos);
    }
}

TEST_F(ServiceTest, EmptyServerSettingsStillPostAndFailAsTransport)
{
    configure("", "", "");
    initialize();
    EXPECT_EQ(orvex()->getImpl()->url("/login"), "http://://login");
    EXPECT_TRUE(orvex()->login("acc", "game", "v1", "user", "ua", "chan", "mail", "555"));
    ASSERT_TRUE(pumpUntilCalls(1));
    EXPECT_EQ(receiver.calls[0].operation, "onLogin");
    EXPECT_EQ(receiver.calls[0].status, kOrvexTransportFailure);
    EXPECT_TRUE(logs().contains("response failed"));
    EXPECT_TRUE(peer.received().empty());
}

/*
 * Tests how OrvexImpl turns reply bodies into calls on the receiver. Most tests pass an XML body
 * straight to a reader method through read() and compare the status, texts, numbers and list
 * elements that the recording receiver kept. Others hand over an engine response with a tag, or go
 * through the fixture's HTTP peer. The expected statuses are success, refusal and transport
 * failure. The client has to be initialized first, because impl() returns the one the singleton
 * holds, and tests that loop over cases clear the recorded calls before each reply.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "Depends/OrvexSDK/ParsedReply.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "tests/game/service/ServiceFixture.h"

using namespace service_test;

namespace {

OrvexImpl* impl() { return Orvex::getInstance()->getImpl(); }

using Reader = void (OrvexImpl::*)(bool, const char*, unsigned int);

// The reader runs on the calling thread and the receiver is called before this returns, so tests
// can check the result without running frames.
void read(Reader reader, bool succeeded, const std::string& body)
{
    OrvexImpl* client = impl();
    (client->*reader)(succeeded, body.c_str(), static_cast<unsigned int>(body.size()));
}

// Wraps entries in a successful list reply.
std::string listReply(const std::vector<std::string>& entries, const std::string& hret = "0")
{
    // Entries go in as they stand, neither checked nor escaped, so a test can slip in elements
    // other than "list". An hret other than "0" gives a refused reply that still holds its
    // entries.
    std::string body = "<r><hret>" + hret + "</hret>";
    for (const std::string& entry : entries) body += entry;
    return body + "</r>";
}

// The pieces of an entry are separated by "@" inside the text: entry("12@Bea") is one element with
// two pieces.
std::string entry(const std::string& text) { return "<list>" + text + "</list>"; }

}  // namespace

TEST_F(ServiceTest, ReplyStatusFollowsTheTransferAndHret)
{
    initialize();
    struct Case {
        const char* name;
        bool succeeded;
        std::string body;
        int status;
    };
    // Success needs a transfer that worked and an hret whose text is exactly "0". It is compared
    // as text, not as a number: "00", "+0" and "0 " are refused. Line breaks and indents between
    // elements do no harm.
    const Case cases[] = {
        {"good", true, "<r><hret>0</hret><nickname>Ann</nickname></r>", kOrvexSuccess},
        {"refused", true, "<r><hret>1</hret><nickname>Ann</nickname></r>", kOrvexRefused},
        {"leading zero", true, "<r><hret>00</hret></r>", kOrvexRefused},
        {"sign", true, "<r><hret>+0</hret></r>", kOrvexRefused},
        {"leading space", true, "<r><hret> 0</hret><nickname>Ann</nickname></r>", kOrvexRefused},
        {"trailing space", true, "<r><hret>0 </hret><nickname>Ann</nickname></r>", kOrvexRefused},
        {"indented document", true, "<r>\n  <hret>0</hret>\n  <nickname>Ann</nickname>\n</r>\n", kOrvexSuccess},
        {"missing hret", true, "<r><nickname>Ann</nickname></r>", kOrvexRefused},
        {"hret not an element text", true, "<r><hret><b>0</b></hret></r>", kOrvexRefused},
        {"malformed XML", true, "<r><hret>0</hret><nickname>Ann", kOrvexRefused},
        {"not XML", true, "Service Unavailable", kOrvexRefused},
        {"empty body", true, "", kOrvexRefused},
        {"transport failure", false, "<r><hret>0</hret><nickname>Ann</nickname></r>", kOrvexTransportFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the calls of earlier cases would add up and the check for exactly one would
        // fail from the second case on.
        receiver.calls.clear();
        read(&OrvexImpl::onXMLGetInfoResponse, c.succeeded, c.body);
        ASSERT_EQ(receiver.calls.size(), 1u);
        EXPECT_EQ(receiver.calls[0].operation, "onGetInfo");
        EXPECT_EQ(receiver.calls[0].status, c.status);
        // The receiver gets three texts whatever the status. In the refused case the body holds
        // "Ann", yet the text must arrive empty; in the good case the two fields missing from the
        // body arrive as empty strings.
        std::vector<std::string> expected = {c.status == kOrvexSuccess ? "Ann" : "", "", ""};
        EXPECT_EQ(receiver.calls[0].texts, expected);
    }
}

TEST_F(ServiceTest, AReplyNestedTooDeepIsRefusedUnread)
{
    initialize();
    // Well-formed levels under the root and its "hret": only the depth can
    // refuse them (the element limit is far off).
    auto nest = [](int levels) {
        // Each round wraps what is there in one more element, so nest(2) gives <a><a></a></a> and
        // the argument equals the depth.
        std::string nested;
        for (int i = 0; i < levels; ++i) nested = "<a>" + nested + "</a>";
        return nested;
    };
    const std::string nested = nest(600);
    std::string siblings;
    // These 600 elements close themselves and add no lasting depth. The ">" inside the attribute
    // value must not end the tag: the closing slash would then be missed, and 300 such tags would
    // look like 300 open levels, over the limit.
    for (int i = 0; i < 300; ++i) siblings += "<b/><b x='>'/>";
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // A counter that simply went down at each end tag would be at -100000 after these, and the 600
    // levels that follow would never bring it up to the limit.
    std::string strayEnds;
    for (int i = 0; i < 100000; ++i) strayEnds += "</a>";
    // If the end tag inside the quotes were counted, each level would cancel itself at once, and
    // 300 real levels would look flat.
    std::string quotedEnds;
    for (int i = 0; i < 300; ++i) quotedEnds = "<a x='</a>'>" + quotedEnds + "</a>";
    // The limit is 256 levels with the root counted: the root and nest(255) make 256 and pass, the
    // root and nest(256) make 257 and are refused. The "hret" stands beside the nested elements
    // and adds nothing to their depth. Markup inside a comment is not counted either.
    const Case cases[] = {
        {"deep elements", "<r><hret>0</hret>" + nested + "</r>", kOrvexRefused},
        {"stray end tags, then deep elements", strayEnds + "<r><hret>0</hret>" + nested + "</r>", kOrvexRefused},
        {"end tags inside attribute values", "<r><hret>0</hret>" + quotedEnds + "</r>", kOrvexRefused},
        {"256 levels in all", "<r><hret>0</hret>" + nest(255) + "</r>", kOrvexSuccess},
        {"257 levels in all", "<r><hret>0</hret>" + nest(256) + "</r>", kOrvexRefused},
        {"many self-closed siblings", "<r><hret>0</hret>" + siblings + "</r>", kOrvexSuccess},
        {"markup inside a comment", "<r><hret>0</hret><!--" + nested + "--></r>", kOrvexSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver.calls.clear();
        read(&OrvexImpl::onXMLGetInfoResponse, true, c.body);
        ASSERT_EQ(receiver.calls.size(), 1u);
        EXPECT_EQ(receiver.calls[0].status, c.status);
    }
    EXPECT_TRUE(logs().contains("OrvexImpl: the reply is refused unread: nested too deep."));
}

TEST_F(ServiceTest, ReplyTextsKeepTheirSpaces)
{
    initialize();
    // The title has a space at both ends and two in the middle, and the content has a line break.
    // Trimming or folding white space would change one of the two texts.
    read(&OrvexImpl::onXMLGetMailResponse, true,
         "<r><hret>0</hret><title> Hi  there </title><content>line 1\nline 2</content></r>");
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0].texts, (std::vector<std::string>{" Hi  there ", "line 1\nline 2"}));
}

TEST_F(ServiceTest, AReplyThatIsNoDocumentIsRefusedWithOneLogLine)
{
    initialize();
    read(&OrvexImpl::onXMLGetInfoResponse, true, "");
    read(&OrvexImpl::onXMLExchangeResponse, true, "Service Unavailable");
    // A caller handing no body at all gets the same refusal.
    impl()->onXMLGetInfoResponse(true, nullptr, 0);
    ASSERT_EQ(receiver.calls.size(), 3u);
    for (const Call& call : receiver.calls) EXPECT_EQ(call.status, kOrvexRefused);
    // Three replies and three lines show that each refusal is logged once, whether the body is
    // empty, plain text or a null pointer.
    EXPECT_EQ(logs().count("OrvexImpl: the reply is refused unread: not well-formed XML"), 3u);
    // A refused reply must not have its fields looked up, since a lookup without a root logs an
    // assertion, as the direct call below shows.
    EXPECT_FALSE(logs().contains("Assert failed"));
    // Read without a root, a field logs the assertion.
    EXPECT_EQ(OrvexImpl::getText(nullptr, "hret"), "");
    EXPECT_TRUE(logs().contains("Assert failed: OrvexImpl::getText: the reply has no root element."));
}

TEST_F(ServiceTest, MailListEntriesNeedExactlyThreePieces)
{
    initialize();
    // Of these seven elements three count. "two@pieces" has one piece too few, "a@b@c@d" one too
    // many, <list/> has no text to split into three, and <other> is not a list element. "user@7@"
    // does count, because the empty text after its last "@" is the third piece.
    read(&OrvexImpl::onXMLGetMailListResponse, true,
         listReply({entry("system@42@Hello"), entry("two@pieces"), "<other>x@y@z</other>", entry("a@b@c@d"),
                    "<list/>", entry("user@7@"), entry("notice@8@Last")}));
    ASSERT_EQ(receiver.calls.size(), 1u);
    const Call& call = receiver.calls[0];
    EXPECT_EQ(call.status, kOrvexSuccess);
    ASSERT_EQ(call.mails.size(), 3u);
    // The type stands first in the text and the id second, so "system@42@Hello" gives the id "42"
    // and the type "system".
    EXPECT_EQ(call.mails[0].id, "42");
    EXPECT_EQ(call.mails[0].type, "system");
    EXPECT_EQ(call.mails[0].title, "Hello");
    EXPECT_EQ(call.mails[1].id, "7");
    EXPECT_EQ(call.mails[1].title, "");
    EXPECT_EQ(call.mails[2].title, "Last");
}

TEST_F(ServiceTest, ListElementsTakeTheirPiecesInOrder)
{
    initialize();
    // The five readers are called in this order, and the receiver records them in it, so calls[0]
    // to calls[4] below belong to these lines from top to bottom.
    read(&OrvexImpl::onXMLGetDefinedItemResponse, true, listReply({entry("2@1055@x@y@0"), entry("1@coins@a@b@250")}));
    read(&OrvexImpl::onXMLGetWeekLeaderboardBySumResponse, true, listReply({entry("3@abc@1500")}));
    // A friend has two pieces. "1@2@3" has three and is dropped, which leaves one friend in the
    // list.
    read(&OrvexImpl::onXMLGetFriendListResponse, true, listReply({entry("12@Bea"), entry("1@2@3")}));
    read(&OrvexImpl::onXMLGetNoticeResponse, true, listReply({entry("head@body")}));
    read(&OrvexImpl::onXMLGetPushResponse, true, listReply({entry("p@q@r")}));
    ASSERT_EQ(receiver.calls.size(), 5u);

    ASSERT_EQ(receiver.calls[0].items.size(), 2u);
    const ItemInfo& garment = receiver.calls[0].items[0];
    EXPECT_EQ(garment.kind, "2");
    EXPECT_EQ(garment.name, "1055");
    EXPECT_EQ(garment.extra1, "x");
    EXPECT_EQ(garment.extra2, "y");
    // The first four pieces stay text, even when they look like numbers, as "1055" does; the fifth
    // is turned into an int.
    EXPECT_EQ(garment.amount, 0);
    EXPECT_EQ(receiver.calls[0].items[1].amount, 250);

    ASSERT_EQ(receiver.calls[1].operation, "onGetWeekLeaderboardBySum");
    ASSERT_EQ(receiver.calls[1].leaders.size(), 1u);
    // The text stands between the two numbers: "3@abc@1500" gives number1 3, text "abc" and
    // number2 1500.
    EXPECT_EQ(receiver.calls[1].leaders[0].number1, 3);
    EXPECT_EQ(receiver.calls[1].leaders[0].number2, 1500);
    EXPECT_EQ(receiver.calls[1].leaders[0].text, "abc");

    ASSERT_EQ(receiver.calls[2].friends.size(), 1u);
    EXPECT_EQ(receiver.calls[2].friends[0].number, 12);
    EXPECT_EQ(receiver.calls[2].friends[0].text, "Bea");

    ASSERT_EQ(receiver.calls[3].notices.size(), 1u);
    EXPECT_EQ(receiver.calls[3].notices[0].text1, "head");
    EXPECT_EQ(receiver.calls[3].notices[0].text2, "body");

    ASSERT_EQ(receiver.calls[4].pushes.size(), 1u);
    EXPECT_EQ(receiver.calls[4].pushes[0].value3, "r");
}

TEST_F(ServiceTest, RefusedOrFailedListRepliesCarryNoElements)
{
    initialize();
    // Both bodies hold a valid entry. The first reply is refused by its hret of 3; the second has
    // an hret of 0 but its transfer failed. In neither case may the entry reach the receiver.
    read(&OrvexImpl::onXMLGetMailListResponse, true, listReply({entry("system@42@Hello")}, "3"));
    read(&OrvexImpl::onXMLGetMailListResponse, false, listReply({entry("system@42@Hello")}));
    ASSERT_EQ(receiver.calls.size(), 2u);
    EXPECT_EQ(receiver.calls[0].status, kOrvexRefused);
    EXPECT_EQ(receiver.calls[1].status, kOrvexTransportFailure);
    EXPECT_TRUE(receiver.calls[0].mails.empty());
    EXPECT_TRUE(receiver.calls[1].mails.empty());
}

TEST_F(ServiceTest, ExchangeIsAnsweredOnlyByHretZero)
{
    initialize();
    std::string twenty, twentyOne;
    for (int i = 0; i < 20; ++i) twenty += entry("1@c@a@b@5");
    // Twenty entries are the most that an exchange reply may hold. With the twenty-first the whole
    // reply is refused and no item is delivered, rather than the list being cut to twenty.
    twentyOne = twenty + entry("2@1055@a@b@0");
    struct Case {
        const char* name;
        bool succeeded;
        std::string body;
        int status;
        size_t items;
    };
    // Entries without a valid hret are worth nothing: the HTML page holds a well-formed "list"
    // element, yet it is refused for want of an hret. A malformed entry is a smaller matter:
    // "short" has one piece instead of five and is skipped, while the reply succeeds with the one
    // item left.
    const Case cases[] = {
        {"refusing hret, no list", true, "<r><hret>1</hret></r>", kOrvexRefused, 0},
        {"refusing hret with items", true, "<r><hret>1</hret>" + entry("1@c@a@b@50") + "</r>", kOrvexRefused, 0},
        {"no hret", true, "<r>" + entry("1@c@a@b@50") + "</r>", kOrvexRefused, 0},
        {"an HTML page", true, "<html><body><list>1@c@a@b@50</list></body></html>", kOrvexRefused, 0},
        {"items", true, "<r><hret>0</hret>" + entry("1@c@a@b@50") + entry("short") + "</r>", kOrvexSuccess, 1},
        {"twenty items", true, "<r><hret>0</hret>" + twenty + "</r>", kOrvexSuccess, 20},
        {"twenty-one items", true, "<r><hret>0</hret>" + twentyOne + "</r>", kOrvexRefused, 0},
        {"empty body", true, "", kOrvexRefused, 0},
        {"transport failure", false, "<r/>", kOrvexTransportFailure, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver.calls.clear();
        read(&OrvexImpl::onXMLExchangeResponse, c.succeeded, c.body);
        ASSERT_EQ(receiver.calls.size(), 1u);
        EXPECT_EQ(receiver.calls[0].operation, "onExchange");
        EXPECT_EQ(receiver.calls[0].status, c.status);
        EXPECT_EQ(receiver.calls[0].items.size(), c.items);
    }
    EXPECT_TRUE(logs().contains("OrvexImpl: the reply holds more than 20 entries; refused, nothing of it is used."));
}

TEST_F(ServiceTest, NumericFieldsReadTheirLeadingDigits)
{
    initialize();
    read(&OrvexImpl::onXMLGetCurrencyResponse, true,
         "<r><hret>0</hret><gold>12abc</gold><gold2>-5</gold2><gold3>abc</gold3><gold5>99999999999</gold5>"
         "<gold6>+7</gold6><gold7></gold7><gold8>8</gold8></r>");
    read(&OrvexImpl::onXMLGetMailResponse, true, "<r><hret>0</hret><gold2>3</gold2><content>Hi</content></r>");
    read(&OrvexImpl::onXMLCPJifenServiceResponse, true, "<r><hret>0</hret><gold>4</gold><jifen>40</jifen></r>");
    ASSERT_EQ(receiver.calls.size(), 3u);
    // The numbers run from gold to gold8. "12abc" stops at the first letter and gives 12, while
    // "abc" has no leading digits and gives 0. The missing gold4 and the empty gold7 give 0 as
    // well. 99999999999 does not fit and is held at 2147483647, the largest 32-bit int. A sign is
    // accepted, so "-5" gives -5 and "+7" gives 7.
    EXPECT_EQ(receiver.calls[0].numbers, (std::vector<int>{12, -5, 0, 0, 2147483647, 7, 0, 8}));
    // A mail carries the same eight numbers. Only gold2 is in the body, so the 3 lands in the
    // second place and the others are 0; the missing title arrives as an empty text.
    EXPECT_EQ(receiver.calls[1].numbers, (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(receiver.calls[1].texts, (std::vector<std::string>{"", "Hi"}));
    EXPECT_EQ(receiver.calls[2].numbers, (std::vector<int>{4, 40}));
}

TEST_F(ServiceTest, OnlyASuccessfulLoginReplyOpensTheSession)
{
    initialize();
    // The two replies that fail both contain a uid. The first is refused by its hret of 2, the
    // second has an hret of 0 but a failed transfer; taking the uid over before checking the
    // status would open the session in either case.
    read(&OrvexImpl::onXMLLoginResponse, true, "<r><hret>2</hret><uid>5</uid></r>");
    EXPECT_EQ(impl()->getUid(), "");
    read(&OrvexImpl::onXMLLoginResponse, false, "<r><hret>0</hret><uid>5</uid></r>");
    EXPECT_EQ(impl()->getUid(), "");
    read(&OrvexImpl::onXMLLoginResponse, true,
         "<r><hret>0</hret><uid>905</uid><passport>pp</passport><md5>m</md5><date>d</date></r>");
    EXPECT_EQ(impl()->getUid(), "905");
    ASSERT_EQ(receiver.calls.size(), 3u);
    // The receiver gets the uid as a number, while the client keeps it as text.
    EXPECT_EQ(receiver.calls[2].numbers, std::vector<int>{905});
    EXPECT_EQ(receiver.calls[2].texts, (std::vector<std::string>{"pp", "m", "d"}));
    // With a closed session this call answers false, so true shows that the login reply has opened
    // it.
    EXPECT_TRUE(Orvex::getInstance()->getFriendList());
}

TEST_F(ServiceTest, RecommendAndUnknownTagsReachNoReceiver)
{
    initialize();
    // This reply is successful and well-formed, and still no receiver operation is called for it.
    read(&OrvexImpl::onXMLGetRecommendResponse, true, "<r><hret>0</hret><image>i</image><url>u</url></r>");
    auto* request = new engine::HttpRequest();
    // No reader belongs to this tag. The completion is logged with its response code, and then the
    // reply goes no further.
    request->setTag("somethingElse");
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    impl()->onHttpRequestCompleted(nullptr, response);
    // A missing response must be accepted without a call to the receiver.
    impl()->onHttpRequestCompleted(nullptr, nullptr);
    response->release();
    request->release();
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_TRUE(logs().contains("somethingElse completed"));
    EXPECT_TRUE(logs().contains("response code: 200"));
}

TEST_F(ServiceTest, EveryTagReachesItsReceiverOperation)
{
    initialize();
    // The operation name cannot simply be derived from the tag: "cpJifenService" arrives as
    // "onCPJifenService". "getRecommend" has no row because its reply reaches no receiver. A new
    // tag with a receiver operation needs a row here.
    const std::pair<const char*, const char*> routes[] = {
        {"login", "onLogin"},
        {"reportStatus", "onReportStatus"},
        {"setInfo", "onSetInfo"},
        {"getInfo", "onGetInfo"},
        {"collectRecord", "onCollectRecord"},
        {"getWeekLeaderboardBySum", "onGetWeekLeaderboardBySum"},
        {"getWeekLeaderboardByMax", "onGetWeekLeaderboardByMax"},
        {"getLeaderboardBySum", "onGetLeaderboardBySum"},
        {"getLeaderboardByMax", "onGetLeaderboardByMax"},
        {"changeGold", "onChangeGold"},
        {"pushMailUser2", "onPushMailUser2"},
        {"pushMailQuestion", "onPushMailQuestion"},
        {"getMail", "onGetMail"},
        {"getMailList", "onGetMailList"},
        {"addFriend", "onAddFriend"},
        {"getFriendList", "onGetFriendList"},
        {"getNotice", "onGetNotice"},
        {"getPush", "onGetPush"},
        {"getCurrency", "onGetCurrency"},
        {"acceptCurrency", "onAcceptCurrency"},
        {"getGift", "onGetGift"},
        {"jifenService", "onJifenService"},
        {"activeJifenService", "onActiveJifenService"},
        {"cpJifenService", "onCPJifenService"},
        {"getDefinedItem", "onGetDefinedItem"},
        {"exchange", "onExchange"},
    };
    // A refusal is enough to test the routing, since the receiver is called for it as well, and
    // one body then fits readers that expect quite different fields.
    const std::string body = "<r><hret>1</hret></r>";
    for (const auto& [tag, operation] : routes) {
        SCOPED_TRACE(tag);
        receiver.calls.clear();
        auto* request = new engine::HttpRequest();
        request->setTag(tag);
        auto* response = new engine::HttpResponse(request);
        // The test lets go of the request before the response is handled, so the response has to
        // keep it alive: the handler still needs its tag.
        request->release();
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        impl()->onHttpRequestCompleted(nullptr, response);
        response->release();
        ASSERT_EQ(receiver.calls.size(), 1u);
        EXPECT_EQ(receiver.calls[0].operation, operation);
        EXPECT_EQ(receiver.calls[0].status, kOrvexRefused);
    }
}

TEST_F(ServiceTest, AReceiverMayKeepAListElementByTakingItOut)
{
    initialize();
    // With this flag the receiver takes the first mail out of the list during the call. The
    // element must stay usable after the reader has returned, although the rest of the list is no
    // longer the receiver's concern.
    receiver.stealFirstMail = true;
    read(&OrvexImpl::onXMLGetMailListResponse, true, listReply({entry("system@1@Kept"), entry("system@2@Dropped")}));
    ASSERT_NE(receiver.stolen, nullptr);
    EXPECT_EQ(receiver.stolen->title, "Kept");
    // The taken element is gone from the list, so "Dropped" has moved up to index 0.
    ASSERT_EQ(receiver.calls[0].mails.size(), 1u);
    EXPECT_EQ(receiver.calls[0].mails[0].title, "Dropped");
    // Whoever takes an element out of the list owns it and has to delete it.
    delete receiver.stolen;
}

TEST_F(ServiceTest, WithoutAReceiverRepliesAreDroppedWithALogLine)
{
    // A null receiver is accepted at initialization; it is noticed when a reply arrives, which is
    // then logged and dropped.
    Orvex::getInstance()->initialize(nullptr, true);
    read(&OrvexImpl::onXMLGetInfoResponse, true, "<r><hret>0</hret></r>");
    EXPECT_TRUE(logs().contains("OrvexImpl: no reply receiver; reply dropped"));
}

TEST_F(ServiceTest, SplitKeepsEveryPiece)
{
    struct Case {
        std::string text;
        std::string delimiter;
        std::vector<std::string> pieces;
    };
    // The result has one piece more than the text has delimiters, and empty pieces are kept: "@@"
    // gives three empty strings, and an empty text gives one piece, not none. Readers that compare
    // the number of pieces rely on this. The delimiter may be longer than one character, as "--"
    // shows.
    const Case cases[] = {
        {"a@b@c", "@", {"a", "b", "c"}},
        {"a@b@", "@", {"a", "b", ""}},
        {"", "@", {""}},
        {"@@", "@", {"", "", ""}},
        {"abc", "@", {"abc"}},
        {"a--b", "--", {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(OrvexImpl::split(c.text, c.delimiter), c.pieces) << c.text;
}

TEST_F(ServiceTest, RepliesOverTheWireReachTheReceiverByTag)
{
    // The path on the server need not match the operation name: getMailList() is answered from
    // "pushMailList", and getInfo() from "getinfo" in small letters.
    peer.reply("/orvex/pushMailList", 200, listReply({entry("system@42@Hello")}));
    // The body says success, but the status of 500 decides, so the receiver must see a transport
    // failure.
    peer.reply("/orvex/getinfo", 500, "<r><hret>0</hret></r>");
    initialize();
    openSession();
    ASSERT_TRUE(Orvex::getInstance()->getMailList("system"));
    // openSession() has already left one recorded call, so the mail list is the second and the
    // profile the third. Waiting between the two requests keeps them in that order.
    ASSERT_TRUE(pumpUntilCalls(2));
    ASSERT_TRUE(Orvex::getInstance()->getInfo());
    ASSERT_TRUE(pumpUntilCalls(3));

    EXPECT_EQ(receiver.calls[1].operation, "onGetMailList");
    ASSERT_EQ(receiver.calls[1].mails.size(), 1u);
    EXPECT_EQ(receiver.calls[1].mails[0].title, "Hello");
    EXPECT_EQ(receiver.calls[2].operation, "onGetInfo");
    EXPECT_EQ(receiver.calls[2].status, kOrvexTransportFailure);
    EXPECT_TRUE(logs().contains("response code: 500"));
    EXPECT_TRUE(logs().contains("response failed"));
    EXPECT_TRUE(logs().contains("error buffer: "));
}

TEST_F(ServiceTest, TheLoginReplyStaysOutOfTheLog)
{
    peer.reply("/orvex/login", 200, "<r><hret>0</hret><uid>77</uid><md5>SECRET-TOKEN</md5></r>");
    initialize();
    ASSERT_TRUE(Orvex::getInstance()->login("acc", "game", "v1", "user", "ua", "chan", "mail", "555"));
    ASSERT_TRUE(pumpUntilCalls(1));
    // The receiver must still get the md5 text as its second text; the check against the log would
    // prove little if the value had been lost on the way.
    EXPECT_EQ(receiver.calls[0].texts[1], "SECRET-TOKEN");
    EXPECT_TRUE(logs().contains("login completed"));
    EXPECT_FALSE(logs().contains("SECRET-TOKEN"));
}

TEST_F(ServiceTest, WideCharactersReadRightInEveryTextField)
{
    initialize();
    // Characters whose first byte is 0xEF: full-width punctuation, the first
    // of the private area, a zero-width no-break space and the replacement
    // character; the number tells the fields apart.
    auto wide = [](int n) {
        // The text starts and ends with such a character, so a loss at either edge of a field
        // shows in the comparison as much as one in the middle.
        return "\xEF\xBC\x8C" + std::to_string(n) + "\xEF\x80\x80\xEF\xBB\xBF\xEF\xBF\xBD\xEF\xBC\x81";
    };
    auto field = [&](const std::string& name, int n) { return "<" + name + ">" + wide(n) + "</" + name + ">"; };
    // A "list" entry of wide pieces, with "7" where the piece is a number.
    auto list = [&](size_t count, std::vector<size_t> numbers) {
        // `numbers` holds positions counted from 0, not values. list(3, {0, 2}) puts "7" in the
        // first and last place and wide(1) between them, which is the shape of a leaderboard
        // entry. Wide text in a number's place would not test anything.
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) text += "@";
            bool number = std::find(numbers.begin(), numbers.end(), i) != numbers.end();
            text += number ? "7" : wide(int(i));
        }
        return entry(text);
    };
    using Texts = std::vector<std::string>;
    struct Case {
        const char* name;
        Reader reader;
        std::string fields;
        // Readers fill different parts of a recorded call, so each case brings a function that
        // picks out the strings to compare. The lambdas capture nothing, which lets them convert
        // to this plain function pointer.
        Texts (*texts)(const Call&);
        Texts expected;
    };
    const Case cases[] = {
        {"login", &OrvexImpl::onXMLLoginResponse, field("passport", 0) + field("md5", 1) + field("date", 2),
         [](const Call& c) { return c.texts; }, {wide(0), wide(1), wide(2)}},
        {"profile", &OrvexImpl::onXMLGetInfoResponse, field("nickname", 0) + field("qq", 1) + field("mobile", 2),
         [](const Call& c) { return c.texts; }, {wide(0), wide(1), wide(2)}},
        {"mail", &OrvexImpl::onXMLGetMailResponse, field("title", 0) + field("content", 1),
         [](const Call& c) { return c.texts; }, {wide(0), wide(1)}},
        {"mail list", &OrvexImpl::onXMLGetMailListResponse, list(3, {}),
         [](const Call& c) { return Texts{c.mails.at(0).type, c.mails.at(0).id, c.mails.at(0).title}; },
         {wide(0), wide(1), wide(2)}},
        {"leaderboard", &OrvexImpl::onXMLGetLeaderboardBySumResponse, list(3, {0, 2}),
         [](const Call& c) { return Texts{c.leaders.at(0).text}; }, {wide(1)}},
        {"friends", &OrvexImpl::onXMLGetFriendListResponse, list(2, {0}),
         [](const Call& c) { return Texts{c.friends.at(0).text}; }, {wide(1)}},
        {"notices", &OrvexImpl::onXMLGetNoticeResponse, list(2, {}),
         [](const Call& c) { return Texts{c.notices.at(0).text1, c.notices.at(0).text2}; }, {wide(0), wide(1)}},
        {"pushes", &OrvexImpl::onXMLGetPushResponse, list(3, {}),
         [](const Call& c) { return Texts{c.pushes.at(0).value1, c.pushes.at(0).value2, c.pushes.at(0).value3}; },
         {wide(0), wide(1), wide(2)}},
        {"defined items", &OrvexImpl::onXMLGetDefinedItemResponse, list(5, {4}),
         [](const Call& c) {
             const ItemInfo& i = c.items.at(0);
             return Texts{i.kind, i.name, i.extra1, i.extra2};
         },
         {wide(0), wide(1), wide(2), wide(3)}},
        {"exchange", &OrvexImpl::onXMLExchangeResponse, list(5, {4}),
         [](const Call& c) {
             const ItemInfo& i = c.items.at(0);
             return Texts{i.kind, i.name, i.extra1, i.extra2};
         },
         {wide(0), wide(1), wide(2), wide(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver.calls.clear();
        read(c.reader, true, "<r><hret>0</hret>" + c.fields + "</r>");
        ASSERT_EQ(receiver.calls.size(), 1u);
        // This has to stop the test on a refusal: the list would be empty then, and the at(0)
        // inside texts() would throw.
        ASSERT_EQ(receiver.calls[0].status, kOrvexSuccess);
        EXPECT_EQ(c.texts(receiver.calls[0]), c.expected);
    }
}

TEST_F(ServiceTest, RepliesOverTheWireAreParsedOffTheGlThread)
{
    peer.reply("/orvex/getinfo", 200, "<r><hret>0</hret><nickname>Ann</nickname></r>");
    peer.reply("/orvex/pushMailList", 200, listReply({entry("system@42@Hello")}));
    initialize();
    // The count belongs to the calling thread, the one on which this test runs its frames. It is
    // taken before openSession(), so a login reply parsed here would show up too.
    const int parsedHere = ParsedReply::parsedOnThisThread();
    openSession();
    ASSERT_TRUE(Orvex::getInstance()->getInfo());
    ASSERT_TRUE(Orvex::getInstance()->getMailList("system"));
    // Three calls are awaited: one from opening the session, then the profile and the mail list.
    ASSERT_TRUE(pumpUntilCalls(3));
    EXPECT_EQ(receiver.calls[1].texts[0], "Ann");
    ASSERT_EQ(receiver.calls[2].mails.size(), 1u);
    EXPECT_EQ(ParsedReply::parsedOnThisThread(), parsedHere) << "a reply was parsed on the GL thread";
    // A body handed to a reader directly is read here, and counted.
    read(&OrvexImpl::onXMLGetInfoResponse, true, "<r><hret>0</hret></r>");
    // The rise by one shows that the counter works. A counter stuck at one value would have passed
    // the check above without proving anything.
    EXPECT_EQ(ParsedReply::parsedOnThisThread(), parsedHere + 1);
}

#include "Depends/OrvexSDK/OrvexImpl.h"

#include <openssl/evp.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Common/Config/GameConfigs.h"
#include "Depends/OrvexSDK/OrvexResponse.h"
#include "Depends/OrvexSDK/ParsedReply.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

using namespace engine;

namespace {

const char* const kLoginFirst = "%s failed: Please login first!";
const char* const kJsonHeader = "Content-Type: application/json; charset=utf-8";

// A null argument from a caller reads as an empty text.
std::string text(const char* value) { return value ? value : ""; }

// Form values: everything but letters, digits and "-._~" as %XX.
std::string percentEncode(const std::string& value)
{
    std::string encoded;
    // The unsigned type matters: a byte above 127 held in a signed char would widen to a negative
    // int and print as "FFFFFF..", of which the small buffer would keep only "%FF".
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            // Three characters and the terminator fill the buffer exactly. A space becomes "%20",
            // an ampersand "%26", and a UTF-8 letter of two bytes becomes two escapes, such as
            // "%C3%A9".
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

// Quoted-JSON values: a single quote or backslash gets a backslash before it.
std::string quoteEscape(const std::string& value)
{
    std::string escaped;
    for (char c : value) {
        // Without the extra backslash a quote inside the value would end the quoted text early:
        // it's becomes it\'s, and a lone backslash becomes two.
        if (c == '\'' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// MD5 as 32 lower-case hexadecimal characters.
std::string md5Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 0 on failure and otherwise sets length to 16 for MD5, so the loop below
    // writes 32 characters. On failure the caller gets an empty text.
    if (!EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr)) {
        log("OrvexImpl: MD5 digest failed");
        return "";
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// The value of a text's leading decimal digits with an optional sign, 0 when
// it does not start with a number; out-of-range values are clamped.
int toInt(const std::string& value)
{
    size_t i = 0;
    bool negative = false;
    // The index moves past the sign whichever it is, while only "-" sets the flag. A sign with no
    // digits after it gives 0, and so does a leading space, which is not skipped.
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        // Stopping here keeps a long run of digits from overflowing the 64-bit number. The bound
        // is INT_MAX + 1 so that "-2147483648" is read in full and negates to exactly INT_MIN,
        // while "99999999999" stops after ten digits and is clamped to INT_MAX.
        if (number > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) number = -number;
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

// The most items one reply may grant: a code's gifts are shown one box or
// card each, so a longer list is refused whole.
const size_t kMaxGrantedItems = 20;

// The eight counters, by element name.
struct GoldField {
    const char* name;
    int OrvexGolds::*field;
};
// Each row pairs an element name with a pointer to the member that receives it. A further counter
// needs a row here to be read from replies.
const GoldField kGoldFields[] = {
    {"gold", &OrvexGolds::gold},   {"gold2", &OrvexGolds::gold2}, {"gold3", &OrvexGolds::gold3},
    {"gold4", &OrvexGolds::gold4}, {"gold5", &OrvexGolds::gold5}, {"gold6", &OrvexGolds::gold6},
    {"gold7", &OrvexGolds::gold7}, {"gold8", &OrvexGolds::gold8},
};

// Fills the counters of any record that derives from OrvexGolds. A missing or empty element reads
// as an empty text and so sets its counter to 0.
void readGolds(OrvexGolds& golds, TiXmlElement* root)
{
    for (const GoldField& gold : kGoldFields) golds.*gold.field = toInt(OrvexImpl::getText(root, gold.name));
}

// List elements from their "@"-separated pieces.
LeaderboardElement makeLeaderboardElement(const std::vector<std::string>& p)
{
    // Pieces 0 and 2 are numbers and piece 1 is text, so "7@abc@1200" gives 7, 1200 and "abc".
    // There is no length check in these makers: readList calls them only with the exact number of
    // pieces they index.
    return LeaderboardElement{toInt(p[0]), toInt(p[2]), p[1]};
}
// The first two pieces change places: the record's first field takes piece 1 and its second takes
// piece 0.
MailInfo makeMailInfo(const std::vector<std::string>& p) { return MailInfo{p[1], p[0], p[2]}; }
PushInfo makePushInfo(const std::vector<std::string>& p) { return PushInfo{p[0], p[1], p[2]}; }
FriendInfo makeFriendInfo(const std::vector<std::string>& p) { return FriendInfo{toInt(p[0]), p[1]}; }
NoticeInfo makeNoticeInfo(const std::vector<std::string>& p) { return NoticeInfo{p[0], p[1]}; }
// The number comes last in the text but first in the record, and the first two texts change
// places: "a@b@c@d@5" gives 5, "b", "a", "c", "d".
ItemInfo makeItemInfo(const std::vector<std::string>& p) { return ItemInfo{toInt(p[4]), p[1], p[0], p[2], p[3]}; }

}  // namespace

// The engine's HTTP client is shared: it outlives every client made and
// given up while requests are in flight.
OrvexImpl::~OrvexImpl() = default;

// Loads the server address from the configuration along with setting the flag, so it has to run
// before the first request. An attribute missing from the configuration is read as an empty text.
void OrvexImpl::setDebug(bool debug)
{
    GameConfigs* configs = GameConfigs::getInstance();
    setting_.host = text(configs->getAttr("ServerHost", ""));
    setting_.port = text(configs->getAttr("ServerPort", ""));
    setting_.domain = text(configs->getAttr("ServerDomain", ""));
    // Kept as text because it goes straight into the "detail" parameter of the requests.
    setting_.debug = debug ? "1" : "0";
}

// ---------------------------------------------------------------------------
// Requests.

bool OrvexImpl::login(const char* accountId, const char* game, const char* version, const char* userId,
                      const char* userua, const char* chanId, const char* mailDomain, const char* mobile)
{
    // The new values replace the old session at once, before the service has answered. uid_ is
    // left alone here and changes only when onXMLLoginResponse reads a successful reply.
    session_ = UserSession{text(accountId), text(game), text(version), text(userId), text(userua),
                           text(chanId),    text(mailDomain), "",        text(mobile)};
    // The ".com" is added here, so mailDomain must come without it. The passport is derived after
    // the session is filled because it is built from two of its fields.
    session_.passport = session_.accountId + "@" + session_.mailDomain + ".com";
    // The one request that needs no open session: its reply opens it.
    return sendForm("login", "/login",
                    {{"user", session_.passport},
                     {"game", session_.game},
                     {"chanId", session_.chanId},
                     {"userId", session_.userId},
                     {"mobile", session_.mobile},
                     {"userua", session_.userua},
                     {"version", session_.version},
                     {"phoneType", "0"}});
}

// As in the other operations built on postForm or postQuoted, false means that no session is open
// and nothing was sent. True means only that the request was handed to the HTTP client; the
// outcome comes later through the receiver.
bool OrvexImpl::reportStatus(const char* status)
{
    return postForm("reportStatus", "/equStatus", {{"uid", uid_}, {"status", text(status)}});
}

// A null argument is still sent, as a field with an empty value, and is not left out of the
// request.
bool OrvexImpl::setInfo(const char* nickname, const char* qq, const char* mobile)
{
    return postForm("setInfo", "/setinfo",
                    {{"uid", uid_}, {"nickname", text(nickname)}, {"qq", text(qq)}, {"mobile", text(mobile)}});
}

bool OrvexImpl::getInfo()
{
    return postForm("getInfo", "/getinfo", {{"uid", uid_}});
}

bool OrvexImpl::collectRecord(const char* time, const char* platform, const char* value)
{
    return postForm("collectRecord", "/collectRecord",
                    accountFields({{"time", text(time)}, {"platform", text(platform)}, {"value", text(value)}}));
}

// The limit travels as text exactly as the caller gave it; no number is parsed or checked here.
bool OrvexImpl::getWeekLeaderboardBySum(const char* limit)
{
    return postForm("getWeekLeaderboardBySum", "/rankBySumService", accountFields({{"limit", text(limit)}}));
}

bool OrvexImpl::getWeekLeaderboardByMax(const char* limit)
{
    return postForm("getWeekLeaderboardByMax", "/rankByMaxService", accountFields({{"limit", text(limit)}}));
}

// Takes no limit, unlike the weekly variants, and sends only the four account fields.
bool OrvexImpl::getLeaderboardBySum()
{
    return postForm("getLeaderboardBySum", "/rankAllBySumService", accountFields({}));
}

bool OrvexImpl::getLeaderboardByMax()
{
    return postForm("getLeaderboardByMax", "/rankAllByMaxService", accountFields({}));
}

bool OrvexImpl::changeGold(const char* gold, const char* type, const char* signKey)
{
    // The pieces are joined with no separator in this fixed order, and from the raw values, since
    // percent-encoding happens later in sendForm. With gold "5" and key "k" the hashed text ends
    // in "5k". The key itself is not sent, only the digest. Before a login the digest is computed
    // but dropped, because postForm refuses the request.
    std::string sign = md5Hex(session_.passport + session_.game + session_.chanId + uid_ + text(gold) + text(signKey));
    return postForm("changeGold", "/changeGold",
                    accountFields({{"gold", text(gold)}, {"type", text(type)}, {"sign", sign}}));
}

// The sender goes out as "from_uid" and not "uid", which is why the fields are listed here and not
// taken from mailFields.
bool OrvexImpl::pushMailUser2(const char* to_uid, const char* nickname)
{
    return postForm("pushMailUser2", "/pushMailUser2",
                    {{"game", session_.game},
                     {"passport", session_.passport},
                     {"chanId", session_.chanId},
                     {"from_uid", uid_},
                     {"to_uid", text(to_uid)},
                     {"nickname", text(nickname)}});
}

// Sends the title and content in the quoted body, where quoteEscape protects quotes and
// backslashes. The recipient is the constant "0", so only the sender varies with the session.
bool OrvexImpl::pushMailQuestion(const char* title, const char* content)
{
    return postQuoted("pushMailQuestion", "/pushMailQuestion",
                      {{"game", session_.game},
                       {"chanId", session_.chanId},
                       {"active", "0"},
                       {"passport", session_.passport},
                       {"from_uid", uid_},
                       {"to_uid", "0"},
                       {"title", text(title)},
                       {"content", text(content)}});
}

bool OrvexImpl::getMail(const char* type, const char* mailid)
{
    return postForm("getMail", "/pushMailObject", mailFields({{"type", text(type)}, {"mailid", text(mailid)}}));
}

bool OrvexImpl::getMailList(const char* type)
{
    return postForm("getMailList", "/pushMailList", mailFields({{"type", text(type)}}));
}

bool OrvexImpl::addFriend(const char* to_uid)
{
    return postForm("addFriend", "/addFriend", {{"from_uid", uid_}, {"to_uid", text(to_uid)}});
}

bool OrvexImpl::getFriendList()
{
    return postForm("getFriendList", "/pushFriendList", {{"uid", uid_}});
}

bool OrvexImpl::getNotice()
{
    return postForm("getNotice", "/pushNotice", {{"game", session_.game}, {"chanId", session_.chanId}});
}

bool OrvexImpl::getPush()
{
    return postForm("getPush", "/push", {{"game", session_.game}, {"chanId", session_.chanId}});
}

bool OrvexImpl::getCurrency()
{
    return postForm("getCurrency", "/pushCurrency", mailFields({}));
}

// The eight amounts are passed as text and sent in quotes, so they appear in the body as '5' and
// not as bare numbers. A null amount is sent as an empty text, not as zero.
bool OrvexImpl::acceptCurrency(const char* gold, const char* gold2, const char* gold3, const char* gold4,
                               const char* gold5, const char* gold6, const char* gold7, const char* gold8)
{
    return postQuoted("acceptCurrency", "/acceptCurrency",
                      {{"game", session_.game},
                       {"chanId", session_.chanId},
                       {"passport", session_.passport},
                       {"uid", uid_},
                       {"gold", text(gold)},
                       {"gold2", text(gold2)},
                       {"gold3", text(gold3)},
                       {"gold4", text(gold4)},
                       {"gold5", text(gold5)},
                       {"gold6", text(gold6)},
                       {"gold7", text(gold7)},
                       {"gold8", text(gold8)}});
}

bool OrvexImpl::getGift(const char* type)
{
    return postForm("getGift", "/pushGift",
                    {{"game", session_.game}, {"chanId", session_.chanId}, {"type", text(type)}});
}

bool OrvexImpl::jifenService(const char* downgame, const char* gold)
{
    return postForm("jifenService", "/jifenService", jifenFields(downgame, gold));
}

// Needs an open session like the others, although uid_ is not among the fields. The "idfa" field
// carries the account id given to login.
bool OrvexImpl::activeJifenService()
{
    return postForm("activeJifenService", "/activeJifenService",
                    {{"game", session_.game}, {"idfa", session_.accountId}});
}

bool OrvexImpl::cpJifenService(const char* downgame, const char* gold)
{
    return postForm("cpJifenService", "/cpJifenService", jifenFields(downgame, gold));
}

// The reply goes to a reader that does nothing, so the receiver is not told of success or of
// failure.
bool OrvexImpl::getRecommend()
{
    return postForm("getRecommend", "/tuijianService", {{"game", session_.game}});
}

bool OrvexImpl::getDefinedItem(const char* id)
{
    // The false keeps sendForm from adding the "detail" and "o_type" parameters to the body.
    return postForm("getDefinedItem", "/pushDefinedItemService",
                    {{"game", session_.game}, {"chanId", session_.chanId}, {"id", text(id)}}, false);
}

// Also sent without the trailing "detail" and "o_type" parameters. Its reply is judged differently
// from the others too: see onXMLExchangeResponse.
bool OrvexImpl::exchange(const char* code)
{
    return postForm("exchange", "/acceptInviteCodeService",
                    {{"game", session_.game},
                     {"chanId", session_.chanId},
                     {"passport", session_.passport},
                     {"uid", uid_},
                     {"code", text(code)}},
                    false);
}

// A non-empty uid_ is the only mark of an open session. A login reply that succeeds but has no
// "uid" text leaves it empty, and requests are then still refused.
bool OrvexImpl::isLoggedIn(const char* operation) const
{
    if (!uid_.empty()) return true;
    log(kLoginFirst, operation);
    return false;
}

// Puts the common account fields before the operation's own. The order is kept, since the body
// builders write fields in list order.
std::vector<OrvexImpl::Field> OrvexImpl::accountFields(std::vector<Field> rest) const
{
    std::vector<Field> fields{
        {"passport", session_.passport}, {"game", session_.game}, {"chanId", session_.chanId}, {"uid", uid_}};
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

// Holds the same four fields as accountFields but with the game before the passport, so switching
// between the two changes the body's field order.
std::vector<OrvexImpl::Field> OrvexImpl::mailFields(std::vector<Field> rest) const
{
    std::vector<Field> fields{
        {"game", session_.game}, {"passport", session_.passport}, {"chanId", session_.chanId}, {"uid", uid_}};
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

std::vector<OrvexImpl::Field> OrvexImpl::jifenFields(const char* downgame, const char* gold) const
{
    return {{"fromgame", session_.game}, {"idfa", session_.accountId}, {"chanId", session_.chanId},
            {"uid", uid_},               {"downgame", text(downgame)}, {"gold", text(gold)}};
}

// Nothing is put between domain and path, so the path must bring its own leading slash: domain "d"
// and path "/login" end the address in "/d/login".
std::string OrvexImpl::url(const char* path) const
{
    return "http://" + setting_.host + ":" + setting_.port + "/" + setting_.domain + path;
}

// The session check runs first, and when it fails neither the body nor the address is built.
bool OrvexImpl::postForm(const char* tag, const char* path, const std::vector<Field>& fields, bool detail)
{
    return isLoggedIn(tag) && sendForm(tag, path, fields, detail);
}

// Does not check the session itself, which is what lets login use it. Other operations must come
// through postForm to have the check.
bool OrvexImpl::sendForm(const char* tag, const char* path, const std::vector<Field>& fields, bool detail)
{
    std::string body;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) body += '&';
        // Only values are encoded, so field names must be plain characters. Encoding keeps "&" and
        // "=" in a value from splitting the form: {"a", "1&2"} and {"b", ""} give "a=1%262&b=".
        body += std::string(fields[i].first) + "=" + percentEncode(fields[i].second);
    }
    // Appended with its own "&", which relies on at least one field coming before it.
    if (detail) body += "&detail=" + setting_.debug + "&o_type=xml";
    // The temporary address string lives until the call returns, so its pointer stays valid
    // throughout postRequest.
    return postRequest(tag, url(path).c_str(), body.data(), static_cast<unsigned int>(body.size()));
}

// Builds an object with single-quoted names and values: a title of it's becomes {'title':'it\'s'}.
// As in postForm, nothing is built or sent without a session.
bool OrvexImpl::postQuoted(const char* tag, const char* path, const std::vector<Field>& fields)
{
    if (!isLoggedIn(tag)) return false;
    std::string body = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) body += ',';
        body += "'" + std::string(fields[i].first) + "':'" + quoteEscape(fields[i].second) + "'";
    }
    body += "}";
    // The format and detail parameters go in the address here, not in the body as sendForm does,
    // because the body is a single object and not a form.
    std::string address = url(path) + "?o_type=xml&detail=" + setting_.debug;
    return postMailRequest(tag, address.c_str(), body.data(), static_cast<unsigned int>(body.size()));
}

bool OrvexImpl::postRequest(const char* tag, const char* url, const char* body, unsigned int length)
{
    return post(tag, url, body, length, {});
}

bool OrvexImpl::postMailRequest(const char* tag, const char* url, const char* body, unsigned int length)
{
    return post(tag, url, body, length, {kJsonHeader});
}

bool OrvexImpl::post(const char* tag, const char* url, const char* body, unsigned int length,
                     std::vector<std::string> headers)
{
    HttpRequest* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(url);
    request->setTag(tag);
    request->setRequestData(body, length);
    request->setHeaders(std::move(headers));
    // The request retains this object until its reply has been handed over.
    request->setResponseCallback(this, httpresponse_selector(OrvexImpl::onHttpRequestCompleted));
    // The worker parses the reply, so that a long one holds no frame up.
    request->setBodyReader(std::make_shared<ParsedReply>());
    HttpClient::getInstance()->send(request);
    request->release();
    return true;
}

// ---------------------------------------------------------------------------
// Replies.

void OrvexImpl::onHttpRequestCompleted(HttpClient*, HttpResponse* response)
{
    if (!response) return;
    HttpRequest* request = response->getHttpRequest();
    std::string tag = request ? request->getTag() : "";
    if (!tag.empty()) log("%s completed", tag.c_str());
    log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        log("response failed");
        log("error buffer: %s", response->getErrorBuffer());
    }
    const std::vector<char>& bytes = response->getResponseDataBytes();
    // Replies carry the player's identity: only their size is logged.
    log("%s reply: %zu bytes", tag.empty() ? "untagged" : tag.c_str(), bytes.size());
    Reader reader = readerFor(tag);
    if (!reader) return;
    auto* parsed = request ? dynamic_cast<ParsedReply*>(request->getBodyReader().get()) : nullptr;
    if (response->isSucceed() && parsed) {
        // The worker has read the body already: the reader takes its document.
        prepared_ = parsed;
        (this->*reader)(true, "", 0);
        prepared_ = nullptr;
        return;
    }
    std::string body(bytes.begin(), bytes.end());
    (this->*reader)(response->isSucceed(), body.c_str(), static_cast<unsigned int>(body.size()));
}

// Finds the reader by exact, case-sensitive comparison with the tag set in post. A new operation
// needs a row here, or its reply is logged and goes no further.
OrvexImpl::Reader OrvexImpl::readerFor(const std::string& tag)
{
    struct Route {
        const char* tag;
        Reader reader;
    };
    static const Route routes[] = {
        {"login", &OrvexImpl::onXMLLoginResponse},
        {"reportStatus", &OrvexImpl::onXMLReportStatusResponse},
        {"setInfo", &OrvexImpl::onXMLSetInfoResponse},
        {"getInfo", &OrvexImpl::onXMLGetInfoResponse},
        {"collectRecord", &OrvexImpl::onXMLCollectRecordResponse},
        {"getWeekLeaderboardBySum", &OrvexImpl::onXMLGetWeekLeaderboardBySumResponse},
        {"getWeekLeaderboardByMax", &OrvexImpl::onXMLGetWeekLeaderboardByMaxResponse},
        {"getLeaderboardBySum", &OrvexImpl::onXMLGetLeaderboardBySumResponse},
        {"getLeaderboardByMax", &OrvexImpl::onXMLGetLeaderboardByMaxResponse},
        {"changeGold", &OrvexImpl::onXMLChangeGoldResponse},
        {"pushMailUser2", &OrvexImpl::onXMLPushMailUser2Response},
        {"pushMailQuestion", &OrvexImpl::onXMLPushMailQuestionResponse},
        {"getMail", &OrvexImpl::onXMLGetMailResponse},
        {"getMailList", &OrvexImpl::onXMLGetMailListResponse},
        {"addFriend", &OrvexImpl::onXMLAddFriendResponse},
        {"getFriendList", &OrvexImpl::onXMLGetFriendListResponse},
        {"getNotice", &OrvexImpl::onXMLGetNoticeResponse},
        {"getPush", &OrvexImpl::onXMLGetPushResponse},
        {"getCurrency", &OrvexImpl::onXMLGetCurrencyResponse},
        {"acceptCurrency", &OrvexImpl::onXMLAcceptCurrencyResponse},
        {"getGift", &OrvexImpl::onXMLGetGiftResponse},
        {"jifenService", &OrvexImpl::onXMLJifenServiceResponse},
        {"activeJifenService", &OrvexImpl::onXMLActiveJifenServiceceResponse},
        {"cpJifenService", &OrvexImpl::onXMLCPJifenServiceResponse},
        {"getRecommend", &OrvexImpl::onXMLGetRecommendResponse},
        {"getDefinedItem", &OrvexImpl::onXMLGetDefinedItemResponse},
        {"exchange", &OrvexImpl::onXMLExchangeResponse},
    };
    for (const Route& route : routes) {
        if (tag == route.tag) return route.reader;
    }
    return nullptr;
}

int OrvexImpl::replyStatus(bool succeeded, const char* body, ParsedReply& local, TiXmlElement*& root)
{
    root = nullptr;
    ParsedReply* prepared = std::exchange(prepared_, nullptr);
    if (!succeeded) return kOrvexTransportFailure;
    ParsedReply& reply = prepared ? *prepared : local;
    if (!prepared) reply.parse(text(body));
    if (!reply.isReadable()) {
        log("OrvexImpl: the reply is refused unread: %s.", reply.refusal().c_str());
        return kOrvexRefused;
    }
    root = reply.root();
    return getText(root, "hret") == "0" ? kOrvexSuccess : kOrvexRefused;
}

template <class Record, class Fill>
void OrvexImpl::readRecord(bool succeeded, const char* body, OrvexCallbackOperation operation, Fill fill)
{
    Record record;
    ParsedReply reply;
    TiXmlElement* root = nullptr;
    record.status = replyStatus(succeeded, body, reply, root);
    if (record.status == kOrvexSuccess) fill(record, root);
    deliver(operation, &record);
}

template <class Record, class Element>
void OrvexImpl::readList(bool succeeded, const char* body, OrvexCallbackOperation operation, size_t pieces,
                         Element (*make)(const std::vector<std::string>&), size_t maxEntries)
{
    Record record;
    ParsedReply reply;
    TiXmlElement* root = nullptr;
    record.status = replyStatus(succeeded, body, reply, root);
    if (record.status == kOrvexSuccess) {
        for (TiXmlElement* entry = root->FirstChildElement("list"); entry; entry = entry->NextSiblingElement("list")) {
            const char* entryText = entry->GetText();
            std::vector<std::string> parts = split(entryText ? entryText : "", "@");
            if (parts.size() != pieces) continue;
            if (record.list.size() == maxEntries) {
                refuseList(record, maxEntries);
                break;
            }
            record.list.push_back(new Element(make(parts)));
        }
    }
    deliver(operation, &record);
}

template <class Record>
void OrvexImpl::refuseList(Record& record, size_t maxEntries)
{
    log("OrvexImpl: the reply holds more than %zu entries; refused, nothing of it is used.", maxEntries);
    for (auto* element : record.list) delete element;
    record.list.clear();
    record.status = kOrvexRefused;
}

template <class Record>
void OrvexImpl::readStatus(bool succeeded, const char* body, OrvexCallbackOperation operation)
{
    // The empty fill step leaves only the status to report; other elements of the reply are
    // ignored.
    readRecord<Record>(succeeded, body, operation, [](Record&, TiXmlElement*) {});
}

// The receiver is looked up when the reply arrives, not when the request is sent. Calling through
// the member pointer still picks the receiver's override, because the operations are virtual.
void OrvexImpl::deliver(OrvexCallbackOperation operation, OrvexResponse* response) const
{
    OrvexCallbackInterface* receiver = callback_;
    if (!receiver) {
        log("OrvexImpl: no reply receiver; reply dropped");
        return;
    }
    OrvexCallbackOperation call = operation;
    (receiver->*call)(response);
}

// The fill step runs before deliver, so the session is already open when onLogin is called and the
// receiver may send further requests from inside it. After a failed login uid_ keeps its former
// value.
void OrvexImpl::onXMLLoginResponse(bool succeeded, const char* body, unsigned int)
{
    readRecord<LoginResponse>(succeeded, body, &OrvexCallbackInterface::onLogin,
                              [this](LoginResponse& record, TiXmlElement* root) {
                                  // A successful login opens the session.
                                  uid_ = getText(root, "uid");
                                  // The id is kept in two forms: the text for later requests and a
                                  // clamped int for the record. An id of "3000000000" stays whole
                                  // in uid_ but reads 2147483647 in the record.
                                  record.uid = toInt(uid_);
                                  record.passport = getText(root, "passport");
                                  record.md5 = getText(root, "md5");
                                  record.date = getText(root, "date");
                              });
}

void OrvexImpl::onXMLReportStatusResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<ReportStatusResponse>(succeeded, body, &OrvexCallbackInterface::onReportStatus);
}

void OrvexImpl::onXMLSetInfoResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<SetInfoResponse>(succeeded, body, &OrvexCallbackInterface::onSetInfo);
}

void OrvexImpl::onXMLGetInfoResponse(bool succeeded, const char* body, unsigned int)
{
    readRecord<GetInfoResponse>(succeeded, body, &OrvexCallbackInterface::onGetInfo,
                                [](GetInfoResponse& record, TiXmlElement* root) {
                                    // An element missing from the reply gives an empty text here,
                                    // so the receiver cannot tell an absent field from an empty
                                    // one.
                                    record.nickname = getText(root, "nickname");
                                    record.qq = getText(root, "qq");
                                    record.mobile = getText(root, "mobile");
                                });
}

void OrvexImpl::onXMLCollectRecordResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<CollectRecordResponse>(succeeded, body, &OrvexCallbackInterface::onCollectRecord);
}

void OrvexImpl::onXMLGetWeekLeaderboardBySumResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetWeekLeaderboardBySumResponse>(succeeded, body, &OrvexCallbackInterface::onGetWeekLeaderboardBySum, 3,
                                              makeLeaderboardElement);
}

void OrvexImpl::onXMLGetWeekLeaderboardByMaxResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetWeekLeaderboardByMaxResponse>(succeeded, body, &OrvexCallbackInterface::onGetWeekLeaderboardByMax, 3,
                                              makeLeaderboardElement);
}

void OrvexImpl::onXMLGetLeaderboardBySumResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetLeaderboardBySumResponse>(succeeded, body, &OrvexCallbackInterface::onGetLeaderboardBySum, 3,
                                          makeLeaderboardElement);
}

void OrvexImpl::onXMLGetLeaderboardByMaxResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetLeaderboardByMaxResponse>(succeeded, body, &OrvexCallbackInterface::onGetLeaderboardByMax, 3,
                                          makeLeaderboardElement);
}

// Only the status is read; a new balance in the reply, if there were one, would not reach the
// receiver.
void OrvexImpl::onXMLChangeGoldResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<OrvexResponse>(succeeded, body, &OrvexCallbackInterface::onChangeGold);
}

void OrvexImpl::onXMLPushMailUser2Response(bool succeeded, const char* body, unsigned int)
{
    readStatus<PushMailUser2Response>(succeeded, body, &OrvexCallbackInterface::onPushMailUser2);
}

void OrvexImpl::onXMLPushMailQuestionResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<PushMailQuestionResponse>(succeeded, body, &OrvexCallbackInterface::onPushMailQuestion);
}

void OrvexImpl::onXMLGetMailResponse(bool succeeded, const char* body, unsigned int)
{
    readRecord<GetMailResponse>(succeeded, body, &OrvexCallbackInterface::onGetMail,
                                [](GetMailResponse& record, TiXmlElement* root) {
                                    record.title = getText(root, "title");
                                    record.content = getText(root, "content");
                                    // The counters sit beside the title and content under the
                                    // root, so a mail without them reads as eight zeros.
                                    readGolds(record, root);
                                });
}

void OrvexImpl::onXMLGetMailListResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetMailListResponse>(succeeded, body, &OrvexCallbackInterface::onGetMailList, 3, makeMailInfo);
}

void OrvexImpl::onXMLAddFriendResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<AddFriendResponse>(succeeded, body, &OrvexCallbackInterface::onAddFriend);
}

void OrvexImpl::onXMLGetFriendListResponse(bool succeeded, const char* body, unsigned int)
{
    // Two pieces per entry, a number and a text: "5@abc" gives 5 and "abc".
    readList<GetFriendListResponse>(succeeded, body, &OrvexCallbackInterface::onGetFriendList, 2, makeFriendInfo);
}

void OrvexImpl::onXMLGetNoticeResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetNoticeResponse>(succeeded, body, &OrvexCallbackInterface::onGetNotice, 2, makeNoticeInfo);
}

void OrvexImpl::onXMLGetPushResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetPushResponse>(succeeded, body, &OrvexCallbackInterface::onGetPush, 3, makePushInfo);
}

void OrvexImpl::onXMLGetCurrencyResponse(bool succeeded, const char* body, unsigned int)
{
    readRecord<GetCurrencyResponse>(succeeded, body, &OrvexCallbackInterface::onGetCurrency,
                                    [](GetCurrencyResponse& record, TiXmlElement* root) { readGolds(record, root); });
}

void OrvexImpl::onXMLAcceptCurrencyResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<AcceptCurrencyResponse>(succeeded, body, &OrvexCallbackInterface::onAcceptCurrency);
}

void OrvexImpl::onXMLGetGiftResponse(bool succeeded, const char* body, unsigned int)
{
    readRecord<GetGiftResponse>(succeeded, body, &OrvexCallbackInterface::onGetGift,
                                [](GetGiftResponse& record, TiXmlElement* root) { readGolds(record, root); });
}

void OrvexImpl::onXMLJifenServiceResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<JifenServiceResponse>(succeeded, body, &OrvexCallbackInterface::onJifenService);
}

void OrvexImpl::onXMLActiveJifenServiceceResponse(bool succeeded, const char* body, unsigned int)
{
    readStatus<ActiveJifenServiceResponse>(succeeded, body, &OrvexCallbackInterface::onActiveJifenService);
}

void OrvexImpl::onXMLCPJifenServiceResponse(bool succeeded, const char* body, unsigned int)
{
    readRecord<CPJifenServiceResponse>(succeeded, body, &OrvexCallbackInterface::onCPJifenService,
                                       [](CPJifenServiceResponse& record, TiXmlElement* root) {
                                           // This reads the record's own gold field directly,
                                           // since only this one and "jifen" are wanted and not
                                           // the whole set of counters. Text that is not a number
                                           // gives 0.
                                           record.gold = toInt(getText(root, "gold"));
                                           record.jifen = toInt(getText(root, "jifen"));
                                       });
}

// The recommendation reply (pairs of "image" and "url") is not used.
void OrvexImpl::onXMLGetRecommendResponse(bool, const char*, unsigned int) {}

void OrvexImpl::onXMLGetDefinedItemResponse(bool succeeded, const char* body, unsigned int)
{
    readList<GetDefinedItemResponse>(succeeded, body, &OrvexCallbackInterface::onGetDefinedItem, 5, makeItemInfo,
                                     kMaxGrantedItems);
}

// Like every other reply, an exchange is answered only by "hret" "0": a
// refusal or a page that is not the service's reply grants nothing.
void OrvexImpl::onXMLExchangeResponse(bool succeeded, const char* body, unsigned int)
{
    readList<ExchangeResponse>(succeeded, body, &OrvexCallbackInterface::onExchange, 5, makeItemInfo,
                               kMaxGrantedItems);
}

// Looks only at direct children of the root and takes the first with the given name. A missing
// element, an empty one and one that starts with a nested element all give an empty text, so
// callers need no null checks.
std::string OrvexImpl::getText(TiXmlElement* root, const char* name)
{
    if (!root) {
        logAssert("OrvexImpl::getText: the reply has no root element.", __FILE__, __func__, __LINE__);
        return "";
    }
    TiXmlNode* node = root->FirstChild(name);
    TiXmlElement* element = node ? node->ToElement() : nullptr;
    const char* value = element ? element->GetText() : nullptr;
    return value ? value : "";
}

// Returns one piece more than there are delimiters and keeps empty ones, so that readList can
// count them: "a@@b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> OrvexImpl::split(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    // An empty delimiter would be found at position 0 again and again without moving forward, so
    // the loop below would never end. The whole text is returned as one piece instead.
    if (delimiter.empty()) return {text};
    size_t position = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos; found = text.find(delimiter, position)) {
        pieces.push_back(text.substr(position, found - position));
        position = found + delimiter.size();
    }
    // The remainder after the last delimiter is added even when it is empty, so "a@" gives two
    // pieces. The position is at most the text's length, which substr accepts.
    pieces.push_back(text.substr(position));
    return pieces;
}

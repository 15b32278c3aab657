// Feeds arbitrary bytes to every reply reader of the game service client:
// the first byte picks the reader and whether the transfer succeeded, the
// rest is the reply body. The receiver reads every record it is handed, as
// a receiver may.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "Depends/OrvexSDK/OrvexListElements.h"
#include "Depends/OrvexSDK/OrvexResponse.h"
#include "fuzz/support/FuzzGame.h"

namespace {

using Reader = void (OrvexImpl::*)(bool, const char*, unsigned int);

// The position in this table is what an input's first byte selects, so inserting or reordering
// entries makes stored inputs reach other readers.
const Reader kReaders[] = {
    &OrvexImpl::onXMLLoginResponse, &OrvexImpl::onXMLReportStatusResponse,
    &OrvexImpl::onXMLSetInfoResponse, &OrvexImpl::onXMLGetInfoResponse,
    &OrvexImpl::onXMLCollectRecordResponse, &OrvexImpl::onXMLGetWeekLeaderboardBySumResponse,
    &OrvexImpl::onXMLGetWeekLeaderboardByMaxResponse, &OrvexImpl::onXMLGetLeaderboardBySumResponse,
    &OrvexImpl::onXMLGetLeaderboardByMaxResponse, &OrvexImpl::onXMLChangeGoldResponse,
    &OrvexImpl::onXMLPushMailUser2Response, &OrvexImpl::onXMLPushMailQuestionResponse,
    &OrvexImpl::onXMLGetMailResponse, &OrvexImpl::onXMLGetMailListResponse,
    &OrvexImpl::onXMLAddFriendResponse, &OrvexImpl::onXMLGetFriendListResponse,
    &OrvexImpl::onXMLGetNoticeResponse, &OrvexImpl::onXMLGetPushResponse,
    &OrvexImpl::onXMLGetCurrencyResponse, &OrvexImpl::onXMLAcceptCurrencyResponse,
    &OrvexImpl::onXMLGetGiftResponse, &OrvexImpl::onXMLJifenServiceResponse,
    &OrvexImpl::onXMLActiveJifenServiceceResponse, &OrvexImpl::onXMLCPJifenServiceResponse,
    &OrvexImpl::onXMLGetRecommendResponse, &OrvexImpl::onXMLGetDefinedItemResponse,
    &OrvexImpl::onXMLExchangeResponse,
};
// The selector has seven bits left after the success flag, so entries past the 128th could not be
// reached.
constexpr size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);

// Copies every element of a list record, so each of its fields is read.
template <class Element>
size_t touchList(OrvexResponse* response)
{
    size_t copied = 0;
    // The cast is unchecked: Element must be the type the response was really built with. An empty
    // list gives 0.
    for (const Element* element : static_cast<OrvexListResponse<Element>*>(response)->list) {
        Element copy = *element;
        copied += sizeof(copy);
    }
    return copied;
}

// The macros stamp out one override per operation, and each reads the status through the response
// pointer. The override keyword turns a name or signature that differs from the interface into a
// compile error.
class ReadingReceiver : public OrvexCallbackInterface {
public:
    // Keeps adding up across inputs, since the receiver is static; being unsigned, it wraps
    // instead of overflowing.
    size_t seen = 0;
#define FUZZ_READ(op) \
    void op(OrvexResponse* response) override { seen += response->status; }
// For operations whose response carries a list. The response arrives as the base type, so the
// element type has to be matched to the operation by hand here.
#define FUZZ_READ_LIST(op, Element) \
    void op(OrvexResponse* response) override { seen += response->status + touchList<Element>(response); }
    FUZZ_READ(onLogin)
    FUZZ_READ(onReportStatus)
    FUZZ_READ(onSetInfo)
    FUZZ_READ(onGetInfo)
    FUZZ_READ(onCollectRecord)
    FUZZ_READ_LIST(onGetWeekLeaderboardBySum, LeaderboardElement)
    FUZZ_READ_LIST(onGetWeekLeaderboardByMax, LeaderboardElement)
    FUZZ_READ_LIST(onGetLeaderboardBySum, LeaderboardElement)
    FUZZ_READ_LIST(onGetLeaderboardByMax, LeaderboardElement)
    FUZZ_READ(onChangeGold)
    FUZZ_READ(onPushMailUser2)
    FUZZ_READ(onPushMailQuestion)
    FUZZ_READ(onGetMail)
    FUZZ_READ_LIST(onGetMailList, MailInfo)
    FUZZ_READ(onAddFriend)
    FUZZ_READ_LIST(onGetFriendList, FriendInfo)
    FUZZ_READ_LIST(onGetNotice, NoticeInfo)
    FUZZ_READ_LIST(onGetPush, PushInfo)
    FUZZ_READ(onGetCurrency)
    FUZZ_READ(onAcceptCurrency)
    FUZZ_READ(onGetGift)
    FUZZ_READ(onJifenService)
    FUZZ_READ(onActiveJifenService)
    FUZZ_READ(onCPJifenService)
    FUZZ_READ(onGetRecommend)
    FUZZ_READ_LIST(onGetDefinedItem, ItemInfo)
    FUZZ_READ_LIST(onExchange, ItemInfo)
#undef FUZZ_READ
#undef FUZZ_READ_LIST
};

}  // namespace

// The client lives strictly between beginInput and endInput, and the chosen reader is called
// directly, with no request or network behind it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no selector, and size - 1 below would wrap.
    if (size == 0) return 0;
    fuzz::FuzzGame& game = fuzz::FuzzGame::instance();
    game.beginInput();
    // Static, so it outlives each client that is given its address.
    static ReadingReceiver receiver;
    OrvexImpl* client = new OrvexImpl();
    client->setCallback(&receiver);
    // The copy adds the terminating null that the raw input lacks. The size is passed as well, so
    // zero bytes inside the body do not hide its true length.
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    // Byte 3 gives index 1, onXMLReportStatusResponse, with success set by the low bit. With 27
    // readers, byte 55 gives 27 and wraps to index 0, onXMLLoginResponse.
    Reader reader = kReaders[(data[0] >> 1) % kReaderCount];
    (client->*reader)(data[0] & 1, body.c_str(), static_cast<unsigned int>(body.size()));
    // Comes before endInput, so whatever the client autoreleased is drained with this input.
    client->release();
    game.endInput();
    return 0;
}

// Feeds arbitrary replies to the game's own reply handler while the hub
// runs, as the HTTP client hands them back: the first byte picks the
// operation's tag and whether the transfer succeeded, the rest is the body.
// The screens a reply opens then run for a while and take a tap.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "Dressup/MainLayer.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "fuzz/support/FuzzGame.h"

namespace {

const char* const kTags[] = {
    "login", "reportStatus", "setInfo", "getInfo", "collectRecord", "getWeekLeaderboardBySum",
    "getWeekLeaderboardByMax", "getLeaderboardBySum", "getLeaderboardByMax", "changeGold", "pushMailUser2",
    "pushMailQuestion", "getMail", "getMailList", "addFriend", "getFriendList", "getNotice", "getPush",
    "getCurrency", "acceptCurrency", "getGift", "jifenService", "activeJifenService", "cpJifenService",
    "getRecommend", "getDefinedItem", "exchange",
};
constexpr size_t kTagCount = sizeof(kTags) / sizeof(kTags[0]);

void deliver(const char* tag, bool succeeded, const uint8_t* body, size_t size)
{
    engine::HttpRequest* request = new engine::HttpRequest();
    request->setTag(tag);
    engine::HttpResponse* response = new engine::HttpResponse(request);
    request->release();
    response->setSucceed(succeeded);
    response->setResponseCode(succeeded ? 200 : 0);
    response->setResponseData(std::vector<char>(body, body + size));
    Orvex::getInstance()->getImpl()->onHttpRequestCompleted(nullptr, response);
    response->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::FuzzGame& game = fuzz::FuzzGame::instance();
    game.beginInput();
    Orvex::getInstance()->initialize(OrvexCallback::getInstance(), false);
    game.loadGameState();
    game.runScene(MainLayer::scene());
    deliver(kTags[(data[0] >> 1) % kTagCount], data[0] & 1, data + 1, size - 1);
    game.frames(40);
    engine::Point middle(640, 960);
    game.touchDown(middle);
    game.touchUp(middle);
    game.frames(20);
    // A login reply sends requests of its own: the client goes with the
    // input, its worker stopped and what it still held dropped.
    Orvex::getInstance()->finalize();
    engine::HttpClient::destroyInstance();
    game.endInput();
    return 0;
}

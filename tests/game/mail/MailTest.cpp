#include "tests/game/mail/MailTest.h"

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Platform/AdManager.h"
#include "Widgets/DialogLayer.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

void MailTest::SetUp()
{
    GameTest::SetUp();
    ASSERT_TRUE(GameConfigs::getInstance()->initialize());
    ASSERT_TRUE(StringManager::getInstance()->initialize(0));
    AdManager::getInstance()->reset();
    AdManager::getInstance()->initialize();
    SimpleAudioEngine::getInstance()->clearHistory();
    clearRecordedMessageBoxes();
    DialogLayer::offlineNoticeShown = false;
    DicManager::shareDicManager()->manageData();
    Orvex::getInstance()->initialize(OrvexCallback::getInstance(), true);
    base_ = Scene::create();
    runScene(base_);
}

void MailTest::TearDown()
{
    GameTest::TearDown();
    DicManager::destroyInstance();
    TextureCache::getInstance()->removeAllTextures();
    AdManager::getInstance()->reset();
    GameConfigs::getInstance()->finalize();
    clearRecordedMessageBoxes();
}

Point MailTest::frame(float x, float y)
{
    return Point(x * 2, 1920 - y * 1.84f);
}

Scene* MailTest::running()
{
    return Director::getInstance()->getRunningScene();
}

void MailTest::pushAndSettle(Scene* scene)
{
    Director::getInstance()->pushScene(scene);
    advance(0.5);
}

void MailTest::giveMails(int count)
{
    DicManager* manager = DicManager::shareDicManager();
    for (int i = 1; i <= count; ++i) {
        manager->mailList.push_back(new MailInfo{std::to_string(i), "system", "mail " + std::to_string(i)});
    }
}

size_t MailTest::requests(const std::string& operation)
{
    return logs().count(operation + " failed: Please login first!");
}

bool MailTest::shownBox(int messageId, int titleId) const
{
    StringManager* strings = StringManager::getInstance();
    for (const MessageBoxRecord& box : recordedMessageBoxes()) {
        if (box.text == strings->getString(messageId) && box.title == strings->getString(titleId)) return true;
    }
    return false;
}

size_t MailTest::boxCount() const
{
    return recordedMessageBoxes().size();
}

bool MailTest::played(const std::string& file) const
{
    for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
        if (call.op == "playEffect" && call.file == file) return true;
    }
    return false;
}

/*
 * Gives the mail tests a plain base scene to push screens onto, and reads back what those screens
 * did from the log, the recorded message boxes and the sound effects. SetUp must run before a test
 * pushes a scene, since it loads the game state, initialises the service client and starts the
 * base scene.
 */
#include "tests/game/mail/MailTest.h"

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Widgets/DialogLayer.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

void MailTest::SetUp()
{
    GameStateTest::SetUp();
    // Recorded boxes and the static notice flag outlive a single test, so both are reset to keep
    // the counts independent of test order.
    clearRecordedMessageBoxes();
    DialogLayer::offlineNoticeShown = false;
    Orvex::getInstance()->initialize(OrvexCallback::getInstance(), true);
    base_ = Scene::create();
    runScene(base_);
}

void MailTest::TearDown()
{
    GameStateTest::TearDown();
    TextureCache::getInstance()->removeAllTextures();
    clearRecordedMessageBoxes();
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
        // Ids start at 1, so mail "1" belongs to row 0 of the first page.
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
        // Text and title must match in the same box; a match spread over two boxes does not count.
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
    return effectCount(file) > 0;
}

/*
 * Measures pictures through the shared texture cache, and presets the flags in two singletons that
 * a hub test needs in place before it builds the hub scene.
 */
#include "LayoutTest.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

engine::Size LayoutTest::pictureSize(const char* file)
{
    return engine::TextureCache::getInstance()->addImage(file)->getContentSize();
}

void LayoutTest::quietHubEntry()
{
    engine::UserDefault::getInstance()->setBoolForKey("isMainLayerLoaded", true);
    DicManager::shareDicManager()->loginRewardChecked = true;
    DicManager::shareDicManager()->setAchieveMentType(AchieveMentReached, 31);
}

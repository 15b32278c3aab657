#include "LayoutTest.h"

#include <fstream>

#include "Common/Config/GameConfigs.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

void LayoutTest::useGameXml(const std::string& xml)
{
    std::ofstream(tempDir().file("Game.xml")) << xml;
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    if (paths.empty() || paths.front() != tempDir().path()) paths.insert(paths.begin(), tempDir().path());
    files->setSearchPaths(paths);
    GameConfigs::getInstance()->finalize();
    ASSERT_TRUE(GameConfigs::getInstance()->initialize());
}

engine::Size LayoutTest::pictureSize(const char* file)
{
    return engine::TextureCache::getInstance()->addImage(file)->getContentSize();
}

/*
 * Reads the window size and layout scales once in init, so a subclass must call it before placing
 * anything.
 */
#include "Widgets/CustomWidget.h"

#include "Platform/ScreenLayout.h"
#include "engine/scene/Director.h"

using namespace engine;

bool CustomWidget::init()
{
    if (!Layer::init()) return false;
    Size window = Director::getInstance()->getWinSize();
    width_ = window.width;
    height_ = window.height;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::plainSy();
    return true;
}

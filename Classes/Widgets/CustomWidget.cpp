#include "Widgets/CustomWidget.h"

#include "engine/scene/Director.h"

using namespace engine;

bool CustomWidget::init()
{
    if (!Layer::init()) return false;
    Size window = Director::getInstance()->getWinSize();
    width_ = window.width;
    height_ = window.height;
    sx_ = width_ / 640;
    sy_ = height_ / 960;
    return true;
}

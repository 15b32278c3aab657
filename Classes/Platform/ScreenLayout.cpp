/*
 * Turns design coordinates into window points and fits the banner backdrop. The banner factor
 * comes from AdManager on each call, so results follow its current value.
 */
#include "Platform/ScreenLayout.h"

#include "Platform/AdManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

Size window()
{
    return Director::getInstance()->getWinSize();
}

}  // namespace

float ScreenLayout::sx()
{
    return window().width / kFrameWidth;
}

float ScreenLayout::sy()
{
    return plainSy() * AdManager::getInstance()->getScaleYForBanner();
}

float ScreenLayout::plainSy()
{
    return window().height / kFrameHeight;
}

Point ScreenLayout::toScreen(float x, float yFromTop)
{
    // With a 1920 high window and factor 0.9, sy is 1.8 and y 960 lands at 192, the top of the
    // banner band.
    return Point(x * sx(), window().height - yFromTop * sy());
}

float ScreenLayout::bannerBandHeight()
{
    return (1 - AdManager::getInstance()->getScaleYForBanner()) * window().height;
}

Sprite* ScreenLayout::addBannerBackdrop(Node* parent, int z)
{
    float centreY = bannerBandHeight() * 0.5f;
    Sprite* backdrop = Sprite::create("banner_backdrop.png");
    backdrop->setPosition(kFrameWidth / 2 * sx(), centreY);
    backdrop->setScaleX(sx());
    float pictureHeight = backdrop->getContentSize().height;
    // Twice the centre is the band height; an empty picture would divide by zero.
    if (pictureHeight > 0) backdrop->setScaleY(2 * centreY / pictureHeight);
    if (parent) parent->addChild(backdrop, z);
    return backdrop;
}

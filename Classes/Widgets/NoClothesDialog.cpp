/*
 * Shows one fixed picture and turns touch on in init; the registration override makes the layer a
 * swallowing delegate, and the first touch removes it.
 */
#include "Widgets/NoClothesDialog.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

const int kNoClothesPriority = -130;

}  // namespace

NoClothesDialog* NoClothesDialog::create()
{
    return engine::createInitialized<NoClothesDialog>();
}

bool NoClothesDialog::init()
{
    if (!CustomWidget::init()) return false;
    Sprite* picture = Sprite::create("S_tishi-hd.png");
    picture->setAnchorPoint(Point(1, 1));
    // Places the top right corner: (1064, 1238) in a 1280 x 1920 window at scale 2.
    picture->setPosition(532 * sx_, height_ - 341 * sy_);
    picture->setScaleX(sx_);
    picture->setScaleY(sy_);
    addChild(picture);
    setTouchEnabled(true);
    return true;
}

void NoClothesDialog::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kNoClothesPriority, true);
}

bool NoClothesDialog::ccTouchBegan(Touch*, Event*)
{
    removeFromParentAndCleanup(true);
    return true;
}

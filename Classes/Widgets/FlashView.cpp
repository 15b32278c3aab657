/*
 * Pins a sprite's bottom-left corner to the parent's origin and runs its two actions back to back,
 * 0.4 s and 0.5 s, so it is transparent after 0.9 s.
 */
#include "Widgets/FlashView.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const float kFlashBlink = 0.4f;
const float kFlashFade = 0.5f;

}  // namespace

void FlashView::addTo(Node* parent, float width, float height)
{
    Sprite* flash = Sprite::create("flash-hd.png", Rect(0, 0, width, height));
    flash->setAnchorPoint(Point(0, 0));
    flash->setPosition(0, 0);
    parent->addChild(flash);
    flash->runAction(Sequence::create(Blink::create(kFlashBlink, 1), FadeOut::create(kFlashFade), nullptr));
}

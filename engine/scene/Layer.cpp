/*
 * Connects a window-sized node to the touch and keypad dispatchers for as long as it is running.
 * The enabled flags record what is wanted, while touchRegistered_ records whether the touch
 * dispatcher currently has the layer. Setters called before onEnter just store their value;
 * onEnter acts on it, and onExit undoes the registration but keeps the flags, so entering again
 * restores it.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

TouchDispatcher* dispatcher()
{
    return Director::getInstance()->getTouchDispatcher();
}

}  // namespace

Layer* Layer::create()
{
    Layer* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init()
{
    // The position then places the bottom-left corner, while the centre anchor still serves
    // scaling and rotation.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    if (touchMode_ == TouchMode::AllAtOnce) {
        dispatcher()->addStandardDelegate(this, touchPriority_);
    } else {
        dispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

// Goes by touchRegistered_, so a second call does nothing.
void Layer::unregisterTouches()
{
    if (!touchRegistered_) return;
    touchRegistered_ = false;
    dispatcher()->removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    } else {
        unregisterTouches();
    }
}

// Changing how the layer registers while it is registered registers it
// anew.
void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchRegistered_) {
        // Off and on again, because the mode is read in registerWithTouchDispatcher; afterwards
        // touchEnabled_ is true as before.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchRegistered_) dispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    // A standard registration does not pass the swallow flag, so it need not be renewed.
    if (touchRegistered_ && touchMode_ == TouchMode::OneByOne) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

bool Layer::ccTouchBegan(Touch* touch, Event* event)
{
    // Claims nothing; a targeted layer must override this to receive the rest of a touch.
    return false;
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        keypad->addDelegate(this);
    } else {
        keypad->removeDelegate(this);
    }
}

void Layer::onEnter()
{
    // Registration comes before Node::onEnter, so this layer is registered ahead of its children.
    if (touchEnabled_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    unregisterTouches();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine

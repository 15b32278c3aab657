/*
 * Slides one label through a clipped strip using actions. Each new message first stops the label's
 * running actions, then queues its entry and, with auto-hide, its exit beside it. The exit's delay
 * outlasts the entry, so the two moves do not overlap.
 */
#include "Widgets/StatusBar.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

// The strip the message shows in, and how far it travels, in frame points.
const float kStripHeight = 35;
const float kLeaveHeight = 40;
// The time a message stays before it leaves.
const float kHideDelay = 3.5f;

}  // namespace

StatusBar* StatusBar::create()
{
    return engine::createInitialized<StatusBar>();
}

StatusBar::~StatusBar()
{
    safeRelease(label_);
}

bool StatusBar::init()
{
    if (!CustomWidget::init()) return false;
    // At height 1920 and scale 2 the label's top waits at 1840, under the strip's lower edge at
    // 1850; it rises to 1910 and leaves to 1990.
    origin_ = Point(width_ * 0.5f, height_ - 40 * sy_);
    label_ = Label::create("test", "Constantia", 27);
    label_->setAnchorPoint(Point(0.5f, 1));
    label_->setScale(sx_);
    label_->setColor(Color3B(0, 0, 0));
    label_->setPosition(origin_);
    addChild(label_);
    label_->retain();
    return true;
}

const std::string& StatusBar::getMessage() const
{
    static const std::string none;
    return label_ ? label_->getString() : none;
}

void StatusBar::resetLabel(const char* text, bool autoHide)
{
    // Also cancels the previous message's pending exit, which would otherwise carry the new text
    // away early.
    label_->stopAllActions();
    label_->setString(text ? text : "");
    autoHide_ = autoHide;
}

void StatusBar::showMessage(const char* text, bool autoHide)
{
    if (!label_) return;
    resetLabel(text, autoHide);
    label_->setPosition(origin_);
    label_->runAction(Spawn::create(MoveBy::create(0.75f, Point(0, kStripHeight * sy_)), FadeIn::create(0.75f),
                                    nullptr));
    if (autoHide) hide();
}

void StatusBar::changeMessage(const char* text, bool autoHide)
{
    if (!label_) return;
    resetLabel(text, autoHide);
    // Hides the new text at once, so it does not flash where the old message stood before Place
    // moves it.
    label_->setOpacity(0);
    label_->runAction(Sequence::create(
        Place::create(origin_),
        Spawn::create(MoveBy::create(0.8f, Point(0, kStripHeight * sy_)), FadeIn::create(0.75f), nullptr),
        nullptr));
    if (autoHide) hide();
}

void StatusBar::hide()
{
    if (!label_) return;
    label_->runAction(Sequence::create(
        DelayTime::create(kHideDelay),
        Spawn::create(MoveBy::create(0.8f, Point(0, kLeaveHeight * sy_)), FadeOut::create(0.75f), nullptr),
        nullptr));
}

bool StatusBar::getClipRect(Rect& rect) const
{
    Rect strip(0, height_ - kStripHeight * sy_, width_, kStripHeight * sy_);
    // The strip is built in window coordinates and converted, so it stays at the window's top
    // wherever the bar's parent puts it.
    rect = rectApplyAffineTransform(strip, worldToNodeTransform());
    return true;
}

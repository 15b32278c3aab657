/*
 * Converts between the host window's pixels and the design area, and turns host pointer events
 * into Touch objects for the touch dispatcher. Both size setters feed updateScale, whose factors
 * the conversions and the touch path share. The begin, move, end and cancel entries meet in
 * handleTouches, which finds or creates the Touch for an id in touches_, dispatches the batch and
 * then forgets ended touches. An id must begin before its later events count.
 */
#include "engine/scene/GLView.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

GLView* GLView::create(const std::string& name)
{
    GLView* view = new GLView(name);
    view->autorelease();
    return view;
}

GLView::GLView(std::string name) : name_(std::move(name))
{
}

GLView::~GLView()
{
    // The map holds the reference each Touch was created with, so touches still in progress are
    // given up here.
    for (auto& item : touches_) item.second->release();
}

void GLView::setFrameSize(float width, float height)
{
    // Both sizes must be positive, because the scale is frame over design and viewToDesign divides
    // by the scale. A refused size leaves the old one in force.
    if (width <= 0 || height <= 0) {
        log("GLView: frame size %.0f x %.0f ignored", width, height);
        return;
    }
    frameSize_ = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) {
        log("GLView: design size %.0f x %.0f ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    updateScale();
}

void GLView::updateScale()
{
    // Exact fit: each axis stretched on its own.
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

// With a 320 x 480 frame and a 640 x 960 design both scales are 0.5, so view (80, 120) gives x =
// 160 and y = 960 - 240 = 720.
Point GLView::viewToDesign(const Point& viewPixels) const
{
    return Point(viewPixels.x / scaleX_, designSize_.height - viewPixels.y / scaleY_);
}

Point GLView::designToView(const Point& design) const
{
    return Point(design.x * scaleX_, (designSize_.height - design.y) * scaleY_);
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Began, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Moved, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Ended, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Cancelled, count, ids, xs, ys);
}

void GLView::handleTouches(Phase phase, int count, const int ids[], const float xs[],
                           const float ys[])
{
    if (count <= 0 || !ids || !xs || !ys) return;
    TouchList list;
    for (int i = 0; i < count; ++i) {
        Point design = viewToDesign(Point(xs[i], ys[i]));
        Point inView(xs[i] / scaleX_, ys[i] / scaleY_);
        auto found = touches_.find(ids[i]);
        if (phase == Phase::Began) {
            if (found != touches_.end()) {
                log("GLView: touch %d began twice; ignored", ids[i]);
                continue;
            }
            Touch* touch = new Touch();
            touch->setTouchInfo(ids[i], design, inView);
            found = touches_.emplace(ids[i], touch).first;
        } else if (found == touches_.end()) {
            continue;  // a touch that never began here
        } else {
            found->second->setTouchInfo(ids[i], design, inView);
        }
        list.push_back(found->second);
    }
    if (list.empty()) return;
    // Indexed by Phase, so the order must match that enum.
    static const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                        TouchPhase::Cancelled};
    // Keeps each touch alive through the handlers and the erase below, which still reads its id.
    for (Touch* t : list) t->retain();
    Director::getInstance()->getTouchDispatcher()->touches(list, phases[int(phase)]);
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* t : list) {
            auto found = touches_.find(t->getID());
            // An id listed twice is erased once, and a different touch now held under the same id
            // is left alone.
            if (found != touches_.end() && found->second == t) {
                touches_.erase(found);
                t->release();
            }
        }
    }
    for (Touch* t : list) t->release();
}

void GLView::cancelAllTouches()
{
    // Copied out before the call, because cancelling erases from touches_.
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (auto& item : touches_) {
        Point view = designToView(item.second->getLocation());
        ids.push_back(item.first);
        xs.push_back(view.x);
        ys.push_back(view.y);
    }
    handleTouchesCancel(int(ids.size()), ids.data(), xs.data(), ys.data());
}

void GLView::setIMEKeyboardState(bool open)
{
    imeOpen_ = open;
}

}  // namespace engine

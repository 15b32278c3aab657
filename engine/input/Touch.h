// Touch is one finger (or the mouse) on the screen, from its start to its
// end. Locations are in design GL coordinates (origin bottom-left, y up);
// "in view" locations are design units with the origin top-left, y down.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, const Point& glLocation, const Point& viewLocation);

    int getID() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    Point getLocationInView() const { return viewLocation_; }
    Point getPreviousLocationInView() const { return previousView_; }

    // Moves the touch; the first call also sets the start.
    void setTouchInfo(int id, const Point& glLocation, const Point& viewLocation);

private:
    int id_ = 0;
    bool started_ = false;
    Point location_, previous_, start_;
    Point viewLocation_, previousView_;
};

using TouchList = std::vector<Touch*>;

}  // namespace engine

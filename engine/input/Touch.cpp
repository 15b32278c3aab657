/*
 * Tracks one touch's start, previous and latest positions across successive updates.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch::Touch(int id, const Point& glLocation, const Point& viewLocation)
{
    setTouchInfo(id, glLocation, viewLocation);
}

void Touch::setTouchInfo(int id, const Point& glLocation, const Point& viewLocation)
{
    id_ = id;
    // The constructor makes the first call, so a new touch has its start, previous and current
    // points equal.
    if (!started_) {
        started_ = true;
        start_ = previous_ = glLocation;
        previousView_ = viewLocation;
    } else {
        previous_ = location_;
        previousView_ = viewLocation_;
    }
    location_ = glLocation;
    viewLocation_ = viewLocation;
}

}  // namespace engine

/*
 * Records touch positions; a start also resets the previous point, making its delta zero.
 */
#include "engine/Event.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, bool isStart) {
    id_ = id;
    if (isStart) {
        start_ = location;
        previous_ = location;
    } else {
        previous_ = location_;
    }
    location_ = location;
}

}  // namespace engine

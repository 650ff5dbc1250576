#include "diagram/Gesture.h"

#include <cstdlib>

namespace pd {

void TPressGesture::Press(platform::TPoint at) {
    origin_ = at;
    pressed_ = true;
    dragging_ = false;
}

bool TPressGesture::Move(platform::TPoint to, int dragDistance) {
    if (pressed_ && !dragging_) {
        // In 64 bits: positions come from the window system and may lie anywhere in int's range.
        const long long moved = std::llabs(static_cast<long long>(to.X) - origin_.X) +
                                std::llabs(static_cast<long long>(to.Y) - origin_.Y);
        dragging_ = moved >= dragDistance;
    }
    return dragging_;
}

}  // namespace pd

#pragma once

#include "platform/Types.h"

namespace pd {

// One button press followed to its release. It stays a click while the pointer keeps within the
// drag distance of where the button went down, as a hand's jitter does, and becomes a drag for
// good once it has moved that far: moving back does not make it a click again.
class TPressGesture {
  public:
    void Press(platform::TPoint at);
    // The pointer moved to `to` with the button held; answers whether the press is a drag now.
    // `dragDistance` counts along both axes together (a Manhattan length), as window systems
    // measure it.
    bool Move(platform::TPoint to, int dragDistance);
    // Forgets the press: after a release, or when it is cancelled.
    void End() { pressed_ = dragging_ = false; }

    bool Pressed() const { return pressed_; }
    bool Dragging() const { return dragging_; }
    bool Click() const { return pressed_ && !dragging_; }
    platform::TPoint Origin() const { return origin_; }

  private:
    platform::TPoint origin_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace pd

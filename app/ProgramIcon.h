#pragma once

#include <QIcon>
#include <QPixmap>

namespace app {

// The application's icon: a tiny two-field phase diagram, drawn at start-up.
QIcon ProgramIcon();

// The icon's picture at `size` x `size` pixels. It is drawn on a grid of 32 units: the plot
// spans 3..29 in both directions and the liquidus meets the horizontal line at 21.
QPixmap ProgramPicture(int size);

}  // namespace app

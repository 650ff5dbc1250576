#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace pd2c {
class TPD2cDig;
}
namespace pd3c {
class TPD3cDig;
}

namespace app {

// The diagram's picture at `size`, drawn by the control itself with the layout of that size
// (fonts and margins grow with it), as on the screen with a shown mark's readout, but never the
// pointer's. A null image for an empty size.
//
// The control that the window shows is painted at the other size for a moment, with its host
// told nothing, and painted back at its own size before the host hears of it again, so the
// screen never shows the other size and ends as it was. Only the pointer's readout and guides
// go: the control is told that the pointer left the plot (it is on a menu or in a dialog while
// the command runs; the host passes no leave events), and the next movement over the plot
// brings them back. A second control set up like the shown one could not show a zoomed-in view:
// zooming in keeps colour samples of the unzoomed screen that no setting carries over.
QImage RenderPicture(pd2c::TPD2cDig& dig, QSize size);
// The same for the ternary diagram. Isotherms not yet computed, or still being computed, are
// finished for the picture.
QImage RenderPicture(pd3c::TPD3cDig& dig, QSize size);

// Writes the picture into `path`: as PDF when the name ends in ".pdf" (the picture across the
// width of an A4 page inside 10 mm margins, landscape when it fits so, else portrait), else as
// PNG. The file appears only whole: it is written
// to a temporary file in the same folder and renamed over `path` at the end, so a failure
// leaves whatever was there before. Returns the reason of a failure, empty on success.
QString WritePicture(const QImage& picture, const QString& path);

}  // namespace app

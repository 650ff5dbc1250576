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

// The diagram's picture at `size`, drawn by the control's Render with the layout of that size
// (fonts and margins grow with it), as on the screen with a shown mark's readout, but never the
// pointer's. A null image for an empty size. The control on the screen is left alone: its size,
// its picture and its readouts stay as they are.
QImage RenderPicture(const pd2c::TPD2cDig& dig, QSize size);
// The same for the ternary diagram. Isotherms not yet computed, or still being
// computed, are finished first, on the control's own screen, from the picture they started on.
QImage RenderPicture(pd3c::TPD3cDig& dig, QSize size);

// The diagram's picture laid out at `logical` size (the layout, fonts and margins of a control
// of that size) and drawn at `scale` device pixels per logical pixel: an image of
// round(logical * scale) pixels whose text, lines and marks keep the proportions of the
// logical picture. Transparent: the paper shows through (alpha), else the paper is white.
// Scales are held within platform::MinDeviceScale to MaxDeviceScale; a null image for an empty
// size. Otherwise as the two-argument form.
QImage RenderPicture(const pd2c::TPD2cDig& dig, QSize logical, double scale, bool transparent);
QImage RenderPicture(pd3c::TPD3cDig& dig, QSize logical, double scale, bool transparent);

// Writes the picture into `path`: as PDF when the name ends in ".pdf" (the picture across the
// width of an A4 page inside 10 mm margins, landscape when it fits so, else portrait), else as
// PNG. The file appears only whole: it is written
// to a temporary file in the same folder and renamed over `path` at the end, so a failure
// leaves whatever was there before. Returns the reason of a failure, empty on success.
QString WritePicture(const QImage& picture, const QString& path);

}  // namespace app

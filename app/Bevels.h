#pragma once

class QPainter;
class QPalette;
class QRect;

namespace app {

enum class TBevel { Lowered, Raised };

// The edges of a classic panel: a one-pixel outer bevel on `rect` and, `borderWidth` pixels
// inside it, a one-pixel inner bevel. A lowered outer and a raised inner bevel give the
// engraved frame of the splash window and the About box.
void DrawPanelBevels(QPainter& painter, const QRect& rect, const QPalette& palette, TBevel outer,
                     TBevel inner, int borderWidth);

}  // namespace app

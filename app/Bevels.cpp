/*
 * Draws a classic panel's frame as two one-pixel shaded bevels.
 */
#include "app/Bevels.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace app {

void DrawPanelBevels(QPainter& painter, const QRect& rect, const QPalette& palette, TBevel outer,
                     TBevel inner, int borderWidth) {
    qDrawShadePanel(&painter, rect, palette, outer == TBevel::Lowered, 1);
    // Inset past the outer bevel's pixel and the border: borderWidth 2 gives 3.
    const int in = 1 + borderWidth;
    qDrawShadePanel(&painter, rect.adjusted(in, in, -in, -in), palette, inner == TBevel::Lowered,
                    1);
}

}  // namespace app

#include "app/PanelStyle.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyleOption>

namespace app {

namespace {

// Where the caption starts, and the blank it keeps from the frame's line on either side.
constexpr int CaptionIndent = 8;
constexpr int CaptionPadding = 2;
// The etched frame's two lines.
constexpr int FrameInset = 2;

// The caption's cell: as high as a line of the box's font, its middle on the frame's top line.
QRect CaptionRect(const QStyleOptionGroupBox& box) {
    const QFontMetrics& metrics = box.fontMetrics;
    const int width =
        box.text.isEmpty() ? 0 : metrics.horizontalAdvance(box.text) + 2 * CaptionPadding;
    const QRect cell(box.rect.left() + CaptionIndent, box.rect.top(),
                     std::min(width, box.rect.width() - 2 * CaptionIndent), metrics.height());
    return cell;
}

}  // namespace

TPanelStyle::TPanelStyle() = default;

QRect TPanelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QRect caption = CaptionRect(*box);
    const int frameTop = box->rect.top() + box->fontMetrics.height() / 2;
    switch (subControl) {
        case SC_GroupBoxFrame:
            return QRect(box->rect.left(), frameTop, box->rect.width(),
                         box->rect.bottom() - frameTop + 1);
        case SC_GroupBoxLabel:
            return caption;
        case SC_GroupBoxContents:
            return QRect(QPoint(box->rect.left() + FrameInset, caption.bottom() + 1),
                         QPoint(box->rect.right() - FrameInset, box->rect.bottom() - FrameInset));
        default:
            return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void TPanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The frame is the etched line of classic group boxes, drawn here: some styles (Fusion)
    // move their own group box frame down by a caption's height, away from the caption.
    const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    painter->save();
    // The caption interrupts the frame's line; whatever lies behind the box shows through.
    painter->setClipRegion(QRegion(frame).subtracted(caption), Qt::IntersectClip);
    qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    painter->restore();

    if (!box->text.isEmpty()) {
        proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic,
                              box->palette, box->state.testFlag(State_Enabled), box->text,
                              QPalette::WindowText);
    }
}

}  // namespace app

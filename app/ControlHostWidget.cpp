#include "app/ControlHostWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "app/QtPlatform.h"

namespace app {

namespace {

std::optional<platform::TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return platform::mbLeft;
        case Qt::RightButton:
            return platform::mbRight;
        case Qt::MiddleButton:
            return platform::mbMiddle;
        default:
            return std::nullopt;
    }
}

// Keys and the buttons held while the event happened; for a press that includes the pressed
// button, for a release it no longer does, as Qt reports them.
platform::TShiftState ToShiftState(const QMouseEvent& event) {
    struct KeyFlag {
        Qt::KeyboardModifier Key;
        platform::TShiftFlag Flag;
    };
    static constexpr std::array<KeyFlag, 3> Keys = {{{Qt::ShiftModifier, platform::ssShift},
                                                     {Qt::ControlModifier, platform::ssCtrl},
                                                     {Qt::AltModifier, platform::ssAlt}}};
    struct ButtonFlag {
        Qt::MouseButton Button;
        platform::TShiftFlag Flag;
    };
    static constexpr std::array<ButtonFlag, 3> Buttons = {{{Qt::LeftButton, platform::ssLeft},
                                                           {Qt::RightButton, platform::ssRight},
                                                           {Qt::MiddleButton, platform::ssMiddle}}};
    platform::TShiftState shift;
    for (const KeyFlag& key : Keys) {
        if (event.modifiers().testFlag(key.Key)) {
            shift |= key.Flag;
        }
    }
    for (const ButtonFlag& button : Buttons) {
        if (event.buttons().testFlag(button.Button)) {
            shift |= button.Flag;
        }
    }
    return shift;
}

// The pixel under the pointer. Qt may report a position between pixels (sub-pixel motion); the
// pixel is the one whose square holds it, so the position is floored, not rounded.
QPoint PixelAt(const QMouseEvent& event) {
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    const QPointF at = event.position();
    return {static_cast<int>(std::clamp(std::floor(at.x()), Lowest, Highest)),
            static_cast<int>(std::clamp(std::floor(at.y()), Lowest, Highest))};
}

}  // namespace

TControlHostWidget::TControlHostWidget(platform::Control& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    // The control paints every pixel of its area, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(ToCursorShape(control_.Cursor()));
    control_.SetHost(this);
}

TControlHostWidget::~TControlHostWidget() {
    control_.SetHost(nullptr);
}

void TControlHostWidget::ControlInvalidated() {
    update();
}

void TControlHostWidget::ScreenChanged(const platform::TRect& rect) {
    // While paintEvent brings the control up to date it blits the result itself.
    if (!updatingControl_) {
        update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    }
}

void TControlHostWidget::CursorChanged(platform::TCursor cursor) {
    setCursor(ToCursorShape(cursor));
}

void TControlHostWidget::paintEvent(QPaintEvent* event) {
    if (control_.PaintPending()) {
        {
            const QScopedValueRollback<bool> updating(updatingControl_, true);
            control_.Update();
        }
        // A whole new picture: a paint for part of the widget must not leave the rest stale.
        if (!event->rect().contains(rect())) {
            update();
        }
    }
    const platform::TBitmap& screen = control_.Screen();
    // Pixels are 0x00BBGGRR, which little-endian memory holds as the bytes R, G, B, 0: RGBX8888
    // reads them in place and ignores the fourth byte.
    const QImage image(reinterpret_cast<const uchar*>(screen.Bits()), screen.Width(),
                       screen.Height(), static_cast<qsizetype>(screen.Width()) * 4,
                       QImage::Format_RGBX8888);
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), image, area);
}

void TControlHostWidget::resizeEvent(QResizeEvent* event) {
    control_.SetSize(event->size().width(), event->size().height());
}

void TControlHostWidget::mousePressEvent(QMouseEvent* event) {
    PassMouseDown(event, {});
}

void TControlHostWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    PassMouseDown(event, platform::ssDouble);
}

void TControlHostWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(*event);
    control_.MouseMove(ToShiftState(*event), at.x(), at.y());
}

void TControlHostWidget::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<platform::TMouseButton> button = ToMouseButton(event->button());
    if (!button) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = PixelAt(*event);
    control_.MouseUp(*button, ToShiftState(*event), at.x(), at.y());
}

void TControlHostWidget::PassMouseDown(QMouseEvent* event, platform::TShiftState extra) {
    const std::optional<platform::TMouseButton> button = ToMouseButton(event->button());
    if (!button) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = PixelAt(*event);
    control_.MouseDown(*button, ToShiftState(*event) | extra, at.x(), at.y());
}

}  // namespace app

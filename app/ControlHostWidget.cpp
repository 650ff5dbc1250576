#include "app/ControlHostWidget.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>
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

// The control's device scale for a device pixel ratio: the ratio, held within what a bitmap
// accepts.
double ScaleFor(double ratio) {
    return std::clamp(ratio > 0 ? ratio : 1.0, platform::MinDeviceScale, platform::MaxDeviceScale);
}

}  // namespace

TControlHostWidget::TControlHostWidget(platform::Control& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    // The control paints every pixel of its area, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click takes the focus, so that Escape reaches the control that was just used.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(ToCursorShape(control_.Cursor()));
    control_.SetDragDistance(QApplication::startDragDistance());
    control_.SetDeviceScale(ScaleFor(devicePixelRatioF()));
    control_.SetHost(this);
}

TControlHostWidget::~TControlHostWidget() {
    control_.SetHost(nullptr);
}

void TControlHostWidget::ControlInvalidated() {
    // Invalidations until the call runs make one paint. The flag drops before the paint, so an
    // invalidation from an event the paint lets run queues a call of its own.
    if (updateQueued_) {
        return;
    }
    updateQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updateQueued_ = false;
            UpdateControl();
        },
        Qt::QueuedConnection);
}

void TControlHostWidget::ScreenChanged(const platform::TRect& rect) {
    const double scale = control_.DeviceScale();
    if (scale == 1.0) {
        update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
        return;
    }
    // Device pixels to the logical ones that hold them.
    const int left = static_cast<int>(std::floor(rect.Left / scale));
    const int top = static_cast<int>(std::floor(rect.Top / scale));
    const int right = static_cast<int>(std::ceil(rect.Right / scale));
    const int bottom = static_cast<int>(std::ceil(rect.Bottom / scale));
    update(QRect(left, top, right - left, bottom - top));
}

void TControlHostWidget::CursorChanged(platform::TCursor cursor) {
    setCursor(ToCursorShape(cursor));
}

void TControlHostWidget::UpdateControl() {
    // A hidden widget is painted when it is shown; until then the paint would be wasted.
    if (!isVisible() || !control_.PaintPending()) {
        return;
    }
    control_.Update();
    // A whole new picture; resizing the bitmap, for one, changes pixels the control never
    // reports.
    update();
}

void TControlHostWidget::FollowDeviceScale() {
    const double scale = ScaleFor(devicePixelRatioF());
    if (scale == control_.DeviceScale()) {
        return;
    }
    control_.SetDeviceScale(scale);
    UpdateControl();
}

void TControlHostWidget::WatchScreen() {
    QWindow* window = this->window()->windowHandle();
    if (screenWatched_ || window == nullptr) {
        return;
    }
    screenWatched_ = true;
    connect(window, &QWindow::screenChanged, this, [this] { FollowDeviceScale(); });
}

bool TControlHostWidget::event(QEvent* event) {
    // Qt tells a widget of a new screen, and (from 6.6) of a new ratio on the same screen.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        FollowDeviceScale();
    }
    return QWidget::event(event);
}

void TControlHostWidget::paintEvent(QPaintEvent* event) {
    const platform::TBitmap& screen = control_.Screen();
    // Pixels are 0x00BBGGRR, which little-endian memory holds as the bytes R, G, B, 0: RGBX8888
    // reads them in place and ignores the fourth byte.
    QImage image(reinterpret_cast<const uchar*>(screen.Bits()), screen.Width(), screen.Height(),
                 static_cast<qsizetype>(screen.Width()) * 4, QImage::Format_RGBX8888);
    QPainter painter(this);
    const QRect area = event->rect();
    const double scale = control_.DeviceScale();
    if (scale == 1.0 && devicePixelRatioF() == 1.0) {
        painter.drawImage(area.topLeft(), image, area);
    } else {
        // The image's own ratio makes Qt place its device pixels one for one on a window of
        // that ratio; the painter clips the copy to the area being painted.
        image.setDevicePixelRatio(scale);
        painter.setClipRect(area);
        painter.drawImage(QPointF(0, 0), image);
    }
    if (ScaleFor(devicePixelRatioF()) != scale && !scaleQueued_) {
        // A ratio that changed unannounced; the control paints outside the paint event.
        scaleQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scaleQueued_ = false;
                FollowDeviceScale();
            },
            Qt::QueuedConnection);
    }
}

void TControlHostWidget::resizeEvent(QResizeEvent* event) {
    control_.SetDeviceScale(ScaleFor(devicePixelRatioF()));
    control_.SetSize(event->size().width(), event->size().height());
    // The window system has a resized window painted before any queued call runs; painting the
    // control now keeps the cleared bitmap off the screen.
    UpdateControl();
}

void TControlHostWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchScreen();
    // The first picture is ready before the window is exposed, at the ratio of its screen.
    FollowDeviceScale();
    UpdateControl();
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

void TControlHostWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    control_.KeyDown(platform::vkEscape, {});
}

}  // namespace app

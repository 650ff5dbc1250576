#pragma once

#include <QWidget>

#include "platform/Control.h"

namespace app {

// Shows one platform::Control in a Qt window and feeds it Qt's input. The control draws into
// its screen bitmap; paintEvent only copies the bitmap's changed rectangle in one blit. The
// control paints outside any paint event, from a queued call that its invalidation schedules (or
// at once when shown or resized, so the window never shows a cleared bitmap).
// The widget keeps no state of the control's own.
//
// The control draws at the widget's device pixel ratio (a HiDPI screen's 2, say): its screen
// bitmap has device pixels, which reach the window one for one, while sizes and pointer
// positions stay in Qt's logical pixels, which are the control's. The ratio is followed when it
// changes (the window moves to another screen, the screen's scale changes).
//
// The control must outlive the widget: the widget unregisters itself from it when destroyed.
class TControlHostWidget : public QWidget, public platform::IControlHost {
    Q_OBJECT

  public:
    explicit TControlHostWidget(platform::Control& control, QWidget* parent = nullptr);
    ~TControlHostWidget() override;
    TControlHostWidget(const TControlHostWidget&) = delete;
    TControlHostWidget& operator=(const TControlHostWidget&) = delete;

    platform::Control& HostedControl() const { return control_; }

    // IControlHost
    void ControlInvalidated() override;
    void ScreenChanged(const platform::TRect& rect) override;
    void CursorChanged(platform::TCursor cursor) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void PassMouseDown(QMouseEvent* event, platform::TShiftState extra);
    // Paints the control if it is marked and the widget is shown, then repaints the widget.
    void UpdateControl();
    // Gives the control the widget's device pixel ratio when it has another, and paints it.
    void FollowDeviceScale();
    // The window's screen changes can change the ratio; followed once a window exists.
    void WatchScreen();

    platform::Control& control_;
    bool updateQueued_ = false;
    bool scaleQueued_ = false;
    bool screenWatched_ = false;
};

}  // namespace app

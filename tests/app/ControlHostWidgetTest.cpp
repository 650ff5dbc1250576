/*
 * Tests app::TControlHostWidget, which shows a platform::Control inside a Qt widget. The control's
 * size follows the widget, and its screen bitmap reaches the window pixel for pixel. Invalidations
 * and drawing done outside Paint turn into repaints of the changed parts only. Qt mouse events
 * become MouseDown, MouseMove and MouseUp calls with buttons and keys translated, and the widget
 * cursor follows the control. PatternControl paints a colour pattern and records each mouse call.
 * The main fixture hosts it in a 40 x 30 widget at device pixel ratio 1 and lets queued paints run
 * through Settle. A second fixture repeats the picture and pointer checks at ratio 2.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "app/ControlHostWidget.h"
#include "platform/Control.h"

namespace {

using platform::TMouseButton;
using platform::TShiftState;

// Distinct values in every channel, so that a swap of red and blue or a lost channel shows.
platform::TColor PatternColor(int x, int y) {
    // Example: at (20, 11) this gives red 10 + 100 = 110, green 77 and blue 200 - 31 = 169, the
    // colour checked later just outside a filled rectangle.
    return platform::RGB(static_cast<std::uint8_t>(10 + x * 5), static_cast<std::uint8_t>(7 * y),
                         static_cast<std::uint8_t>(200 - x - y));
}

// One call the control received, with What naming the mouse method. Defaulted equality lets whole
// expected sequences be compared in one assertion.
struct MouseCall {
    enum Kind { Down, Move, Up } What;
    TMouseButton Button;
    TShiftState Shift;
    int X;
    int Y;
    friend bool operator==(const MouseCall&, const MouseCall&) = default;
};

// gtest finds this by argument-dependent lookup and uses it in failure messages, printing each set
// shift flag by name instead of a raw set.
void PrintTo(const MouseCall& call, std::ostream* os) {
    *os << "{kind " << call.What << ", button " << static_cast<int>(call.Button) << ", shift "
        << (call.Shift.Contains(platform::ssShift) ? "Shift " : "")
        << (call.Shift.Contains(platform::ssCtrl) ? "Ctrl " : "")
        << (call.Shift.Contains(platform::ssAlt) ? "Alt " : "")
        << (call.Shift.Contains(platform::ssLeft) ? "Left " : "")
        << (call.Shift.Contains(platform::ssRight) ? "Right " : "")
        << (call.Shift.Contains(platform::ssMiddle) ? "Middle " : "")
        << (call.Shift.Contains(platform::ssDouble) ? "Double " : "") << "at " << call.X << ","
        << call.Y << "}";
}

// A control that paints a known pattern and records every mouse call in arrival order.
class PatternControl : public platform::Control {
  public:
    int Paints = 0;
    std::vector<MouseCall> Calls;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        Calls.push_back({MouseCall::Down, button, shift, x, y});
    }
    void MouseMove(TShiftState shift, int x, int y) override {
        // MouseMove has no button parameter, so every Move record holds mbLeft, and every expected
        // Move below names mbLeft as well.
        Calls.push_back({MouseCall::Move, platform::mbLeft, shift, x, y});
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        Calls.push_back({MouseCall::Up, button, shift, x, y});
    }

  protected:
    // Counting calls lets tests tell a real repaint apart from drawing that reached the window
    // without one. Every logical pixel gets its pattern colour.
    void Paint() override {
        ++Paints;
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                Canvas().SetPixel(x, y, PatternColor(x, y));
            }
        }
    }
};

// Lets every queued paint happen.
void Settle() {
    // Five 10 ms waits each run the event loop, so a paint scheduled during one wait can still be
    // handled in a later one.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(10);
    }
}

// What the window shows (not a fresh rendering, as grab() would make) against the control's
// screen bitmap, every pixel.
::testing::AssertionResult WindowShowsTheScreenBitmap(const QWidget& widget,
                                                      const platform::Control& control) {
    // grabWindow reads back what the window currently holds, so it can show drawing that reached
    // the window without any paint call.
    const QImage shown = widget.screen()->grabWindow(widget.winId()).toImage();
    // Only valid at ratio 1, where the window's pixel size equals the control's logical size.
    if (shown.size() != QSize(control.Width(), control.Height())) {
        return ::testing::AssertionFailure()
               << "the window is " << shown.width() << " x " << shown.height();
    }
    const platform::TBitmap& screen = control.Screen();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Each bitmap colour is split into channels and rebuilt as a QRgb, so a channel swap
            // between the bitmap and the window shows as a mismatch.
            const platform::TColor drawn = screen.Canvas().Pixel(x, y);
            const QRgb expected = qRgb(platform::GetRValue(drawn), platform::GetGValue(drawn),
                                       platform::GetBValue(drawn));
            if (shown.pixel(x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << " the window shows " << std::hex
                       << shown.pixel(x, y) << " instead of " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class ControlHostWidgetTest : public ::testing::Test {
  protected:
    // Every test starts from a shown, exposed 40 x 30 widget whose control has already done its
    // first paint.
    void SetUp() override {
        widget.resize(40, 30);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // Widget, window and control pixels correspond one to one only at this ratio.
        ASSERT_EQ(widget.devicePixelRatioF(), 1.0);
        Settle();
    }

    // Through QApplication, which drops a move with no button held unless the widget tracks
    // the mouse.
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys, QPointF at) {
        // The global position is mapped from the local point. sendEvent delivers synchronously, so
        // the control's call is recorded by the time Send returns.
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(&widget, &event);
    }

    // Declared before the widget, so the control is built first and destroyed after the widget
    // that hosts it.
    PatternControl control;
    app::TControlHostWidget widget{control};
};

// Collects the parts of a widget that Qt has it paint.
class PaintedRegion : public QObject {
  public:
    QRegion Painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Accumulates the union of every paint event's region, so later checks see all that
            // was repainted since installation.
            Painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(ControlHostWidgetTest, PassesItsSizeToTheControl) {
    EXPECT_EQ(control.Width(), 40);
    EXPECT_EQ(control.Height(), 30);
    // Settle lets the resize and the paint it causes be handled before the sizes are read again.
    widget.resize(57, 21);
    Settle();
    EXPECT_EQ(control.Width(), 57);
    EXPECT_EQ(control.Height(), 21);
}

TEST_F(ControlHostWidgetTest, ShowsTheControlsPictureExactly) {
    // grab() renders the widget through its own painting into a 40 x 30 image at ratio 1. Each
    // channel of each pixel must equal the pattern.
    const QImage shown = widget.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(40, 30));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const platform::TColor expected = PatternColor(x, y);
            const QRgb pixel = shown.pixel(x, y);
            ASSERT_EQ(qRed(pixel), platform::GetRValue(expected)) << x << "," << y;
            ASSERT_EQ(qGreen(pixel), platform::GetGValue(expected)) << x << "," << y;
            ASSERT_EQ(qBlue(pixel), platform::GetBValue(expected)) << x << "," << y;
        }
    }
}

TEST_F(ControlHostWidgetTest, OneInvalidationPaintsOnce) {
    // Reset after SetUp's first paint, so only the paint caused by Invalidate is counted.
    control.Paints = 0;
    control.Invalidate();
    Settle();
    EXPECT_EQ(control.Paints, 1);
}

TEST_F(ControlHostWidgetTest, InvalidationsBeforeThePaintMergeIntoOnePaint) {
    control.Paints = 0;
    // Three invalidations before the loop runs must lead to a single Paint call, not three.
    control.Invalidate();
    control.Invalidate();
    control.Invalidate();
    Settle();
    EXPECT_EQ(control.Paints, 1);
}

TEST_F(ControlHostWidgetTest, ShowsADrawingOutsideAPaintWithoutPainting) {
    control.Paints = 0;
    control.Canvas().Brush() = {platform::clRed, platform::bsSolid};
    // Drawn straight onto the canvas outside Paint. The checks below show the rectangle covers x
    // 10..19 and y 5..11, excluding its right and bottom edges.
    control.Canvas().FillRect({10, 5, 20, 12});
    Settle();
    // What the window shows, not a fresh rendering as grab() would make.
    const QImage shown = widget.screen()->grabWindow(widget.winId()).toImage();
    // No Paint ran, yet the red fill is on screen, so the drawing reached the window by itself.
    EXPECT_EQ(control.Paints, 0);
    EXPECT_EQ(shown.pixel(10, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(19, 11), qRgb(255, 0, 0));
    // Just right of the fill, SetUp's pattern remains: 10 + 20*5 = 110, 7*11 = 77, 200 - 20 - 11 =
    // 169.
    EXPECT_EQ(shown.pixel(20, 11), qRgb(10 + 20 * 5, 7 * 11, 200 - 20 - 11));
}

TEST_F(ControlHostWidgetTest, ShowsEveryDrawingBetweenPaintsRepaintingOnlyWhereItChanged) {
    PaintedRegion region;
    // Installed before drawing, so the region collects only repaints caused by the drawing below.
    widget.installEventFilter(&region);
    control.Paints = 0;
    platform::TCanvas& canvas = control.Canvas();

    // An inverting overlay line, a pixel and a fill: the kinds of drawing pointer feedback does.
    canvas.Pen() = {platform::clBlue, 1, platform::pmNotXor};
    canvas.MoveTo(2, 25);
    canvas.LineTo(12, 15);
    canvas.SetPixel(38, 1, platform::clWhite);
    canvas.Brush() = {platform::clRed, platform::bsSolid};
    canvas.FillRect({20, 20, 26, 24});
    Settle();
    EXPECT_EQ(control.Paints, 0);
    EXPECT_TRUE(WindowShowsTheScreenBitmap(widget, control));
    // Qt may merge the changed rectangles, but a full repaint would reach the untouched edges.
    const QRect changed = QRect(2, 16, 10, 10) | QRect(38, 1, 1, 1) | QRect(20, 20, 6, 4);
    EXPECT_FALSE(region.Painted.isEmpty());
    // Any repainted pixel outside the changed rectangles leaves a non-empty difference. The
    // non-empty check above makes sure some repaint happened at all.
    EXPECT_EQ(region.Painted.subtracted(changed), QRegion());

    // Text, and the overlay taken away again by drawing it a second time.
    canvas.Font() = {"Arial", 10, true, false, platform::clBlack};
    canvas.TextOut(22, 3, "Ag");
    // The same NotXor line again inverts its pixels back to the pattern.
    canvas.MoveTo(2, 25);
    canvas.LineTo(12, 15);
    Settle();
    EXPECT_EQ(control.Paints, 0);
    // Still no Paint call, and text plus the restored pixels must match the bitmap exactly.
    EXPECT_TRUE(WindowShowsTheScreenBitmap(widget, control));
}

TEST_F(ControlHostWidgetTest, PassesMouseInputWithButtonsAndKeys) {
    struct Row {
        const char* Name;
        QEvent::Type Type;
        Qt::MouseButton Button;
        Qt::MouseButtons Held;
        Qt::KeyboardModifiers Keys;
        QPointF At;
        MouseCall Expected;
    };
    // Each row sends one Qt event and expects exactly one call. The shift state joins the keys
    // with the buttons still held after the event, so a lone left release carries no button flag.
    // A double click adds ssDouble, while Meta and keypad are dropped. Fractional positions go to
    // the pixel holding the point, rounding down, so -0.25 becomes -1 and 39.9 becomes 39. Points
    // outside the widget pass through unclipped.
    const std::vector<Row> rows = {
        {"left press with Shift",
         QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {5, 7},
         {MouseCall::Down, platform::mbLeft, platform::ssShift | platform::ssLeft, 5, 7}},
        {"right press with Ctrl",
         QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::RightButton,
         Qt::ControlModifier,
         {39, 0},
         {MouseCall::Down, platform::mbRight, platform::ssCtrl | platform::ssRight, 39, 0}},
        {"middle press with Alt",
         QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::MiddleButton,
         Qt::AltModifier,
         {0, 29},
         {MouseCall::Down, platform::mbMiddle, platform::ssAlt | platform::ssMiddle, 0, 29}},
        {"double click",
         QEvent::MouseButtonDblClick,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {12, 13},
         {MouseCall::Down, platform::mbLeft, platform::ssDouble | platform::ssLeft, 12, 13}},
        {"move with no button (the widget tracks the mouse)",
         QEvent::MouseMove,
         Qt::NoButton,
         Qt::NoButton,
         Qt::NoModifier,
         {8, 9},
         {MouseCall::Move, platform::mbLeft, TShiftState{}, 8, 9}},
        {"drag with the left and right buttons",
         QEvent::MouseMove,
         Qt::NoButton,
         Qt::LeftButton | Qt::RightButton,
         Qt::ShiftModifier | Qt::ControlModifier,
         {30, 2},
         {MouseCall::Move, platform::mbLeft,
          TShiftState(platform::ssShift) | platform::ssCtrl | platform::ssLeft | platform::ssRight,
          30, 2}},
        {"move outside while the button is held",
         QEvent::MouseMove,
         Qt::NoButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {-4, 45},
         {MouseCall::Move, platform::mbLeft, platform::ssLeft, -4, 45}},
        {"left release",
         QEvent::MouseButtonRelease,
         Qt::LeftButton,
         Qt::NoButton,
         Qt::NoModifier,
         {6, 8},
         {MouseCall::Up, platform::mbLeft, TShiftState{}, 6, 8}},
        {"right release while the left is held",
         QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {6, 8},
         {MouseCall::Up, platform::mbRight, platform::ssLeft, 6, 8}},
        {"middle release with every key, Meta and keypad not among them",
         QEvent::MouseButtonRelease,
         Qt::MiddleButton,
         Qt::LeftButton | Qt::RightButton,
         Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
             Qt::KeypadModifier,
         {1, 1},
         {MouseCall::Up, platform::mbMiddle,
          platform::ssShift | platform::ssCtrl | platform::ssAlt | platform::ssLeft |
              platform::ssRight,
          1, 1}},
        {"press between pixels names the pixel that holds the point",
         QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {10.75, 3.5},
         {MouseCall::Down, platform::mbLeft, platform::ssLeft, 10, 3}},
        {"move just left of and above the control",
         QEvent::MouseMove,
         Qt::NoButton,
         Qt::NoButton,
         Qt::NoModifier,
         {-0.25, -0.5},
         {MouseCall::Move, platform::mbLeft, TShiftState{}, -1, -1}},
        {"release just inside the last pixel",
         QEvent::MouseButtonRelease,
         Qt::LeftButton,
         Qt::NoButton,
         Qt::NoModifier,
         {39.9, 29.5},
         {MouseCall::Up, platform::mbLeft, TShiftState{}, 39, 29}},
    };
    for (const Row& row : rows) {
        // Cleared per row, so each row's single expected call is checked on its own.
        control.Calls.clear();
        Send(row.Type, row.Button, row.Held, row.Keys, row.At);
        // Stopping on a wrong count avoids reading front() of an empty list.
        ASSERT_EQ(control.Calls.size(), 1u) << row.Name;
        EXPECT_EQ(control.Calls.front(), row.Expected) << row.Name;
    }
}

TEST_F(ControlHostWidgetTest, IgnoresButtonsTheControlDoesNotKnow) {
    // BackButton has no platform button, so neither its press nor its release may reach the
    // control.
    Send(QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, Qt::NoModifier, {3, 3});
    Send(QEvent::MouseButtonRelease, Qt::BackButton, Qt::NoButton, Qt::NoModifier, {3, 3});
    EXPECT_TRUE(control.Calls.empty());
}

TEST_F(ControlHostWidgetTest, RealMouseInputArrivesThroughTheWindow) {
    // Through the window system interface, as a platform delivers input. (For a widget QTest
    // turns a move with no button into QCursor::setPos, which sends nothing when the cursor is
    // already there.)
    QWindow* window = widget.windowHandle();
    ASSERT_NE(window, nullptr);
    // Qt would add a move to wherever a press or release happens; the moves there are explicit.
    QTest::mouseMove(window, QPoint(3, 4));
    QTest::mouseMove(window, QPoint(11, 12));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
    QTest::mouseMove(window, QPoint(21, 15));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(21, 15));
    // Moves carry the held buttons: none before the press, ssLeft during the drag, and none after
    // the release.
    const std::vector<MouseCall> expected = {
        {MouseCall::Move, platform::mbLeft, TShiftState{}, 3, 4},
        {MouseCall::Move, platform::mbLeft, TShiftState{}, 11, 12},
        {MouseCall::Down, platform::mbLeft, platform::ssLeft, 11, 12},
        {MouseCall::Move, platform::mbLeft, platform::ssLeft, 21, 15},
        {MouseCall::Up, platform::mbLeft, TShiftState{}, 21, 15},
    };
    EXPECT_EQ(control.Calls, expected);
}

TEST_F(ControlHostWidgetTest, FollowsTheControlsCursor) {
    // crCross appears again after other shapes to check switching back. crDefault is shown as the
    // arrow.
    const std::vector<std::pair<platform::TCursor, Qt::CursorShape>> rows = {
        {platform::crCross, Qt::CrossCursor},   {platform::crHourGlass, Qt::WaitCursor},
        {platform::crArrow, Qt::ArrowCursor},   {platform::crCross, Qt::CrossCursor},
        {platform::crDefault, Qt::ArrowCursor},
    };
    for (const auto& [cursor, shape] : rows) {
        control.SetCursor(cursor);
        EXPECT_EQ(widget.cursor().shape(), shape) << static_cast<int>(cursor);
    }
}

TEST(ControlHostWidget, StartsWithTheCursorTheControlAlreadyHas) {
    PatternControl control;
    control.SetCursor(platform::crHourGlass);
    // The cursor set before the widget existed must be taken over when the widget is built.
    const app::TControlHostWidget widget(control);
    EXPECT_EQ(widget.cursor().shape(), Qt::WaitCursor);
}

TEST(ControlHostWidget, StopsListeningWhenDestroyed) {
    PatternControl control;
    {
        const app::TControlHostWidget widget(control);
        // While it lives, the widget registers itself as the control's host.
        EXPECT_EQ(control.Host(), &widget);
    }
    EXPECT_EQ(control.Host(), nullptr);
    // With the host gone, Invalidate and SetCursor must still be callable. The test only needs
    // them to return.
    control.Invalidate();
    control.SetCursor(platform::crCross);
}

// Knows whether a paint event is running, and counts the paint events that came while the
// control was marked, before its new picture existed: those would flash the cleared bitmap or
// the last picture.
class WatchedHost : public app::TControlHostWidget {
  public:
    using app::TControlHostWidget::TControlHostWidget;

    bool InPaintEvent = false;
    int PaintEvents = 0;
    int PaintEventsBeforeThePicture = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++PaintEvents;
        // PaintPending is true while the control is marked for a Paint it has not yet done.
        if (HostedControl().PaintPending()) {
            ++PaintEventsBeforeThePicture;
        }
        // InPaintEvent is true only while the base paintEvent runs, and QScopedValueRollback
        // restores false when it returns.
        const QScopedValueRollback<bool> inside(InPaintEvent, true);
        TControlHostWidget::paintEvent(event);
    }
};

// The window system has a window painted as soon as it is exposed or resized, before queued calls
// run; the control's picture must be complete by then.
TEST(ControlHostWidget, NeverShowsAPictureBeforeTheControlHasPaintedIt) {
    PatternControl control;
    WatchedHost widget(control);
    widget.resize(40, 30);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    Settle();
    // Showing and exposing the window must cause exactly one Paint.
    EXPECT_EQ(control.Paints, 1);

    // As a window manager resizes it.
    widget.windowHandle()->resize(57, 21);
    Settle();
    EXPECT_EQ(QSize(control.Width(), control.Height()), QSize(57, 21));
    EXPECT_EQ(control.Paints, 2);

    widget.hide();
    // While hidden, an invalidation must not paint. Showing the window again then paints once.
    control.Invalidate();
    Settle();
    EXPECT_EQ(control.Paints, 2) << "painted for a hidden window";
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    Settle();
    EXPECT_EQ(control.Paints, 3);

    EXPECT_GT(widget.PaintEvents, 0);
    // No paint event ever found the control still waiting for its Paint.
    EXPECT_EQ(widget.PaintEventsBeforeThePicture, 0);
    EXPECT_TRUE(WindowShowsTheScreenBitmap(widget, control));
}

// A control that fills each device pixel of its screen with a colour of its own, so that any
// doubling, resampling or offset of the copy to the window shows.
class DevicePatternControl : public PatternControl {
  protected:
    void Paint() override {
        ++Paints;
        // Writes the device-sized bitmap directly rather than the logical canvas. The const_cast
        // is needed because Screen() returns a const reference.
        platform::TBitmap& screen = const_cast<platform::TBitmap&>(Screen());
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                // Each device pixel gets its own colour from its device coordinates, so doubled or
                // shifted pixels mismatch.
                screen.ScanLine(y)[x] = static_cast<std::uint32_t>(PatternColor(x, y));
            }
        }
    }
};

// Runs only where the screen has two device pixels to a logical one (the ctest entry that sets
// QT_SCALE_FACTOR=2 for this suite).
class HostAtScaleTwo : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qApp->devicePixelRatio() != 2.0) {
            GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
        }
        widget.resize(40, 30);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        Settle();
    }

    DevicePatternControl control;
    app::TControlHostWidget widget{control};
};

TEST_F(HostAtScaleTwo, TheControlDrawsDevicePixelsThatReachTheWindowOneForOne) {
    // At scale 2, the 40 x 30 logical control gets an 80 x 60 device bitmap.
    EXPECT_EQ(control.DeviceScale(), 2.0);
    EXPECT_EQ(control.Width(), 40);
    EXPECT_EQ(control.Height(), 30);
    ASSERT_EQ(control.Screen().Width(), 80);
    ASSERT_EQ(control.Screen().Height(), 60);
    // The widget's own painting at the screen's ratio (the offscreen platform's window grab is
    // logical-sized).
    const QImage shown = widget.grab().toImage();
    // grab() at ratio 2 produces device pixels, so each of the 80 x 60 must match its own device
    // pattern colour.
    ASSERT_EQ(shown.size(), QSize(80, 60));
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const platform::TColor expected = PatternColor(x, y);
            ASSERT_EQ(shown.pixel(x, y),
                      qRgb(platform::GetRValue(expected), platform::GetGValue(expected),
                           platform::GetBValue(expected)))
                << x << "," << y;
        }
    }
    // A resize keeps the scale.
    widget.resize(50, 20);
    Settle();
    // The 50 logical pixels become 100 device pixels at the kept scale.
    EXPECT_EQ(control.Screen().Width(), 100);
    EXPECT_EQ(control.Width(), 50);
}

TEST_F(HostAtScaleTwo, PointerPositionsArriveInLogicalPixels) {
    QWindow* window = widget.windowHandle();
    ASSERT_NE(window, nullptr);
    // Window positions are logical, so at ratio 2 they must arrive unchanged: (11, 12) stays (11,
    // 12), not (22, 24).
    QTest::mouseMove(window, QPoint(11, 12));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(39, 29));
    // Qt may add moves, so only the count's lower bound, the first call and the last call are
    // checked.
    ASSERT_GE(control.Calls.size(), 3u);
    EXPECT_EQ(control.Calls.front().X, 11);
    EXPECT_EQ(control.Calls.front().Y, 12);
    EXPECT_EQ(control.Calls.back().What, MouseCall::Up);
    EXPECT_EQ(control.Calls.back().X, 39);
    EXPECT_EQ(control.Calls.back().Y, 29);
}

}  // namespace

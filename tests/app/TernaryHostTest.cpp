// The ternary control's paint starts its isotherm computation, and the host advances it a row per
// turn of the event loop, as pdview's ternary view does. Hosted as pdview hosts its controls, the
// window must go on handling events all through the computation, show the chains as they grow,
// and never run the computation from inside a paint event.

#include <gtest/gtest.h>

#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>
#include <vector>

#include "app/ControlHostWidget.h"
#include "app/QtPlatform.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernarySample.h"

namespace {

class CountingHost : public app::TControlHostWidget {
  public:
    using app::TControlHostWidget::TControlHostWidget;

    bool InPaintEvent = false;
    int PaintEvents = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++PaintEvents;
        const QScopedValueRollback<bool> inside(InPaintEvent, true);
        TControlHostWidget::paintEvent(event);
    }
};

// What happened at each row of the computation.
struct TRowRecord {
    int Ticks = 0;  // the test timer's events that ran since the row before
    int PaintEvents = 0;
    bool InPaintEvent = false;
};

// Waits, handling events, until `done` holds or about ten seconds have passed.
template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        QTest::qWait(10);
    }
    return done();
}

TEST(TernaryHost, StaysResponsiveWhileTheIsothermsAreComputed) {
    const app::TQtPlatform binding;
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.Isotherms().SetMethodStep(1.0F);  // 99 rows

    CountingHost host(dig);
    host.resize(800, 600);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);

    // A repaint asked for in the middle of the computation, as an expose or a setting would.
    constexpr int RepaintAtRow = 40;
    std::vector<TRowRecord> rows;
    int ticksBefore = 0;
    int paintEventsBefore = 0;
    dig.OnIsothermCalcStep = [&](platform::Control&) {
        rows.push_back(
            {ticks - ticksBefore, host.PaintEvents - paintEventsBefore, host.InPaintEvent});
        ticksBefore = ticks;
        paintEventsBefore = host.PaintEvents;
        if (rows.size() == RepaintAtRow) {
            dig.Invalidate();
        }
    };

    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] { dig.AdvanceIsotherms(); });
    driver.start(0);

    // As the user turns the isotherms on in a shown window.
    dig.SetDrawIsotherms(true);
    ASSERT_TRUE(WaitFor([&] {
        return !dig.IsothermJobPending() && dig.Isotherms().Calculated() && !dig.PaintPending();
    }));
    QTest::qWait(50);
    ticker.stop();

    // One computation, a step per row in row order, each after the events had their turn.
    ASSERT_EQ(rows.size(), 99U);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(rows[i].Ticks, 0) << "the row before ran none of the events";
        EXPECT_FALSE(rows[i].InPaintEvent);
    }
    EXPECT_FALSE(rows[0].InPaintEvent);
    // The repaint asked for at the row ran while the computation went on and reached the window.
    int paintEventsDuring = 0;
    for (std::size_t i = RepaintAtRow; i < rows.size(); ++i) {
        paintEventsDuring += rows[i].PaintEvents;
    }
    EXPECT_GT(paintEventsDuring, 0);

    // The window ends with the finished picture: the chains of every level are there.
    std::size_t points = 0;
    for (const pd3c::TIsothermChain& chain : dig.IsothermPoints()) {
        points += chain.Points.size();
    }
    EXPECT_GT(points, 0U);
    const QImage shown = host.grab().toImage();
    const platform::TBitmap& screen = dig.Screen();
    ASSERT_EQ(shown.size(), QSize(screen.Width(), screen.Height()));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const platform::TColor c = screen.Canvas().Pixel(x, y);
            differing += shown.pixel(x, y) != qRgb(platform::GetRValue(c), platform::GetGValue(c),
                                                   platform::GetBValue(c));
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

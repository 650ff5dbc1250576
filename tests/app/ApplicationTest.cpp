/*
 * Tests app::WaitProcessingEvents against Qt's event loop. The first test records when timers and
 * queued calls run compared with when the wait returns. The second counts the paint events a shown
 * window receives during the wait. Each test builds its own Qt objects and shares no state with
 * the other.
 */
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <string>
#include <vector>

#include "app/Application.h"

namespace {

using namespace std::chrono_literals;

// The order of what happened tells whether the wait ran the event loop and when it returned;
// timers fire in the order of their deadlines, so nothing here depends on how fast the machine is.
TEST(WaitProcessingEvents, HandlesEventsUntilItsTimeHasPassed) {
    // The timer deadlines below come from this length: one at 190 ms falls inside the wait, and
    // one at 5.2 s falls far outside it.
    constexpr std::chrono::milliseconds wait = 200ms;
    std::vector<std::string> seen;
    {
        QObject context;
        // A zero-length timer fires on the loop's first turn inside the wait. The call it queues
        // can run only if the wait keeps dispatching events after that first turn.
        QTimer::singleShot(0ms, &context, [&] {
            seen.emplace_back("first turn of the loop");
            QMetaObject::invokeMethod(
                &context, [&] { seen.emplace_back("posted during the wait"); },
                Qt::QueuedConnection);
        });
        QTimer::singleShot(wait - 10ms, &context,
                           [&] { seen.emplace_back("timer due just before the end"); });
        // This entry must never appear, or the wait outlasted its time. The context object dies at
        // the closing brace, so Qt drops this timer's functor and it cannot fire later.
        QTimer::singleShot(wait + 5s, &context, [&] { seen.emplace_back("timer due after"); });

        app::WaitProcessingEvents(wait);
        // Recorded after the wait returns, so its place in the list shows when the return
        // happened.
        seen.emplace_back("returned");
    }
    const std::vector<std::string> expected = {"first turn of the loop", "posted during the wait",
                                               "timer due just before the end", "returned"};
    EXPECT_EQ(seen, expected);
}

class PaintCounter : public QObject {
  public:
    int Paints = 0;

  protected:
    // Counts paint events only. The base eventFilter lets every event through, so the window still
    // paints as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST(WaitProcessingEvents, PaintsWindowsWhileWaiting) {
    QWidget window;
    window.resize(30, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    // The filter is installed after exposure, so the first paint that made the window visible is
    // not counted.
    window.installEventFilter(&counter);

    // update() only schedules a paint. The paint reaches the counter only if the wait dispatches
    // events.
    window.update();
    app::WaitProcessingEvents(50ms);
    EXPECT_GE(counter.Paints, 1);
}

}  // namespace

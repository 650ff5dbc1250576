// The ternary view: its panel shows what the control holds after a file is loaded and passes
// every choice on, a refused file changes nothing, the progress bar follows the isotherm
// computation, and the picture, print and readout helpers work on the ternary control.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/PictureExport.h"
#include "app/QtPlatform.h"
#include "app/QtPrinter.h"
#include "app/RadioGroup.h"
#include "app/Readout.h"
#include "app/TernaryView.h"
#include "data/DiagramFile.h"
#include "pd3c/Pd3cTables.h"
#include "platform/Format.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "support/ShippedDiagramFiles.h"
#include "support/TernaryControlFixture.h"
#include "support/TernaryPictures.h"

namespace {

// Each call reads the shipped file anew, so every caller gets its own copy to change. std::get
// throws if the file holds a diagram of another kind.
pddata::TTernaryDiagram Sample() {
    return std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(pddata_test::TernaryFile));
}

// Waits, handling events, until `done` holds or about twenty seconds have passed.
template <typename Done>
bool WaitFor(Done done) {
    // 2000 waits of 10 ms come to about twenty seconds. The loop stops as soon as `done` holds,
    // and the final call counts a condition reached during the last wait.
    for (int i = 0; i < 2000 && !done(); ++i) {
        QTest::qWait(10);
    }
    return done();
}

// Copies Width × Height 32-bit words from the screen's bits, so later repaints cannot change the
// snapshot and two snapshots compare with ==. For 500 × 400 that is 200000 words; the width is
// widened to size_t before the multiplication.
std::vector<std::uint32_t> Pixels(const platform::TBitmap& screen) {
    const std::uint32_t* bits = screen.Bits();
    return {bits, bits + static_cast<std::size_t>(screen.Width()) * screen.Height()};
}

class TernaryViewTest : public ::testing::Test {
  protected:
    app::TRadioGroup& Group(const char* name) {
        auto* group = view.findChild<app::TRadioGroup*>(QLatin1String(name));
        EXPECT_NE(group, nullptr) << name;
        return group != nullptr ? *group : standInGroup;
    }
    QCheckBox& Box(const char* name) {
        auto* box = view.findChild<QCheckBox*>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box != nullptr ? *box : standInBox;
    }
    // A failed ASSERT here returns only from Choose, not from the test. click() emits the button's
    // signals as a user's click would, so the view's handlers run.
    void Choose(const char* group, int item) {
        QRadioButton* button = Group(group).Button(item);
        ASSERT_NE(button, nullptr) << group << " item " << item;
        button->click();
    }

    // Every choice and switch of the panel, for comparing its state before and after.
    std::vector<int> PanelState() {
        // Two entries per radio group (chosen item, enabled) and one per check box, in
        // findChildren order. Two snapshots compare only while the view holds the same children in
        // the same order.
        std::vector<int> state;
        for (const app::TRadioGroup* group : view.findChildren<app::TRadioGroup*>()) {
            state.push_back(group->ItemIndex());
            state.push_back(group->isEnabled());
        }
        for (const QCheckBox* box : view.findChildren<QCheckBox*>()) {
            state.push_back(box->isChecked());
        }
        return state;
    }

    pd3c::TPD3cDig& Dig() { return view.Dig(); }

    // Declared before the view, so it is constructed before the view and destroyed after it.
    const app::TQtPlatform binding;
    app::TTernaryView view;

  private:
    // Returned only by Group when the lookup fails.
    app::TRadioGroup standInGroup{QString(), {}, 1, -1};
    QCheckBox standInBox;
};

TEST_F(TernaryViewTest, LoadingTheSampleShowsWhatTheControlNowHolds) {
    // Choices the file overrides, made beforehand, and display settings it carries.
    Choose("OrderGroup", 4);
    // These choices are made before loading so the test can see that the file replaces them.
    Choose("CUnitsGroup", 1);
    Choose("TUnitsGroup", 2);
    // Off, so that showing the file's grid turns the box on: that must not set the grid again.
    Box("GridBox").click();
    // The box was on. Clicking it off leaves scales only, and the file's grid must later check it
    // again.
    ASSERT_EQ(Dig().GridType(), pd3c::gtOutsideScale);
    pddata::TTernaryDiagram sample = Sample();
    // Lines without scales: shown as a grid, and not turned into lines with scales.
    sample.Display.GridType = pd3c::gtInnerParallel;
    // A step the panel offers no item for.
    sample.Display.GridSteps = 3;
    sample.Display.Legend = false;
    sample.Display.MarkMode = true;
    sample.Display.TUnits = pd::tuF;

    // Everything below is what the panel and control show after this one call.
    view.Load(sample);

    // Item 4 chosen above is replaced by the file's direct order, shown as item 0.
    EXPECT_EQ(Dig().DataOrientation(), pd3c::doDirect);
    EXPECT_EQ(Group("OrderGroup").ItemIndex(), 0);
    // Item 1 chosen above gives way to the file's mass basis, which the panel shows as item 2.
    EXPECT_EQ(Dig().CUnits(), pd::cuMassPercents);  // the file's basis is mass
    EXPECT_EQ(Group("CUnitsGroup").ItemIndex(), 2);
    EXPECT_EQ(Dig().TUnits(), pd::tuF);
    // The file's Fahrenheit is item 1, replacing item 2 chosen before.
    EXPECT_EQ(Group("TUnitsGroup").ItemIndex(), 1);
    EXPECT_EQ(Dig().GridType(), pd3c::gtInnerParallel);
    EXPECT_TRUE(Box("GridBox").isChecked());
    EXPECT_EQ(Dig().GridSteps(), 3);
    // Step 3 has no item, so no button in the group is checked.
    EXPECT_EQ(Group("GridStepsGroup").ItemIndex(), -1);
    EXPECT_FALSE(Dig().Legend());
    EXPECT_FALSE(Box("LegendBox").isChecked());
    EXPECT_TRUE(Dig().MarkMode());
    EXPECT_TRUE(Box("MarkModeBox").isChecked());
    EXPECT_EQ(Box("ValuesTableBox").isChecked(), Dig().ValuesTable());
    EXPECT_EQ(Box("CoPhasesTableBox").isChecked(), Dig().CoPhasesTable());
    EXPECT_EQ(Group("MethodStepGroup").ItemIndex(), 0);  // 1 percent, the control's own
    // The view's own choice: smooth contour lines with their labels.
    EXPECT_EQ(Dig().Isotherms().GraphType(), pd3c::itSpline);
    EXPECT_EQ(Group("GraphTypeGroup").ItemIndex(), 2);
    EXPECT_TRUE(Dig().Isotherms().Signed());
    EXPECT_TRUE(Box("SignedBox").isChecked());
    EXPECT_EQ(Dig().Areas(), 3);
    // Not zoomed, so the unit choice is still open.
    EXPECT_TRUE(Group("CUnitsGroup").isEnabled());

    // Choosing an offered step afterwards works as ever.
    Choose("GridStepsGroup", 3);
    // Item 3 stands for 10 steps. The group works again after showing no item.
    EXPECT_EQ(Dig().GridSteps(), 10);
}

TEST_F(TernaryViewTest, EveryChoiceReachesTheControl) {
    view.Load(Sample());
    // The view's own default, which the sample does not name.
    EXPECT_EQ(Dig().TCalcMethod(), pd3c::tcTriangulation);
    EXPECT_EQ(Group("TMethodGroup").ItemIndex(), 3);
    // Settings come back as double, so enum and integer settings share one table; the expected
    // enum constants convert to double too.
    struct Row {
        const char* Group;
        int Item;
        std::function<double()> Setting;
        double Expected;
    };
    // The rows run in order, and each differs from the setting just before it. The OrderGroup rows
    // go BCA, CBA, then direct, so a handler that did nothing would fail a row.
    const std::vector<Row> rows = {
        {"OrderGroup", 3, [&] { return Dig().DataOrientation(); }, pd3c::doBCA},
        {"OrderGroup", 5, [&] { return Dig().DataOrientation(); }, pd3c::doCBA},
        {"OrderGroup", 0, [&] { return Dig().DataOrientation(); }, pd3c::doDirect},
        {"CUnitsGroup", 0, [&] { return Dig().CUnits(); }, pd::cuMolPercents},
        {"CUnitsGroup", 3, [&] { return Dig().CUnits(); }, pd::cuMassParts},
        {"TUnitsGroup", 1, [&] { return Dig().TUnits(); }, pd::tuF},
        {"TUnitsGroup", 2, [&] { return Dig().TUnits(); }, pd::tuK},
        {"TMethodGroup", 1, [&] { return Dig().TCalcMethod(); }, pd3c::tcPolynomial},
        {"TMethodGroup", 3, [&] { return Dig().TCalcMethod(); }, pd3c::tcTriangulation},
        {"TMethodGroup", 0, [&] { return Dig().TCalcMethod(); }, pd3c::tcAltitude},
        {"GridStepsGroup", 0, [&] { return Dig().GridSteps(); }, 2},
        {"GridStepsGroup", 1, [&] { return Dig().GridSteps(); }, 4},
        {"GraphTypeGroup", 1, [&] { return Dig().Isotherms().GraphType(); }, pd3c::itPolyline},
        {"GraphTypeGroup", 0, [&] { return Dig().Isotherms().GraphType(); }, pd3c::itPoints},
        {"GraphTypeGroup", 2, [&] { return Dig().Isotherms().GraphType(); }, pd3c::itSpline},
        {"LevelStepGroup", 0, [&] { return Dig().Isotherms().Step(); }, 50},
        {"LevelStepGroup", 2, [&] { return Dig().Isotherms().Step(); }, 200},
        {"MethodStepGroup", 1, [&] { return Dig().Isotherms().MethodStep(); }, 0.5},
        {"MethodStepGroup", 2, [&] { return Dig().Isotherms().MethodStep(); }, 0.25},
        // Labels as far apart on the screen on every grid: every 10 rows' points at 1 percent.
        {"MethodStepGroup", 1, [&] { return Dig().Isotherms().SignStep(); }, 20},
        {"MethodStepGroup", 2, [&] { return Dig().Isotherms().SignStep(); }, 40},
        {"MethodStepGroup", 0, [&] { return Dig().Isotherms().SignStep(); }, 10},
    };
    // In the sign-step rows, halving the method step doubles the points per label: 0.5 percent
    // gives 20 and 0.25 gives 40, against 10 at 1 percent.
    for (const Row& row : rows) {
        Choose(row.Group, row.Item);
        EXPECT_EQ(row.Setting(), row.Expected) << row.Group << " item " << row.Item;
    }
    // The method that computes nothing cannot be chosen.
    Choose("TMethodGroup", 2);
    // The previous row left tcAltitude (item 0). Item 2 must leave it unchanged.
    EXPECT_EQ(Dig().TCalcMethod(), pd3c::tcAltitude);

    struct Switch {
        const char* Box;
        std::function<bool()> Setting;
    };
    const std::vector<Switch> switches = {
        {"LegendBox", [&] { return Dig().Legend(); }},
        {"ValuesTableBox", [&] { return Dig().ValuesTable(); }},
        {"CoPhasesTableBox", [&] { return Dig().CoPhasesTable(); }},
        {"MouseGridBox", [&] { return Dig().MouseGrid(); }},
        {"GridBox", [&] { return Dig().GridType() == pd3c::gtAllScales; }},
        {"MarkModeBox", [&] { return Dig().MarkMode(); }},
        {"DrawIsothermsBox", [&] { return Dig().DrawIsotherms(); }},
        {"SignedBox", [&] { return Dig().Isotherms().Signed(); }},
        {"SmoothedBox", [&] { return Dig().Isotherms().Smoothed(); }},
    };
    // Two clicks per box check both the on and the off transition, and leave each box as it
    // started.
    for (const Switch& s : switches) {
        QCheckBox& box = Box(s.Box);
        for (int click = 0; click < 2; ++click) {
            box.click();
            EXPECT_EQ(s.Setting(), box.isChecked()) << s.Box << " click " << click;
        }
    }
    // Scales only, once the grid is switched off.
    if (Box("GridBox").isChecked()) {
        Box("GridBox").click();
    }
    EXPECT_EQ(Dig().GridType(), pd3c::gtOutsideScale);
}

TEST_F(TernaryViewTest, ZoomingInDisablesTheUnitAndOrderChoicesUntilZoomingOut) {
    view.Load(Sample());
    // A known size and a fresh paint, so the drag's pixels come from the picture actually on
    // screen.
    Dig().SetSize(600, 500);
    Dig().Update();
    const pd3c_test::TDrag drag = pd3c_test::DragFor(Dig(), 10, 20, 30);
    pd3c_test::Drag(Dig(), drag.X0, drag.X1, drag.Y);
    // The drag from DragFor zooms in, which closes the three choices that would change the
    // mapping.
    ASSERT_TRUE(Dig().Zoom());
    for (const char* name : {"OrderGroup", "CUnitsGroup", "TUnitsGroup"}) {
        EXPECT_FALSE(Group(name).isEnabled()) << name;
    }
    EXPECT_TRUE(Group("GridStepsGroup").isEnabled());

    // Repaints the zoomed picture before the click that zooms out.
    Dig().Update();
    pd3c_test::Click(Dig(), platform::mbLeft, drag.X0, drag.Y);
    ASSERT_FALSE(Dig().Zoom());
    for (const char* name : {"OrderGroup", "CUnitsGroup", "TUnitsGroup"}) {
        EXPECT_TRUE(Group(name).isEnabled()) << name;
    }
}

TEST_F(TernaryViewTest, ARefusedLoadLeavesTheControlAndThePanelAsTheyWere) {
    // The later checks rely on these: CUnitsGroup item 1 gives cuMolParts and OrderGroup item 2
    // gives doBAC. The legend is switched as well, so the panel snapshot covers a changed box.
    view.Load(Sample());
    Choose("CUnitsGroup", 1);
    Choose("OrderGroup", 2);
    Box("LegendBox").click();
    Dig().SetSize(500, 400);
    Dig().Update();

    struct Row {
        const char* Name;
        std::function<pddata::TTernaryDiagram()> Records;
        std::function<void()> Setup;
    };
    // The first two rows change a fresh copy of the sample. The third row's zoom stays in place,
    // which is harmless because it comes last.
    const std::vector<Row> rows = {
        {"a temperature point outside the triangle",
         [] {
             pddata::TTernaryDiagram d = Sample();
             d.Areas[0].TPoints[0].A = 150;
             return d;
         },
         [] {}},
        {"more temperature points than an area holds",
         [] {
             pddata::TTernaryDiagram d = Sample();
             d.Areas[1].TPointCount = 200;
             return d;
         },
         [] {}},
        {"sound records, but the control is zoomed in", [] { return Sample(); },
         [&] {
             Dig().Update();
             ASSERT_TRUE(Dig().ZoomTo(ternary_picture::Window(10, 20, 30)));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Setup runs before the snapshots, so for the zoomed row the zoomed screen and panel are
        // the reference.
        row.Setup();
        Dig().Update();
        const std::vector<std::uint32_t> screen = Pixels(Dig().Screen());
        const std::vector<int> panel = PanelState();
        // The records are built outside EXPECT_THROW, so only Load is expected to throw.
        const pddata::TTernaryDiagram records = row.Records();

        EXPECT_THROW(view.Load(records), pddata::EDataFile);

        // A refused load must not schedule a repaint. The Update then redraws, and the result must
        // still match the snapshot.
        EXPECT_FALSE(Dig().PaintPending());
        Dig().Update();
        EXPECT_TRUE(Pixels(Dig().Screen()) == screen) << "the screen changed";
        EXPECT_EQ(PanelState(), panel);
        EXPECT_EQ(Dig().CUnits(), pd::cuMolParts);
        EXPECT_EQ(Dig().DataOrientation(), pd3c::doBAC);
    }
}

TEST_F(TernaryViewTest, TheProgressBarRisesThroughTheComputationAndGoesWhenItEnds) {
    view.Load(Sample());
    Dig().Isotherms().SetMethodStep(1.0F);  // 99 rows
    view.resize(1000, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Waits for the first paint to finish, so the hidden-bar check sees a settled window.
    ASSERT_TRUE(WaitFor([&] { return !Dig().PaintPending(); }));
    QProgressBar& bar = view.Progress();
    EXPECT_EQ(bar.objectName(), QStringLiteral("IsothermProgress"));
    EXPECT_FALSE(bar.isVisible());

    // What the bar showed whenever the application's events ran during the computation.
    std::vector<int> shown;
    // A zero-interval timer fires on each turn of the event loop, sampling the bar whenever the
    // computation lets events run.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (bar.isVisible()) {
            // The maximum matches the 99 rows of a 1 percent method step.
            EXPECT_EQ(bar.maximum(), 99);
            shown.push_back(bar.value());
        }
    });
    watcher.start(0);
    // The diagram's host height before the bar appears, to show that the bar does not shift the
    // layout.
    const int hostHeight = view.findChild<QWidget*>(QStringLiteral("PD3cDig1"))->height();

    // Turns the isotherms on, which starts the computation.
    Box("DrawIsothermsBox").click();
    ASSERT_TRUE(WaitFor(
        [&] { return Dig().Isotherms().Calculated() && !Dig().PaintPending() && bar.isHidden(); }));
    watcher.stop();

    ASSERT_GT(shown.size(), 10U);
    // The samples never fall: the bar only rises, from near 0 (front below 10) to near 99 (back at
    // least 90).
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LT(shown.front(), 10);
    EXPECT_GE(shown.back(), 90);
    // No rows remain queued once the computation ends.
    EXPECT_EQ(Dig().IsothermCalcRows(), 0);
    // The bar came and went without moving the diagram.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("PD3cDig1"))->height(), hostHeight);

    // Given up half way, with the isotherms switched off: no step ends the computation, and the
    // bar still goes.
    bool abandoned = false;
    // A second handler on the same timer; both handlers run on every timeout.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The flag makes the abandon happen once, at about a third of the rows.
        if (!abandoned && bar.isVisible() && bar.value() >= 30) {
            abandoned = true;
            Box("DrawIsothermsBox").click();
            Choose("MethodStepGroup", 1);
        }
    });
    watcher.start(0);
    // The isotherms are still on from the first part, so changing the method starts a new
    // computation that the handler then abandons.
    Choose("TMethodGroup", 1);
    ASSERT_TRUE(WaitFor([&] { return abandoned && bar.isHidden() && !Dig().PaintPending(); }));
    // Extra event time, to catch a bar that shows up again after the wait ended.
    QTest::qWait(100);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(Dig().Isotherms().Calculated());
    EXPECT_EQ(Dig().IsothermCalcRows(), 0);
}

// A view may go in the middle of its computation, straight from an event of the loop that drives
// it: the computation, its helper threads and its timer go with it.
TEST_F(TernaryViewTest, AViewDeletedInTheMiddleOfTheComputationTakesItWith) {
    // Held by a unique_ptr so a timer handler can delete the view while its computation is
    // running.
    auto doomed = std::make_unique<app::TTernaryView>();
    doomed->Load(Sample());
    // Half a percent gives more rows than the 99 at one percent, leaving time to pass row 20 and
    // delete the view mid-way.
    doomed->Dig().Isotherms().SetMethodStep(0.5F);
    doomed->resize(800, 600);
    doomed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(doomed.get()));
    doomed->findChild<QCheckBox*>(QStringLiteral("DrawIsothermsBox"))->click();
    QTimer killer;
    QObject::connect(&killer, &QTimer::timeout, [&] {
        // The timer keeps firing after the reset, so the null check keeps later timeouts from
        // touching the deleted view.
        if (doomed && doomed->Dig().IsothermCalcRow() > 20) {
            doomed.reset();
        }
    });
    killer.start(0);
    ASSERT_TRUE(WaitFor([&] { return doomed == nullptr; }));
    // Lets any events still queued from the deleted view run before the cursor is checked.
    QTest::qWait(50);
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
}

TEST_F(TernaryViewTest, RendersThePictureAtTheSizeAskedAndLeavesTheScreenAsItWas) {
    view.Load(Sample());
    Dig().SetSize(500, 400);
    Dig().Update();
    const std::vector<std::uint32_t> screen = Pixels(Dig().Screen());

    // Renders at a size other than the control's own.
    const QImage picture = app::RenderPicture(Dig(), QSize(900, 700));

    EXPECT_EQ(picture.size(), QSize(900, 700));
    // The render must leave the control's size and screen as they were.
    EXPECT_EQ(Dig().Width(), 500);
    EXPECT_EQ(Dig().Height(), 400);
    EXPECT_TRUE(Pixels(Dig().Screen()) == screen) << "the screen changed";
    // The areas' colours are in the picture, not just paper.
    const pd3c::TTriangleMapping full = [&] {
        pd3c::TPD3cDig sized;
        pd3c_test::PaintSample(sized, 900, 700);
        return sized.Mapping();
    }();
    const platform::TPoint seed = full.FullPixel(Sample().Areas[0].SeedA, Sample().Areas[0].SeedB);
    // The pixel near the corner stands for the paper colour.
    const QRgb paper = picture.pixel(2, 2);
    EXPECT_NE(picture.pixel(seed.X, seed.Y), paper);
    // A zero width yields a null image.
    EXPECT_TRUE(app::RenderPicture(Dig(), QSize(0, 10)).isNull());
}

TEST_F(TernaryViewTest, PrintsThePictureOrSaysWhyNot) {
    view.Load(Sample());
    Dig().SetSize(500, 400);
    Dig().Update();
    const std::vector<std::uint32_t> screen = Pixels(Dig().Screen());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("ternary.pdf")));
    app::PrintDiagram(Dig(), printer);
    // More than 1000 bytes shows the PDF holds more than an empty page.
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("ternary.pdf"))).size(), 1000);
    EXPECT_TRUE(Pixels(Dig().Screen()) == screen) << "the screen changed";

    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so writing the output fails.
    nowhere.setOutputFileName(folder.filePath(QStringLiteral("missing/ternary.pdf")));
    try {
        app::PrintDiagram(Dig(), nowhere);
        ADD_FAILURE() << "printing into a missing folder succeeded";
    } catch (const platform::EPrinter& failure) {
        // Only the prefix of the message is checked; the rest may vary.
        EXPECT_TRUE(QString::fromUtf8(failure.what()).startsWith(QStringLiteral("Печать")))
            << failure.what();
    }
}

TEST_F(TernaryViewTest, ReadoutGivesTheValuesLineOfThePointerOrTheMark) {
    view.Load(Sample());  // mass percent, Celsius
    Dig().SetSize(600, 500);
    Dig().Update();
    // Nothing is under the pointer and no mark is shown, so the readout is empty.
    EXPECT_EQ(app::ReadoutText(Dig()), "");

    // Over the first area's seed: a one-phase field.
    const pddata::TTernaryDiagram sample = Sample();
    const platform::TPoint seed =
        pd3c_test::PixelOf(Dig(), sample.Areas[0].SeedA, sample.Areas[0].SeedB);
    Dig().MouseMove({}, seed.X, seed.Y);
    ASSERT_TRUE(Dig().CursorOnArea());
    const std::string pointer = app::ReadoutText(Dig());
    // Three decimals per component in percent, and an integer temperature with its unit letter.
    const QRegularExpression line(
        QStringLiteral(R"(^A: \d+\.\d{3}; B: \d+\.\d{3}; C: \d+\.\d{3}; T: \d+C$)"));
    EXPECT_TRUE(line.match(QString::fromStdString(pointer)).hasMatch()) << pointer;
    const pd::TFullDataPoint& at = Dig().CurrentPoint();
    EXPECT_EQ(pointer, platform::Format("A: %.3f; B: %.3f; C: %.3f; ", at.A, at.B, at.C) +
                           pd3c::TemperatureText(at.T, pd::tuC));

    struct Row {
        const char* Name;
        std::function<void()> Setup;
        std::string Expected;
    };
    const std::vector<Row> rows = {
        {"the mark, in percent", [] {}, "A: 60.000; B: 20.000; C: 20.000; T: 1600C"},
        {"a mark without a temperature", [&] { Dig().MarkedPoint().T = pd3c::NoTemperature; },
         "A: 60.000; B: 20.000; C: 20.000; T: —"},
        {"the mark, in fractions, Kelvin",
         [&] {
             Dig().SetCUnits(pd::cuMassParts);
             Dig().SetTUnits(pd::tuK);
         },
         "A: 0.60000; B: 0.20000; C: 0.20000; T: 1873K"},
        {"the mark hidden with mark mode off: the pointer has left",
         [&] { Dig().SetMarkMode(false); }, ""},
    };
    // Moves the pointer off the control, so the rows read the mark instead.
    Dig().MouseMove({}, -1, -1);
    for (const Row& row : rows) {
        // Each row starts from the same visible mark in mark mode, because earlier rows change the
        // mark and the units. For example, 1600 C reads as 1873K in the Kelvin row, and 60 percent
        // reads as 0.60000 in fractions.
        Dig().SetMarkMode(true);
        pd::TFullDataPoint& mark = Dig().MarkedPoint();
        mark.A = 60;
        mark.B = 20;
        mark.C = 20;
        mark.T = 1600;
        mark.Visible = true;
        row.Setup();
        EXPECT_EQ(app::ReadoutText(Dig()), row.Expected) << row.Name;
    }
}

TEST_F(TernaryViewTest, TheOptionPanelShowsAndHides) {
    EXPECT_TRUE(view.OptionPanelVisible());
    view.SetOptionPanelVisible(false);
    EXPECT_FALSE(view.OptionPanelVisible());
    view.SetOptionPanelVisible(true);
    EXPECT_TRUE(view.OptionPanelVisible());
    // The shown panel's width, in pixels.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("TernaryPanel"))->width(), 217);
}

}  // namespace

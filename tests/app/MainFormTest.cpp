/*
 * Drives the application's main window through Qt Test and GoogleTest. It checks the layout, the
 * option panel, how radio groups and check boxes set properties on the diagram control, zooming,
 * the clipboard, saving, printing and the menus. Each test gets a fresh splash window and a main
 * form built from it by the MainFormTest fixture. Tests look widgets up by object name through
 * Child, which turns a missing or mistyped widget into a fatal failure at the calling line. Most
 * geometry, mouse and keyboard tests first show the form and wait for it to be exposed, and those
 * that aim at plot points also wait until the diagram has painted so its mapping is valid. Calls
 * that open a popup block until it closes, so popups are answered through AnswerPopup or a timer.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <vector>

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/PageControl.h"
#include "app/PictureOutput.h"
#include "app/RadioGroup.h"
#include "app/SplashForm.h"
#include "platform/Messages.h"
#include "support/AnswerPopup.h"

namespace {

// Fixture giving each test its own splash window and main form. Its helpers take a
// std::source_location defaulted at the caller, so a failure is reported at the test's own line
// rather than inside the fixture.
class MainFormTest : public ::testing::Test {
  protected:
    // A widget the form lacks fails the test at the line that asked for it, and a blank
    // stand-in owned by the fixture takes its place, so the test runs to its end and the rest of
    // the run goes on.
    template <typename Widget>
    Widget& Child(const char* name, std::source_location where = std::source_location::current()) {
        // findChild filters by type as well as name, so a widget with the right name but another
        // class counts as missing, as the first test shows with Panel1 asked for as a check box.
        if (auto* child = form.findChild<Widget*>(QLatin1String(name))) {
            return *child;
        }
        FailMissingChild(Widget::staticMetaObject.className(), name, where);
        std::unique_ptr<Widget> standIn = MakeStandIn<Widget>();
        Widget& result = *standIn;
        standIns_.push_back(std::move(standIn));
        return result;
    }

    // Forwards the caller's location rather than taking a new one here, so a missing group is
    // reported at the test line.
    app::TRadioGroup& Group(const char* name,
                            std::source_location where = std::source_location::current()) {
        return Child<app::TRadioGroup>(name, where);
    }
    QWidget& Panel1(std::source_location where = std::source_location::current()) {
        return Child<QWidget>("Panel1", where);
    }
    // Reached through the form's accessor rather than by object name, so this lookup never goes
    // through Child's failure path.
    pd2c::TPD2cDig& Diagram() { return form.PD2cDig1(); }

    // Clicking the radio button drives the same signals a user's click would, so the form's
    // handlers run and update the diagram.
    void Choose(const char* group, int item,
                std::source_location where = std::source_location::current()) {
        QRadioButton* button = Group(group, where).Button(item);
        ASSERT_NE(button, nullptr) << group << " item " << item;
        button->click();
    }

    // Declared before form on purpose: members are initialised in declaration order, and form's
    // initialiser reads splash.
    app::TSplashForm splash;
    app::TMainForm form{splash};

  private:
    // GTEST_FAIL_AT records a fatal failure at the given file and line instead of this one.
    static void FailMissingChild(const char* type, const char* name, std::source_location where) {
        GTEST_FAIL_AT(where.file_name(), static_cast<int>(where.line()))
            << "the main window has no " << type << " named \"" << name << "\"";
    }

    template <typename Widget>
    static std::unique_ptr<Widget> MakeStandIn() {
        if constexpr (std::is_same_v<Widget, app::TRadioGroup>) {
            return std::make_unique<app::TRadioGroup>(QString(), QStringList(), 1, -1);
        } else {
            return std::make_unique<Widget>();
        }
    }

    std::vector<std::unique_ptr<QObject>> standIns_;
};

// Checks Child's own failure path. The failures are captured instead of reported, so this test
// passes while the three failures it provokes are inspected.
TEST_F(MainFormTest, AMissingWidgetFailsTheTestByNameWithoutEndingTheRun) {
    ::testing::TestPartResultArray failures;
    int groupLine = 0;
    int checkBoxLine = 0;
    {
        // INTERCEPT_ONLY_CURRENT_THREAD keeps the failures out of the real result, for as long as
        // this scope is alive.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // __LINE__ + 1 is the line of the next statement, where Choose's defaulted source_location
        // is taken.
        groupLine = __LINE__ + 1;
        Choose("RadioGroup9", 0);
        // The name exists, but not as a check box.
        checkBoxLine = __LINE__ + 1;
        Child<QCheckBox>("Panel1").click();
    }
    struct Expected {
        std::string Message;
        std::optional<int> Line;  // none: reported inside Choose
    };
    const std::vector<Expected> expected = {
        {"the main window has no app::TRadioGroup named \"RadioGroup9\"", groupLine},
        {"RadioGroup9 item 0", std::nullopt},
        {"the main window has no QCheckBox named \"Panel1\"", checkBoxLine},
    };
    // Exactly three failures: the missing group, the null button inside Choose, and the wrongly
    // typed check box.
    ASSERT_EQ(failures.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
        const Expected& want = expected[static_cast<std::size_t>(i)];
        // Both GTEST_FAIL_AT and ASSERT_NE are fatal, so every captured failure must report as
        // fatal.
        EXPECT_TRUE(failure.fatally_failed()) << failure.message();
        EXPECT_NE(std::string(failure.message()).find(want.Message), std::string::npos)
            << failure.message();
        // The Choose failure is raised inside the fixture, so its line is not compared.
        if (want.Line) {
            EXPECT_EQ(failure.line_number(), *want.Line) << failure.message();
        }
    }
}

// The form's title and the application's display name must both be the caption the splash window
// supplies.
TEST_F(MainFormTest, TakesItsCaptionFromTheSplashWindow) {
    const QString expected = QStringLiteral(
        "Модуль отображения двухкомпонентной фазовой диаграммы Версия проекта 1.5.2.5");
    EXPECT_EQ(form.windowTitle(), expected);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), expected);
}

TEST_F(MainFormTest, StartsOnTheDiagramPageWithItsDesignedSize) {
    // 798 x 610 is the creation size that the option panel's visibility rule compares against in
    // later tests.
    EXPECT_EQ(form.CreationSize(), QSize(798, 610));
    const QWidget* page = Child<app::TPageControl>("PageControl").ActivePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("Diagram"));
}

// The tab control must not squeeze or clip tab captions: each caption gets at least its size hint
// and stays within the control's width.
TEST_F(MainFormTest, ShowsBothTabCaptionsWholeOnSeveralLines) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto& pages = Child<app::TPageControl>("PageControl");
    auto& presentation = Child<QWidget>("Presentation");
    for (const char* name : {"Diagram", "Presentation"}) {
        const QToolButton* tab = pages.TabButton(&Child<QWidget>(name));
        ASSERT_NE(tab, nullptr) << name;
        // The tab must be at least as wide as its size hint, so its caption is not elided.
        EXPECT_GE(tab->width(), tab->sizeHint().width()) << name;
        EXPECT_LE(tab->geometry().right(), pages.width()) << name;
        // Alone on its line, the tab takes the line's whole width.
        EXPECT_EQ(tab->x(), 0) << name;
        EXPECT_EQ(tab->width(), pages.width()) << name;
    }
    QToolButton* presentationTab = pages.TabButton(&presentation);
    QToolButton* diagramTab = pages.TabButton(&Child<QWidget>("Diagram"));
    ASSERT_NE(presentationTab, nullptr);
    ASSERT_NE(diagramTab, nullptr);
    // The second tab wraps to a new line; the selected tab's line is the one next to its page.
    EXPECT_GT(diagramTab->y(), presentationTab->y());

    // After the click, the lines swap: the presentation tab moves to the line next to the page.
    presentationTab->click();
    EXPECT_EQ(pages.ActivePage(), &presentation);
    EXPECT_TRUE(presentationTab->isChecked());
    EXPECT_GT(presentationTab->y(), diagramTab->y());
    // bottom() + 1 is the first row under the tab. For example, a tab whose bottom is row 49 means
    // the page's top must be at row 54 in the control's coordinates.
    EXPECT_EQ(presentationTab->geometry().bottom() + 1,
              presentation.mapTo(&pages, QPoint()).y() - 4)
        << "the page lies 4 pixels inside the frame under the last line of tabs";
}

// Every radio circle and check box square lies whole inside its group's frame and inside its own
// button, every button's text has the room it needs, and each group's caption sits on the
// frame's top line, on both pages.
TEST_F(MainFormTest, NothingInTheOptionPanelIsCutOff) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto& pages = Child<app::TPageControl>("PageControl");
    for (const char* pageName : {"Diagram", "Presentation"}) {
        auto& page = Child<QWidget>(pageName);
        // Switching pages and then processing events lets the hidden page get laid out, so its
        // geometry is real before it is measured.
        pages.SetActivePage(&page);
        QApplication::processEvents();
        const QList<QGroupBox*> groups = page.findChildren<QGroupBox*>();
        // Each of the two pages is expected to hold three group boxes.
        EXPECT_EQ(groups.size(), 3) << pageName;
        for (const QGroupBox* group : groups) {
            const std::string name = group->objectName().toStdString();
            EXPECT_LE(group->geometry().right(), page.width() - 1) << name;
            // The style option is filled as QGroupBox fills it for painting; the sub-control
            // rectangles depend on the title text.
            QStyleOptionGroupBox box;
            box.initFrom(group);
            box.text = group->title();
            const QStyle* style = group->style();
            const QRect frame =
                style->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxFrame, group);
            const QRect caption =
                style->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, group);
            const QRect inside = style->subControlRect(QStyle::CC_GroupBox, &box,
                                                       QStyle::SC_GroupBoxContents, group);
            // Together with the next check, this makes the caption straddle the frame's top line.
            EXPECT_LT(caption.top(), frame.top()) << name;
            EXPECT_GT(caption.bottom(), frame.top()) << name;
            EXPECT_GE(caption.width(), box.fontMetrics.horizontalAdvance(box.text)) << name;
            EXPECT_LE(caption.right(), frame.right()) << name;
            // The contents area must lie inside the frame and end above the frame's bottom edge.
            EXPECT_TRUE(frame.contains(inside)) << name;
            EXPECT_GT(frame.bottom(), inside.bottom()) << name;

            const QList<QAbstractButton*> buttons = group->findChildren<QAbstractButton*>();
            EXPECT_FALSE(buttons.isEmpty()) << name;
            for (const QAbstractButton* button : buttons) {
                const std::string what = name + " / " + button->text().toStdString();
                const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                // Indicator and text rectangles come back in the button's own coordinates.
                const QRect mark = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                    button);
                const QRect text = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                    button);
                EXPECT_TRUE(button->rect().contains(mark)) << what;
                // Shifting by button->pos() moves the indicator into its parent's coordinates so
                // it can be compared with the group's contents rectangle.
                EXPECT_TRUE(inside.contains(mark.translated(button->pos()))) << what;
                // The text rectangle must fit the whole caption in both width and one line of
                // height.
                EXPECT_GE(text.width(), option.fontMetrics.horizontalAdvance(option.text)) << what;
                EXPECT_GE(text.height(), option.fontMetrics.height()) << what;
                EXPECT_LE(button->geometry().right(), inside.right()) << what;
            }
        }
    }
}

// The panel shows only when the outer size is at least 798 x 610 in both directions.
TEST_F(MainFormTest, ShowsTheOptionPanelOnlyWhenNotSmallerThanAtCreation) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Row {
        QSize Size;
        bool PanelVisible;
    };
    // 797 x 610 and 1000 x 609 each fall one pixel short in a single direction and hide the panel.
    // The last row returns to the creation size to show the panel comes back.
    const std::vector<Row> rows = {
        {{798, 610}, true},  {{797, 610}, false},  {{798, 609}, false}, {{1000, 700}, true},
        {{600, 400}, false}, {{1000, 609}, false}, {{797, 900}, false}, {{798, 610}, true},
    };
    // The rule is about the outer size; resize() sets the inner one.
    const QSize frame = form.frameGeometry().size() - form.size();
    for (const Row& row : rows) {
        form.resize(row.Size - frame);
        QApplication::processEvents();
        // ASSERT rather than EXPECT, so that a window manager that clamps the size stops the test
        // instead of checking the wrong size.
        ASSERT_EQ(form.frameGeometry().size(), row.Size) << "the platform refused the size";
        EXPECT_EQ(Panel1().isVisible(), row.PanelVisible)
            << row.Size.width() << " x " << row.Size.height();
    }
}

// F9 and the View menu show or hide the panel by hand; the size rule has its say again at the
// next change of size, and the menu entry's check follows the panel either way.
TEST_F(MainFormTest, F9TogglesTheOptionPanelUntilTheNextResize) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window must be active for the F9 key click to reach the action's shortcut.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto& action = Child<QAction>("OptionPanelAction");
    const QSize frame = form.frameGeometry().size() - form.size();
    struct Step {
        const char* What;
        std::optional<QSize> ResizeTo;  // none: press F9
        bool PanelVisible;
    };
    // A manual toggle holds until the next resize, whatever the size. For example, F9 shows the
    // panel in a 700 x 500 window, and the resize to 720 x 520 hides it again by the size rule.
    const std::vector<Step> steps = {
        {"F9", std::nullopt, false},
        {"F9 again", std::nullopt, true},
        {"too small", QSize(700, 500), false},
        {"F9 in a small window", std::nullopt, true},
        {"small, other size", QSize(720, 520), false},
        {"large", QSize(1000, 700), true},
        {"F9 in a large window", std::nullopt, false},
        {"large, other size", QSize(1010, 700), true},
    };
    for (const Step& step : steps) {
        if (step.ResizeTo) {
            // The frame offset turns the outer sizes in the steps into inner sizes, as in the
            // previous test.
            form.resize(*step.ResizeTo - frame);
        } else {
            QTest::keyClick(&form, Qt::Key_F9);
        }
        // Whatever the layout does in answer must not undo the choice.
        QApplication::processEvents();
        EXPECT_EQ(Panel1().isVisible(), step.PanelVisible) << step.What;
        // The View menu entry's check state must track the panel's visibility after every step,
        // whether the step was a key or a resize.
        EXPECT_EQ(action.isChecked(), step.PanelVisible) << step.What;
    }
    EXPECT_EQ(action.shortcut(), QKeySequence(Qt::Key_F9));
}

TEST_F(MainFormTest, DiagramFillsTheRestOfTheWindow) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QWidget& host = Child<QWidget>("PD2cDig1");
    // The option panel keeps a fixed width of 217 pixels at the creation size.
    EXPECT_EQ(Panel1().width(), 217);
    // The control's own size must match the widget hosting it.
    EXPECT_EQ(Diagram().Width(), host.width());
    EXPECT_EQ(Diagram().Height(), host.height());
    // The host takes the width left over: 798 - 217 - 14 = 567, with a 7-pixel margin on each
    // side.
    EXPECT_EQ(host.width(), 798 - 217 - 2 * 7);
    // The menu bar takes the top of the window.
    const QWidget& menuBar = Child<QWidget>("MenuBar");
    EXPECT_GT(menuBar.height(), 0);
    // Vertically, only the menu bar and the two 7-pixel margins are taken out of 610.
    EXPECT_EQ(host.height(), 610 - menuBar.height() - 2 * 7);
}

TEST_F(MainFormTest, OptionsStartAsTheDiagramIsSetUp) {
    // Each group's starting item must agree with the property it controls. The item-to-value pairs
    // appear in the later tests, for example RadioGroup2 item 2 for a step of 100 and RadioGroup1
    // item 2 for mass percents.
    EXPECT_EQ(Group("RadioGroup4").ItemIndex(), 0);
    EXPECT_EQ(Diagram().DataOrientation(), pd2c::doDirect);
    EXPECT_EQ(Group("RadioGroup1").ItemIndex(), 2);
    EXPECT_EQ(Diagram().CUnits(), pd::cuMassPercents);
    EXPECT_EQ(Group("RadioGroup5").ItemIndex(), 0);
    EXPECT_EQ(Diagram().TUnits(), pd::tuC);
    EXPECT_EQ(Group("RadioGroup2").ItemIndex(), 2);
    EXPECT_EQ(Diagram().TAxisStep(), 100);
    EXPECT_EQ(Group("RadioGroup3").ItemIndex(), 1);
    EXPECT_EQ(Diagram().CAxisStep(), 5);
    EXPECT_EQ(Child<QCheckBox>("CheckBox1").isChecked(), Diagram().Legend());
    EXPECT_EQ(Child<QCheckBox>("CheckBox2").isChecked(), Diagram().ValuesTable());
    EXPECT_EQ(Child<QCheckBox>("CheckBox3").isChecked(), Diagram().MouseGrid());
    EXPECT_EQ(Child<QCheckBox>("CheckBox4").isChecked(), Diagram().CoPhasesTable());
    // Check box 5 starts checked, which matches the over-all-scale grid type on the next line.
    EXPECT_TRUE(Child<QCheckBox>("CheckBox5").isChecked());
    EXPECT_EQ(Diagram().GridType(), pd2c::gtOverAllScale);
    EXPECT_EQ(Child<QCheckBox>("CheckBox6").isChecked(), Diagram().MarkMode());
}

// Checks that the form loads the built-in SiO2-Al2O3 system with its eight areas, limits and
// substances into the control.
TEST_F(MainFormTest, HandsTheBuiltInDiagramToTheControl) {
    const pd2c::TPD2cDig& diagram = Diagram();
    EXPECT_EQ(diagram.Areas(), 8);
    EXPECT_TRUE(diagram.DrawSplines());
    EXPECT_TRUE(diagram.DrawAreas());
    EXPECT_FALSE(diagram.Border());
    EXPECT_EQ(diagram.Title(), "Система SiO2-Al2O3");
    EXPECT_EQ(diagram.LowTLimit(), 1400);
    EXPECT_EQ(diagram.HighTLimit(), 2100);
    EXPECT_EQ(diagram.SubstanceA().Name(), "SiO2");
    EXPECT_EQ(diagram.SubstanceB().Name(), "Al2O3");
    EXPECT_EQ(diagram.SubstanceB().ElementAtoms(), 2);
    // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, since the molar mass
    // is stored as a float.
    EXPECT_FLOAT_EQ(diagram.SubstanceB().MolMass(), 101.9613f);
    EXPECT_EQ(diagram.CurveLastIndex(), 47);
}

// Area names are held to 25 characters. areas[4] shows the cut: 11 + 3 + 6 + 1 + 4 characters,
// ending in the middle of a word.
TEST_F(MainFormTest, NamesThePhaseAreasCutTo25Characters) {
    const auto& areas = Diagram().AreaList();
    EXPECT_EQ(areas[0].Name, "Жидкость");
    EXPECT_EQ(areas[1].Name, "Муллит тв.р-р. + Жидкость");
    EXPECT_EQ(areas[7].Name, "Муллит тв.р-р. + Жидкость");
    EXPECT_EQ(areas[4].Name, "Кристобалит + Муллит тв.р");
    // areas[4] is flagged as a two-phase area and areas[6] is not.
    EXPECT_TRUE(areas[4].TwoPhase);
    EXPECT_FALSE(areas[6].TwoPhase);
    // The seed point of area 7 sits at composition 75 and temperature 1885.
    EXPECT_FLOAT_EQ(areas[7].SeedX, 75);
    EXPECT_FLOAT_EQ(areas[7].SeedY, 1885);
}

// Items 0, 1 and 2 select Celsius, Fahrenheit and Kelvin. Ending on item 0 shows that the choice
// also switches back.
TEST_F(MainFormTest, TemperatureItemsSelectCelsiusFahrenheitAndKelvin) {
    Choose("RadioGroup5", 1);
    EXPECT_EQ(Diagram().TUnits(), pd::tuF);
    Choose("RadioGroup5", 2);
    EXPECT_EQ(Diagram().TUnits(), pd::tuK);
    Choose("RadioGroup5", 0);
    EXPECT_EQ(Diagram().TUnits(), pd::tuC);
}

TEST_F(MainFormTest, ConcentrationItemsSelectTheCompositionUnits) {
    const std::vector<pd::TCUnits> units = {pd::cuMolPercents, pd::cuMolParts, pd::cuMassPercents,
                                            pd::cuMassParts};
    // The order 0, 1, 3, 2, 0 reaches every item, jumps past item 2 and returns to the start. The
    // units vector is indexed by item number.
    for (const int item : {0, 1, 3, 2, 0}) {
        Choose("RadioGroup1", item);
        EXPECT_EQ(Diagram().CUnits(), units[static_cast<std::size_t>(item)]) << "item " << item;
    }
}

TEST_F(MainFormTest, OrderAndGridStepItemsSetTheirProperties) {
    Choose("RadioGroup4", 1);
    EXPECT_EQ(Diagram().DataOrientation(), pd2c::doInversed);
    Choose("RadioGroup4", 0);
    EXPECT_EQ(Diagram().DataOrientation(), pd2c::doDirect);

    // Temperature step items 0, 1 and 2 map to 25, 50 and 100.
    const std::vector<std::pair<int, std::int32_t>> temperatureSteps = {{0, 25}, {1, 50}, {2, 100}};
    for (const auto& [item, step] : temperatureSteps) {
        Choose("RadioGroup2", item);
        EXPECT_EQ(Diagram().TAxisStep(), step) << "item " << item;
    }
    // Composition steps are visited out of order and end on item 1, which is the starting step of
    // 5.
    const std::vector<std::pair<int, std::int32_t>> compositionSteps = {{0, 2}, {2, 10}, {1, 5}};
    for (const auto& [item, step] : compositionSteps) {
        Choose("RadioGroup3", item);
        EXPECT_EQ(Diagram().CAxisStep(), step) << "item " << item;
    }
}

TEST_F(MainFormTest, CheckBoxesSwitchTheirProperties) {
    struct Row {
        const char* Name;
        // Reads the diagram property that the check box named in the row is expected to drive.
        std::function<bool(const pd2c::TPD2cDig&)> Property;
    };
    const std::vector<Row> rows = {
        {"CheckBox1", [](const pd2c::TPD2cDig& d) { return d.Legend(); }},
        {"CheckBox2", [](const pd2c::TPD2cDig& d) { return d.ValuesTable(); }},
        {"CheckBox3", [](const pd2c::TPD2cDig& d) { return d.MouseGrid(); }},
        {"CheckBox4", [](const pd2c::TPD2cDig& d) { return d.CoPhasesTable(); }},
        {"CheckBox5", [](const pd2c::TPD2cDig& d) { return d.GridType() == pd2c::gtOverAllScale; }},
        {"CheckBox6", [](const pd2c::TPD2cDig& d) { return d.MarkMode(); }},
    };
    for (const Row& row : rows) {
        auto& box = Child<QCheckBox>(row.Name);
        // Two clicks test both states and leave each box as it started, so the later rows see the
        // starting state.
        for (int click = 0; click < 2; ++click) {
            box.click();
            EXPECT_EQ(row.Property(Diagram()), box.isChecked()) << row.Name;
        }
    }
}

TEST_F(MainFormTest, UncheckingTheGridSelectsTheOutsideScale) {
    // setChecked emits toggled but not clicked, so this passes only if the form reacts to state
    // changes and not just to clicks.
    Child<QCheckBox>("CheckBox5").setChecked(false);
    EXPECT_EQ(Diagram().GridType(), pd2c::gtOutsideScale);
}

// A drag over the diagram zooms in and a click zooms out, as a user does it; the window's
// handlers lock and free the unit and order choices.
TEST_F(MainFormTest, ZoomingDisablesExactlyTheUnitAndOrderChoices) {
    // Composition units, data order and temperature units are locked while zoomed; both step
    // groups and GroupBox2 stay enabled.
    const std::vector<const char*> locked = {"RadioGroup1", "RadioGroup4", "RadioGroup5"};
    const std::vector<const char*> free = {"RadioGroup2", "RadioGroup3", "GroupBox2"};
    // 1000 x 700 is above the creation size, so the option panel shows alongside the diagram.
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget& host = Child<QWidget>("PD2cDig1");
    // Polls up to 100 times, 10 ms apart, because the plot mapping is only meaningful once the
    // control has painted.
    for (int i = 0; i < 100 && !Diagram().Painted(); ++i) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(Diagram().Painted());
    QWindow* window = form.windowHandle();
    const pd2c::TPlotMapping& m = Diagram().Mapping();
    // Converts composition and temperature through the plot mapping into form coordinates, which
    // the window-level mouse calls expect.
    const auto at = [&](double c, double t) { return host.mapTo(&form, QPoint(m.X(c), m.Y(t))); };

    // The move before the press lets the control see the pointer where the drag starts.
    QTest::mouseMove(window, at(33, 1710));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(33, 1710));
    QTest::mouseMove(window, at(37, 1790));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(37, 1790));
    ASSERT_TRUE(Diagram().Zoomed());
    // The drag from 33 to 37 and 1710 to 1790 is expected to give a low composition limit of 30
    // and a high temperature of 1800.
    EXPECT_EQ(Diagram().LowCLimit(), 30);
    EXPECT_EQ(Diagram().HighTLimit(), 1800);
    for (const char* name : locked) {
        EXPECT_FALSE(Child<QWidget>(name).isEnabled()) << name << " while zoomed in";
    }
    for (const char* name : free) {
        EXPECT_TRUE(Child<QWidget>(name).isEnabled()) << name << " while zoomed in";
    }

    // A plain click with no drag zooms back out and must free the locked groups again.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, host.mapTo(&form, QPoint(5, 5)));
    EXPECT_FALSE(Diagram().Zoomed());
    for (const char* name : locked) {
        EXPECT_TRUE(Child<QWidget>(name).isEnabled()) << name << " after zooming out";
    }
}

TEST_F(MainFormTest, AboutPanelLooksPressedWhileTheButtonIsDown) {
    // The panel acts as a button by swapping its frame shadow: sunken while pressed, raised on
    // release.
    auto& panel = Child<QLabel>("Panel3");
    EXPECT_EQ(panel.text(), QStringLiteral("О программе"));
    EXPECT_EQ(panel.frameShadow(), QFrame::Raised);
    QTest::mousePress(&panel, Qt::LeftButton);
    EXPECT_EQ(panel.frameShadow(), QFrame::Sunken);
    QTest::mouseRelease(&panel, Qt::LeftButton);
    EXPECT_EQ(panel.frameShadow(), QFrame::Raised);
}

TEST_F(MainFormTest, AClickOnTheAboutPanelShowsTheAboutBoxModally) {
    // A box built here is handed to the form so the test can read its visibility and result after
    // it closes.
    app::TAboutBox about(splash, app::TSystemFacts{{6, 1}, 1024}, &form);
    form.SetAboutBox(&about);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QString shown;
    QFrame::Shadow bevelWhileShown = QFrame::Sunken;
    QTimer closer;
    // mouseClick does not return while the box's exec() runs its own event loop, so this timer,
    // firing every 10 ms inside that loop, records the modal's name and the panel's shadow and
    // then presses OK.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks before a modal widget is open do nothing.
        if (modal == nullptr) {
            return;
        }
        shown = modal->objectName();
        bevelWhileShown = Child<QLabel>("Panel3").frameShadow();
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OKButton"))) {
            ok->click();
        }
    });
    closer.start(10);
    QTest::mouseClick(&Child<QLabel>("Panel3"), Qt::LeftButton);
    closer.stop();

    EXPECT_EQ(shown, QStringLiteral("AboutBox"));
    // The panel is already raised again while the box is shown, so the pressed look is not left on
    // during the dialog.
    EXPECT_EQ(bevelWhileShown, QFrame::Raised);
    EXPECT_FALSE(about.isVisible());
    // Pressing OK must close the box with the Accepted result.
    EXPECT_EQ(about.result(), QDialog::Accepted);

    // Another button does not click; the box would open within the click, as exec() returns
    // only when it closes.
    shown.clear();
    closer.start(10);
    QTest::mouseClick(&Child<QLabel>("Panel3"), Qt::RightButton);
    closer.stop();
    // Nothing was recorded, so no modal box opened during the right-button click.
    EXPECT_TRUE(shown.isEmpty());
}

using pd_test::AnswerPopup;

TEST_F(MainFormTest, OffersItsCommandsInTheMenusWithTheirShortcuts) {
    struct Row {
        const char* Action;
        const char* Menu;
        QString Text;
        QKeySequence Shortcut;
    };
    // Each command's object name, menu title, text and shortcut; the empty QKeySequence means
    // "Save diagram as" has no shortcut.
    const std::vector<Row> rows = {
        {"OpenAction", "Файл", QStringLiteral("Открыть…"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"SaveDiagramAction", "Файл", QStringLiteral("Сохранить диаграмму как…"), QKeySequence()},
        {"SavePictureAction", "Файл", QStringLiteral("Сохранить рисунок…"),
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"PrintAction", "Файл", QStringLiteral("Печать…"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"ExitAction", "Файл", QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"CopyReadoutAction", "Правка", QStringLiteral("Копировать показания"),
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"OptionPanelAction", "Вид", QStringLiteral("Панель параметров"), QKeySequence(Qt::Key_F9)},
    };
    auto& bar = Child<QMenuBar>("MenuBar");
    for (const Row& row : rows) {
        auto& action = Child<QAction>(row.Action);
        EXPECT_EQ(action.text(), row.Text) << row.Action;
        EXPECT_EQ(action.shortcut(), row.Shortcut) << row.Action;
        bool inMenu = false;
        for (const QAction* menu : bar.actions()) {
            // Menu titles are compared with their & mnemonic markers removed. A later menu with
            // the same title overrides an earlier match.
            if (menu->menu() != nullptr && menu->text().remove(QLatin1Char('&')) == row.Menu) {
                inMenu = menu->menu()->actions().contains(&action);
            }
        }
        EXPECT_TRUE(inMenu) << row.Action << " in " << row.Menu;
    }

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Triggering the exit action must hide the shown window.
    Child<QAction>("ExitAction").trigger();
    EXPECT_FALSE(form.isVisible());
}

// Ctrl+C copies the readout of the point under the pointer, the mark's when one is shown, and
// tells the user when there is nothing to copy.
TEST_F(MainFormTest, CopiesTheReadoutToTheClipboard) {
    std::vector<std::string> messages;
    // Messages are collected instead of shown, so the test can count them. The scope guard
    // restores the default handler even when an ASSERT ends the test early.
    platform::SetShowMessageHandler([&](const std::string& text) { messages.push_back(text); });
    const auto restoreMessages = qScopeGuard([] { platform::SetShowMessageHandler({}); });
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget& host = Child<QWidget>("PD2cDig1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Diagram().Painted(); }));
    QWindow* window = form.windowHandle();
    const pd2c::TPlotMapping& m = Diagram().Mapping();
    const auto at = [&](double c, double t) { return host.mapTo(&form, QPoint(m.X(c), m.Y(t))); };
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is seeded with a marker first, so a copy that does nothing can be told apart
    // from one that writes.
    const auto copy = [&] {
        clipboard->setText(QStringLiteral("before"));
        QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
        return clipboard->text().split(QLatin1Char('\n'));
    };

    // In the field "Муллит тв.р-р. + Жидкость": the field, the values and the coexisting
    // phases by name, the liquid on the left.
    QTest::mouseMove(window, at(42, 1730));
    QStringList lines = copy();
    // In a two-phase field the readout has five lines: field, composition, temperature, then the
    // two coexisting phases.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Поле: Муллит тв.р-р. + Жидкость"));
    const QRegularExpression values(
        QStringLiteral("^Al2O3: (\\d+\\.\\d\\d) мас. %, \\d+\\.\\d\\d мол. %$"));
    QRegularExpressionMatch match = values.match(lines[1]);
    ASSERT_TRUE(match.hasMatch()) << lines[1].toStdString();
    // The captured mass percent may differ from 42 by up to 0.5, since the pointer lands on a
    // whole pixel.
    EXPECT_NEAR(match.captured(1).toDouble(), 42, 0.5);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("T: 17"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Жидкость: "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Муллит тв.р-р.: 72.00 мас. %")))
        << lines[4].toStdString();

    // A mark in the mullite field, then the pointer off the plot: the mark's field and values.
    QTest::mouseMove(window, at(76, 1630));
    // The right button on the plot belongs to the control and places a mark there.
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at(76, 1630));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at(76, 1630));
    ASSERT_TRUE(Diagram().MarkedPoint().Visible);
    // With the pointer off the plot at host position 2,2, the copy falls back to the mark: a
    // single-phase field gives three lines.
    QTest::mouseMove(window, host.mapTo(&form, QPoint(2, 2)));
    lines = copy();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Поле: Муллит тв.р-р."));
    match = values.match(lines[1]);
    ASSERT_TRUE(match.hasMatch()) << lines[1].toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), 76, 0.5);
    EXPECT_TRUE(messages.empty());

    // Hiding the mark directly leaves nothing to copy. The clipboard must keep its marker, and
    // exactly one message must explain why.
    Diagram().MarkedPoint().Visible = false;
    lines = copy();
    EXPECT_EQ(lines, QStringList{QStringLiteral("before")}) << "the clipboard is left alone";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("Нет показаний"), std::string::npos) << messages.front();
}

TEST_F(MainFormTest, SavesThePictureOrReportsWhyNot) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Saving at twice the on-screen size shows that the picture size is chosen by the call, not
    // taken from the window.
    const QSize twice = QSize(Diagram().Width(), Diagram().Height()) * 2;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("diagram.png"));
    bool saved = false;
    // On success no popup is expected, so AnswerPopup's result must be false.
    EXPECT_FALSE(AnswerPopup([&] { saved = form.SavePictureTo(path, twice); },
                             [](QWidget& popup) { popup.close(); }));
    EXPECT_TRUE(saved);
    EXPECT_EQ(QImage(path).size(), twice);

    // Into a folder that does not exist: a warning names the file, and nothing is written.
    const QString nowhere = QDir(folder.path()).filePath(QStringLiteral("missing/diagram.png"));
    QString warning;
    // A missing folder makes the save fail. The warning must name the path in the platform's
    // native separators, and no file may appear.
    EXPECT_TRUE(AnswerPopup([&] { saved = form.SavePictureTo(nowhere, twice); },
                            [&](QWidget& popup) {
                                if (auto* box = qobject_cast<QMessageBox*>(&popup)) {
                                    warning = box->text();
                                    EXPECT_EQ(box->icon(), QMessageBox::Warning);
                                }
                                popup.close();
                            }));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(nowhere))) << warning.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(MainFormTest, SavesSvgAndPdfAsTheNameAsks) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSize window(Diagram().Width(), Diagram().Height());
    // The output is set in millimetres, so the saved picture does not depend on the window's size.
    const app::TPictureOutput output = app::OutputInMillimetres({160, 120}, 300, false);
    struct Row {
        const char* File;
        QByteArray Mark;
    };
    // The file's extension chooses the format, and each file is checked for its format's marker
    // within its first 4096 bytes.
    for (const Row& row : std::vector<Row>{{"diagram.svg", "<svg"}, {"diagram.pdf", "%PDF-"}}) {
        SCOPED_TRACE(row.File);
        const QString path = QDir(folder.path()).filePath(QLatin1String(row.File));
        EXPECT_TRUE(form.SavePictureTo(path, output));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4096).contains(row.Mark));
    }
    // Rendering to a file must not resize the diagram on screen.
    EXPECT_EQ(QSize(Diagram().Width(), Diagram().Height()), window) << "the screen stays";
}

// Ctrl+Shift+C puts the picture on the clipboard; Ctrl+C still copies the readout.
TEST_F(MainFormTest, CopiesThePictureAsImageAndSvg) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    std::map<QString, QString> owners;
    // Each shortcut may belong to only one of the form's actions; emplace fails on a repeated key
    // string.
    for (const QAction* action : form.actions()) {
        if (!action->shortcut().isEmpty()) {
            const QString keys = action->shortcut().toString();
            EXPECT_TRUE(owners.emplace(keys, action->objectName()).second)
                << keys.toStdString() << " twice";
        }
    }
    // operator[] inserts an empty name for a shortcut nobody owns, so this comparison also fails
    // when Ctrl+C is unassigned.
    EXPECT_EQ(owners[QStringLiteral("Ctrl+C")], QStringLiteral("CopyReadoutAction"));
    EXPECT_EQ(owners[QStringLiteral("Ctrl+Shift+C")], QStringLiteral("CopyPictureAction"));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(),
              QSize(Diagram().Width(), Diagram().Height()));
    // Alongside the bitmap, the clipboard must carry SVG text under the image/svg+xml type.
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
}

// The footer names the diagram by its title and today's date.
TEST_F(MainFormTest, PrintsTheTitleAndTheDateInTheFooter) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Printing to a PDF file lets the footer be read back as text.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder.path()).filePath(QStringLiteral("page.pdf")));
    // No popup may appear while printing to a writable file.
    EXPECT_FALSE(
        AnswerPopup([&] { form.PrintTo(printer); }, [](QWidget& popup) { popup.close(); }));
    EXPECT_EQ(form.DiagramTitle(), QStringLiteral("Система SiO2-Al2O3"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The printing checks above still count when the text tool is missing; only the footer check
    // is skipped.
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    }
    QProcess read;
    read.start(pdftotext, {printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(read.waitForFinished(30000));
    const QString text = QString::fromUtf8(read.readAllStandardOutput());
    // The footer joins the title and today's date, written as day, month and four-digit year
    // separated by dots.
    EXPECT_TRUE(text.contains(QStringLiteral("Система SiO2-Al2O3 — ") +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))))
        << text.toStdString();
}

TEST_F(MainFormTest, APrintingFailureIsShownInAMessageBox) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A file in a folder that does not exist makes printing fail, and the failure must come up as
    // a message box with some text.
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/diagram.pdf"));
    QString shown;
    EXPECT_TRUE(AnswerPopup([&] { form.PrintTo(printer); },
                            [&](QWidget& popup) {
                                if (auto* box = qobject_cast<QMessageBox*>(&popup)) {
                                    shown = box->text();
                                }
                                popup.close();
                            }));
    EXPECT_FALSE(shown.isEmpty());
}

// The context menu opens with the right button outside the plot and from the keyboard; on the
// plot the right button is the control's, for naming and marking a point.
TEST_F(MainFormTest, TheDiagramsContextMenuOffersPrintAndSave) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget& host = Child<QWidget>("PD2cDig1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Diagram().Painted(); }));
    const pd2c::TPlotMapping& m = Diagram().Mapping();
    struct Row {
        const char* Name;
        QContextMenuEvent::Reason Reason;
        QPoint At;
        bool Opens;
    };
    // The same point on the plot opens no menu for the mouse but opens one for the keyboard, while
    // a mouse point beside the plot opens it.
    const std::vector<Row> rows = {
        {"right button beside the plot", QContextMenuEvent::Mouse, QPoint(3, 3), true},
        {"right button on the plot", QContextMenuEvent::Mouse, QPoint(m.X(40), m.Y(1700)), false},
        {"menu key", QContextMenuEvent::Keyboard, QPoint(m.X(40), m.Y(1700)), true},
    };
    for (const Row& row : rows) {
        QStringList offered;
        const bool opened = AnswerPopup(
            [&] {
                // The event is built with both the local position and its global equivalent and
                // sent straight to the host widget.
                QContextMenuEvent request(row.Reason, row.At, host.mapToGlobal(row.At));
                QApplication::sendEvent(&host, &request);
            },
            [&](QWidget& popup) {
                for (const QAction* action : popup.actions()) {
                    offered << action->text();
                }
                popup.close();
            });
        EXPECT_EQ(opened, row.Opens) << row.Name;
        if (row.Opens) {
            // When a menu opens it must hold exactly these two entries, Print and Save picture, in
            // this order.
            EXPECT_EQ(offered, (QStringList{QStringLiteral("Печать…"),
                                            QStringLiteral("Сохранить рисунок…")}))
                << row.Name;
        }
    }
}

}  // namespace

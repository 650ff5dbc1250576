/*
 * Drives the dialogs for calibration values, a field name, and new binary and ternary diagrams
 * through keystrokes and their named child widgets, then checks what each call returns. WithDialog
 * schedules a driver and then makes the call that opens the modal dialog. The driver runs once
 * that dialog is up, and the call's optional result is inspected after the dialog closes. Refusal
 * cases put a bad value in and use EnterRefused to see the dialog stay open with a reason. They
 * then restore a good value and accept, so each case also proves the refusal can be corrected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/editor/EditDialogs.h"
#include "data/DiagramValidate.h"

namespace {

// Runs `drive` on the dialog that the call opens, once it is up.
template <class TAsk>
auto WithDialog(const std::function<void(QDialog&)>& drive, TAsk ask) {
    // A zero-delay timer fires only once an event loop runs, which here is the one the dialog
    // opened by ask() runs. So the timer must be set before ask() is called, and by the time it
    // fires the dialog is the active modal widget.
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        drive(*dialog);
        // Whatever the drive left open goes, so that a failing test cannot hang.
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    // Whatever ask() returns comes back unchanged; in these tests it is an optional that is empty
    // when the dialog was rejected.
    return ask();
}

// Finds a child by object name. A missing one throws with the name rather than yielding null, so a
// renamed widget shows up by name in the failure.
template <class TWidget>
TWidget& Child(QDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<TWidget*>(QLatin1String(name));
    if (widget == nullptr) {
        throw std::runtime_error(std::string("no ") + name);
    }
    return *widget;
}

// Sets the whole text at once without key events, unlike QTest::keyClicks.
void SetText(QDialog& dialog, const char* name, const QString& text) {
    Child<QLineEdit>(dialog, name).setText(text);
}

// Presses Enter and answers whether the dialog refused (stayed open with a reason shown).
bool EnterRefused(QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Return);
    // All three conditions must hold. An accepted dialog is hidden, and a dialog that stays open
    // without a visible, non-empty ErrorLabel does not count as refusing.
    const auto& error = Child<QLabel>(dialog, "ErrorLabel");
    return dialog.isVisible() && error.isVisible() && !error.text().isEmpty();
}

// Typed values must reach the answer: the comma in 12,5 and the point in 1550.5 both read as a
// decimal point. Escape returns no value at all, even though the dialog was opened with C 40 and T
// 1600.
TEST(EditDialogs, CalibrationValuesAreTypedWithTheKeyboardWithPointOrComma) {
    const auto answer = WithDialog(
        [](QDialog& dialog) {
            // The composition field has the focus with the suggestion selected; Tab goes on to
            // the temperature.
            ASSERT_NE(dialog.focusWidget(), nullptr);
            // With the suggestion selected, the typed text replaces it instead of being added to
            // it.
            QTest::keyClicks(dialog.focusWidget(), QStringLiteral("12,5"));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget()->objectName(), QStringLiteral("TemperatureEdit"));
            auto& temperature = Child<QLineEdit>(dialog, "TemperatureEdit");
            // Selecting first makes the typed value replace the 1600 the dialog was given.
            temperature.selectAll();
            QTest::keyClicks(&temperature, QStringLiteral("1550.5"));
            QTest::keyClick(&temperature, Qt::Key_Return);
        },
        [] { return app::AskCalibrationValues(nullptr, {.C = 40, .T = 1600}); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->C, 12.5);
    EXPECT_EQ(answer->T, 1550.5);

    const auto cancelled =
        WithDialog([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
                   [] { return app::AskCalibrationValues(nullptr, {.C = 40, .T = 1600}); });
    EXPECT_FALSE(cancelled.has_value());
}

// Each pair holds one bad value: a non-number, compositions of 150 and -1, an empty temperature,
// 1e999 (beyond a double's range), and two numbers with a space between them.
TEST(EditDialogs, CalibrationValuesRefuseWhatIsNoValueUntilCorrected) {
    struct Case {
        const char* Composition;
        const char* Temperature;
    };
    for (const Case& bad : {Case{"abc", "1500"}, Case{"150", "1500"}, Case{"-1", "1500"},
                            Case{"50", ""}, Case{"50", "1e999"}, Case{"50", "12 34"}}) {
        const auto answer = WithDialog(
            [&](QDialog& dialog) {
                SetText(dialog, "CompositionEdit", QString::fromUtf8(bad.Composition));
                SetText(dialog, "TemperatureEdit", QString::fromUtf8(bad.Temperature));
                EXPECT_TRUE(EnterRefused(dialog)) << bad.Composition << " / " << bad.Temperature;
                SetText(dialog, "CompositionEdit", QStringLiteral("50"));
                // The spaces around 1500 are accepted and the answer is still 1500, while the
                // inner space of "12 34" was refused.
                SetText(dialog, "TemperatureEdit", QStringLiteral(" 1500 "));
                QTest::keyClick(&dialog, Qt::Key_Return);
            },
            [] { return app::AskCalibrationValues(nullptr, {}); });
        // Getting a value proves the refusal left the dialog usable once both fields were
        // corrected.
        ASSERT_TRUE(answer.has_value()) << bad.Composition << " / " << bad.Temperature;
        EXPECT_EQ(answer->C, 50);
        EXPECT_EQ(answer->T, 1500);
    }
}

// An empty or blank name is refused, and so is a field or first-phase name one byte longer than
// the longest accepted one; the longest itself passes. The first-phase edit starts disabled and
// follows the two-phase box.
TEST(EditDialogs, FieldNamesAreHeldToTheControlsLength) {
    // In UTF-8 each of these letters takes two bytes, so appending x gives 51 bytes, one more than
    // this accepted name.
    const QString longest = QString(25, QChar(0x0416));  // 25 Cyrillic letters: 50 bytes
    struct Case {
        QString Name;
        bool TwoPhase;
        QString Phase1;
        bool Refused;
    };
    for (const Case& c :
         {Case{QString(), false, {}, true}, Case{QStringLiteral("   "), false, {}, true},
          Case{longest + QStringLiteral("x"), false, {}, true},
          Case{QStringLiteral("L + S"), true, longest + QStringLiteral("x"), true},
          Case{longest, false, {}, false}, Case{QStringLiteral("L + S"), true, longest, false}}) {
        const auto answer = WithDialog(
            [&](QDialog& dialog) {
                auto& phase1 = Child<QLineEdit>(dialog, "Phase1Edit");
                EXPECT_FALSE(phase1.isEnabled());
                SetText(dialog, "FieldNameEdit", c.Name);
                Child<QCheckBox>(dialog, "TwoPhaseBox").setChecked(c.TwoPhase);
                EXPECT_EQ(phase1.isEnabled(), c.TwoPhase);
                phase1.setText(c.Phase1);
                // A refused case leaves the dialog open and WithDialog then rejects it, which is
                // why the answer below is empty exactly when Refused is true.
                EXPECT_EQ(EnterRefused(dialog), c.Refused) << c.Name.toStdString();
            },
            [] { return app::AskFieldName(nullptr, {}); });
        EXPECT_EQ(answer.has_value(), !c.Refused) << c.Name.toStdString();
        if (answer) {
            // Accepted names come back as UTF-8 and compare equal to what was typed, Cyrillic
            // included.
            EXPECT_EQ(QString::fromStdString(answer->Name), c.Name);
            EXPECT_EQ(answer->TwoPhase, c.TwoPhase);
            EXPECT_EQ(QString::fromStdString(answer->Phase1), c.Phase1);
        }
    }
}

// Opened with a two-phase name, the dialog fills its fields from it, and Enter with no edits
// returns the same name and second phase.
TEST(EditDialogs, FieldNameStartsFromTheCurrentName) {
    const auto answer = WithDialog(
        [](QDialog& dialog) {
            EXPECT_EQ(Child<QLineEdit>(dialog, "Phase2Edit").text(), QStringLiteral("Муллит"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [] {
            return app::AskFieldName(
                nullptr,
                {.Name = "Ж + М", .TwoPhase = true, .Phase1 = "Жидкость", .Phase2 = "Муллит"});
        });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Name, "Ж + М");
    EXPECT_EQ(answer->Phase2, "Муллит");
}

// The defaults, accepted as offered, pass pddata::Validate and carry no areas or boundaries. In
// the chosen case, index 1 of the basis box gives bsMass, index 1 of the units box gives tuK, and
// index 2 of the axis-step box gives a step of 10.
TEST(EditDialogs, ANewDiagramIsSoundAsOfferedAndAsChosen) {
    const auto offered = WithDialog(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Новая диаграмма"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [] { return app::AskNewDiagram(nullptr); });
    ASSERT_TRUE(offered.has_value());
    EXPECT_NO_THROW(pddata::Validate(*offered));
    EXPECT_TRUE(offered->Areas.empty());
    EXPECT_TRUE(offered->Boundaries.empty());

    const auto chosen = WithDialog(
        [](QDialog& dialog) {
            SetText(dialog, "Component1Edit", QStringLiteral("CaO"));
            SetText(dialog, "MolMass1Edit", QStringLiteral("56,077"));
            SetText(dialog, "Component2Edit", QStringLiteral("SiO2"));
            Child<QComboBox>(dialog, "BasisBox").setCurrentIndex(1);
            Child<QComboBox>(dialog, "TUnitsBox").setCurrentIndex(1);
            SetText(dialog, "LowTEdit", QStringLiteral("1273.15"));
            SetText(dialog, "HighTEdit", QStringLiteral("2573.15"));
            Child<QComboBox>(dialog, "CAxisStepBox").setCurrentIndex(2);
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [] { return app::AskNewDiagram(nullptr); });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Substances[0].Name, "CaO");
    // Compared with the float literal 56.077f; the comma in 56,077 was read as a decimal point.
    EXPECT_EQ(chosen->Substances[0].MolMass, 56.077f);
    EXPECT_EQ(chosen->Basis, pddata::bsMass);
    EXPECT_EQ(chosen->TUnits, pd::tuK);
    EXPECT_EQ(chosen->LowTLimit, 1273.15);
    EXPECT_EQ(chosen->CAxisStep, 10);
}

// Each case spoils one field: a low temperature of 950, a high composition of 0, a low composition
// of -5, a second molar mass of 0, a non-numeric high temperature, or an empty first component.
TEST(EditDialogs, ANewDiagramThatTheReaderWouldRefuseIsRefusedInTheDialog) {
    struct Case {
        const char* Field;
        const char* Value;
    };
    for (const Case& bad :
         {Case{"LowTEdit", "950"}, Case{"HighCEdit", "0"}, Case{"LowCEdit", "-5"},
          Case{"MolMass2Edit", "0"}, Case{"HighTEdit", "много"}, Case{"Component1Edit", ""}}) {
        const auto answer = WithDialog(
            [&](QDialog& dialog) {
                auto& edit = Child<QLineEdit>(dialog, bad.Field);
                // The offered text is kept so that putting it back restores the default, which the
                // previous test shows is accepted.
                const QString good = edit.text();
                edit.setText(QString::fromUtf8(bad.Value));
                EXPECT_TRUE(EnterRefused(dialog)) << bad.Field << " = " << bad.Value;
                edit.setText(good);
                QTest::keyClick(&dialog, Qt::Key_Return);
            },
            [] { return app::AskNewDiagram(nullptr); });
        EXPECT_TRUE(answer.has_value()) << bad.Field;
    }
}

// The ternary dialog is checked the same way. Its defaults validate with no areas or boundaries.
// Chosen values come back with the title trimmed of its surrounding spaces, an empty element left
// as an empty string, molar masses read with comma or point, and basis index 1 giving bsMass.
TEST(EditDialogs, ANewTernaryDiagramIsSoundAsOfferedAndAsChosen) {
    const auto offered = WithDialog(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Новая тройная диаграмма"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [] { return app::AskNewTernaryDiagram(nullptr); });
    ASSERT_TRUE(offered.has_value());
    EXPECT_NO_THROW(pddata::Validate(*offered));
    EXPECT_TRUE(offered->Areas.empty());
    EXPECT_TRUE(offered->Boundaries.empty());

    const auto chosen = WithDialog(
        [](QDialog& dialog) {
            SetText(dialog, "TitleEdit", QStringLiteral(" CaO–Al2O3–SiO2 "));
            SetText(dialog, "Component1Edit", QStringLiteral("CaO"));
            SetText(dialog, "Element1Edit", QStringLiteral("Ca"));
            SetText(dialog, "MolMass1Edit", QStringLiteral("56,077"));
            SetText(dialog, "Component2Edit", QStringLiteral("Al2O3"));
            SetText(dialog, "MolMass2Edit", QStringLiteral("101.96"));
            SetText(dialog, "Component3Edit", QStringLiteral("SiO2"));
            SetText(dialog, "Element3Edit", QStringLiteral("Si"));
            Child<QComboBox>(dialog, "BasisBox").setCurrentIndex(1);
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [] { return app::AskNewTernaryDiagram(nullptr); });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Title, "CaO–Al2O3–SiO2");
    EXPECT_EQ(chosen->Substances[0].Name, "CaO");
    EXPECT_EQ(chosen->Substances[0].Element, "Ca");
    EXPECT_EQ(chosen->Substances[0].MolMass, 56.077f);
    EXPECT_EQ(chosen->Substances[1].Name, "Al2O3");
    EXPECT_EQ(chosen->Substances[1].Element, "");
    EXPECT_EQ(chosen->Substances[1].MolMass, 101.96f);
    EXPECT_EQ(chosen->Substances[2].Name, "SiO2");
    EXPECT_EQ(chosen->Substances[2].Element, "Si");
    EXPECT_EQ(chosen->Basis, pddata::bsMass);
    EXPECT_NO_THROW(pddata::Validate(*chosen));
}

// The refused molar masses are 0, -3, 1e10 and a word, and a component made of a single space is
// refused as blank. After each refusal the focus sits on the spoiled edit.
TEST(EditDialogs, ANewTernaryDiagramThatTheReaderWouldRefuseIsRefusedInTheDialog) {
    struct Case {
        const char* Field;
        const char* Value;
    };
    for (const Case& bad :
         {Case{"MolMass1Edit", "0"}, Case{"MolMass2Edit", "-3"}, Case{"MolMass3Edit", "1e10"},
          Case{"MolMass3Edit", "лёгкий"}, Case{"Component2Edit", " "}}) {
        const auto answer = WithDialog(
            [&](QDialog& dialog) {
                auto& edit = Child<QLineEdit>(dialog, bad.Field);
                const QString good = edit.text();
                edit.setText(QString::fromUtf8(bad.Value));
                EXPECT_TRUE(EnterRefused(dialog)) << bad.Field << " = " << bad.Value;
                // The user is taken to the value to correct.
                EXPECT_EQ(dialog.focusWidget(), &edit) << bad.Field;
                edit.setText(good);
                QTest::keyClick(&dialog, Qt::Key_Return);
            },
            [] { return app::AskNewTernaryDiagram(nullptr); });
        EXPECT_TRUE(answer.has_value()) << bad.Field;
    }
    // Given up, nothing comes of it.
    const auto cancelled = WithDialog(
        [](QDialog& dialog) {
            // A value that would be refused does not stop Escape from closing the dialog with no
            // answer.
            SetText(dialog, "MolMass1Edit", QStringLiteral("0"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [] { return app::AskNewTernaryDiagram(nullptr); });
    EXPECT_FALSE(cancelled.has_value());
}

}  // namespace

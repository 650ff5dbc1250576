/*
 * Asks the user, in modal dialogs, for a calibration point of a binary or ternary picture, a
 * point's temperature, a field's name, or the settings of a new binary or ternary diagram. Each
 * function builds a TFormDialog, adds its fields and runs it with a check that parses the fields,
 * refuses bad values with a message and fills an answer captured by reference. The answer is
 * returned only when OK passed the check; Cancel, Escape or closing the dialog give nullopt.
 * Numbers are read by ParseNumber, and a new diagram is held to pddata::Validate, so the refusal
 * it shows is the reader's own text.
 */
#include "app/editor/EditDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <functional>

#include "data/DiagramValidate.h"
#include "diagram/Areas.h"
#include "edit/TernaryEditDocument.h"
#include "pd2c/PD2cLimits.h"

namespace app {

namespace {

// Free functions have no tr(), so every string here is translated under the one context
// "app::EditDialogs".
QString Tr(const char* text) {
    return QCoreApplication::translate("app::EditDialogs", text);
}

// A number as a person types it: a decimal point or a decimal comma, spaces around.
std::optional<double> ParseNumber(const QString& text) {
    // Example: "  12,5 " becomes "12.5" and then 12.5; the C locale keeps the user's locale
    // settings from changing how the point is read.
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // Infinities and NaN that the conversion may accept are refused along with text that is no
    // number.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Fifteen significant digits show a typed value as it was typed: 0.1 shows as "0.1", not with the
// float's trailing digits, and 100 as "100".
QString NumberText(double value) {
    return QString::number(value, 'g', 15);
}

// The edit is a child of the dialog and dies with it; the caller keeps the pointer to read the
// text inside the check passed to Run.
QLineEdit* AddLineEdit(QDialog& dialog, QFormLayout& form, const QString& label,
                       const QString& objectName, const QString& text) {
    auto* edit = new QLineEdit(text, &dialog);
    edit->setObjectName(objectName);
    form.addRow(label, edit);
    return edit;
}

// The frame every dialog here shares: its fields in a form, a line for the refusal, OK and
// Cancel. OK checks the fields with `accept`, which answers the refusal or an empty text; the
// dialog stays open on a refusal so that the value can be corrected. Enter is OK, Escape cancels.
class TFormDialog {
  public:
    // The dialog is a member, and every widget added is its child, so the whole dialog is
    // destroyed when the frame goes out of scope at the end of the asking function.
    TFormDialog(QWidget* parent, const QString& title, const QString& objectName)
        : dialog_(parent) {
        dialog_.setWindowTitle(title);
        dialog_.setObjectName(objectName);
        // Room for a name or a number of a dozen characters beside its label.
        dialog_.setMinimumWidth(320);
        auto* layout = new QVBoxLayout(&dialog_);
        form_ = new QFormLayout;
        layout->addLayout(form_);
        error_ = new QLabel(&dialog_);
        error_->setObjectName(QStringLiteral("ErrorLabel"));
        error_->setWordWrap(true);
        error_->setStyleSheet(QStringLiteral("color: #b00000"));
        error_->hide();
        layout->addWidget(error_);
        buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog_);
        buttons_->button(QDialogButtonBox::Ok)->setText(Tr("ОК"));
        buttons_->button(QDialogButtonBox::Cancel)->setText(Tr("Отмена"));
        buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
        layout->addWidget(buttons_);
        // Only Cancel is connected here; OK is connected in Run, so that it always goes through
        // the check first.
        QObject::connect(buttons_, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
    }

    QDialog& Dialog() { return dialog_; }
    QFormLayout& Form() { return *form_; }

    // Each call connects OK once more, so a frame is run only once. exec blocks until the dialog
    // is accepted by a passing check or rejected; the frame outlives exec, so the captured this
    // stays valid.
    bool Run(const std::function<QString()>& accept) {
        QObject::connect(buttons_, &QDialogButtonBox::accepted, &dialog_, [this, accept] {
            const QString refusal = accept();
            if (refusal.isEmpty()) {
                dialog_.accept();
                return;
            }
            // The refusal replaces any earlier one, and the line stays visible while the user
            // corrects the value.
            error_->setText(refusal);
            error_->show();
        });
        return dialog_.exec() == QDialog::Accepted;
    }

  private:
    QDialog dialog_;
    QFormLayout* form_ = nullptr;
    QLabel* error_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Names are counted in characters, as the control counts them.
bool NameFits(const QString& name) {
    // toUcs4 counts code points: a character outside the basic plane counts as one, though it
    // takes two UTF-16 units.
    return static_cast<std::size_t>(name.toUcs4().size()) <= pd::MaxAreaNameLength;
}

}  // namespace

// The fields start with `suggested` and the composition is selected, so typing replaces it at
// once. The composition must lie in 0..100, while the temperature may be any finite number; the
// composition is checked first and gets the focus when both are wrong.
std::optional<pdedit::TDataPoint> AskCalibrationValues(QWidget* parent,
                                                       pdedit::TDataPoint suggested) {
    TFormDialog frame(parent, Tr("Точка привязки"), QStringLiteral("CalibrationDialog"));
    QLineEdit* composition =
        AddLineEdit(frame.Dialog(), frame.Form(), Tr("Состав, %:"),
                    QStringLiteral("CompositionEdit"), NumberText(suggested.C));
    QLineEdit* temperature =
        AddLineEdit(frame.Dialog(), frame.Form(), Tr("Температура:"),
                    QStringLiteral("TemperatureEdit"), NumberText(suggested.T));
    composition->setFocus();
    composition->selectAll();
    // Written only by a check that passes, and Run answers true only after such a check, so an
    // accepted dialog always returns a filled answer.
    pdedit::TDataPoint answer;
    const bool accepted = frame.Run([&] {
        const auto c = ParseNumber(composition->text());
        if (!c || *c < 0 || *c > 100) {
            composition->setFocus();
            return Tr("Состав — число от 0 до 100.");
        }
        const auto t = ParseNumber(temperature->text());
        if (!t) {
            temperature->setFocus();
            return Tr("Температура — число.");
        }
        answer = {.C = *c, .T = *t};
        return QString();
    });
    return accepted ? std::optional(answer) : std::nullopt;
}

// For a ternary picture the point's C and T carry the contents of A and B, in percent, and C's
// content is what remains to 100. The combo offers the three corners and then "Другая точка";
// picking a corner fills A and B with that corner's values and locks them.
std::optional<pdedit::TDataPoint> AskTernaryCalibrationValues(QWidget* parent,
                                                              pdedit::TDataPoint suggested) {
    struct TCorner {
        const char* Text;
        pdedit::TDataPoint At;
    };
    static const std::array<TCorner, 3> Corners = {{{"Угол A (100 % A)", pdedit::CornerA},
                                                    {"Угол B (100 % B)", pdedit::CornerB},
                                                    {"Угол C (100 % C)", pdedit::CornerC}}};
    TFormDialog frame(parent, Tr("Точка привязки"), QStringLiteral("TernaryCalibrationDialog"));
    auto* place = new QComboBox(&frame.Dialog());
    place->setObjectName(QStringLiteral("CornerCombo"));
    for (const TCorner& corner : Corners) {
        place->addItem(Tr(corner.Text));
    }
    place->addItem(Tr("Другая точка"));
    frame.Form().addRow(Tr("Точка:"), place);
    QLineEdit* contentA = AddLineEdit(frame.Dialog(), frame.Form(), Tr("A, %:"),
                                      QStringLiteral("ContentAEdit"), NumberText(suggested.C));
    QLineEdit* contentB = AddLineEdit(frame.Dialog(), frame.Form(), Tr("B, %:"),
                                      QStringLiteral("ContentBEdit"), NumberText(suggested.T));
    // The corners are what a picture is placed by; a click near one most likely means it.
    constexpr double NearCorner = 15;
    // Starts at "Другая точка", whose index equals the number of corners. The loop keeps the last
    // corner closer than NearCorner: a point 9 and 12 away from a corner lies exactly 15 away and
    // is not offered.
    int offered = static_cast<int>(Corners.size());
    for (std::size_t i = 0; i < Corners.size(); ++i) {
        const pdedit::TDataPoint at = Corners[i].At;
        if (std::hypot(at.C - suggested.C, at.T - suggested.T) < NearCorner) {
            offered = static_cast<int>(i);
        }
    }
    // Captures the edit pointers by value, so the lambda still works when called after this
    // function's locals change. Picking "other" only unlocks the fields and leaves in them the
    // last corner's numbers to start from.
    const auto showPlace = [=](int index) {
        const bool other = index >= static_cast<int>(Corners.size());
        contentA->setEnabled(other);
        contentB->setEnabled(other);
        if (!other) {
            const pdedit::TDataPoint at = Corners[static_cast<std::size_t>(index)].At;
            contentA->setText(NumberText(at.C));
            contentB->setText(NumberText(at.T));
        }
    };
    // The index is set before the signal is connected, so showPlace is called here by hand to fill
    // the fields for the first time.
    place->setCurrentIndex(offered);
    showPlace(offered);
    // The dialog is the connection's context, so the connection ends with the dialog.
    QObject::connect(place, &QComboBox::currentIndexChanged, &frame.Dialog(), showPlace);
    place->setFocus();
    pdedit::TDataPoint answer;
    const bool accepted = frame.Run([&] {
        const auto a = ParseNumber(contentA->text());
        const auto b = ParseNumber(contentB->text());
        if (!a || *a < 0 || *a > 100) {
            contentA->setFocus();
            return Tr("Содержание A — число от 0 до 100.");
        }
        // The two contents together may not pass 100: 60 and 50 are refused, while 60 and 40 give
        // a point on the edge where C is zero.
        if (!b || *b < 0 || *b > 100 || *a + *b > 100) {
            contentB->setFocus();
            return Tr("Содержание B — число от 0 до 100, вместе с A не больше 100.");
        }
        answer = {.C = *a, .T = *b};
        return QString();
    });
    return accepted ? std::optional(answer) : std::nullopt;
}

// The spin box keeps the value within the ternary rules' temperature range: a `current` outside
// the range is clamped by setValue, and the check has nothing left to refuse.
std::optional<int> AskTemperature(QWidget* parent, int current) {
    TFormDialog frame(parent, Tr("Температура точки"), QStringLiteral("TemperatureDialog"));
    auto* temperature = new QSpinBox(&frame.Dialog());
    temperature->setObjectName(QStringLiteral("TPointTemperatureSpin"));
    temperature->setRange(static_cast<int>(pddata::rules::TernaryTLow),
                          static_cast<int>(pddata::rules::TernaryTHigh));
    temperature->setSuffix(Tr(" °C"));
    temperature->setValue(current);
    frame.Form().addRow(Tr("Температура:"), temperature);
    temperature->setFocus();
    temperature->selectAll();
    const bool accepted = frame.Run([] { return QString(); });
    return accepted ? std::optional(temperature->value()) : std::nullopt;
}

// The name must not be empty and no name may exceed pd::MaxAreaNameLength characters after
// trimming; the phase names are kept only for a two-phase field.
std::optional<pdedit::TFieldName> AskFieldName(QWidget* parent, const pdedit::TFieldName& current) {
    TFormDialog frame(parent, Tr("Название поля"), QStringLiteral("FieldNameDialog"));
    const auto maxLength = static_cast<int>(pd::MaxAreaNameLength);
    QLineEdit* name =
        AddLineEdit(frame.Dialog(), frame.Form(), Tr("Название:"), QStringLiteral("FieldNameEdit"),
                    QString::fromStdString(current.Name));
    auto* twoPhase = new QCheckBox(Tr("Двухфазное поле"), &frame.Dialog());
    twoPhase->setObjectName(QStringLiteral("TwoPhaseBox"));
    twoPhase->setChecked(current.TwoPhase);
    frame.Form().addRow(QString(), twoPhase);
    QLineEdit* phase1 =
        AddLineEdit(frame.Dialog(), frame.Form(), Tr("Фаза 1:"), QStringLiteral("Phase1Edit"),
                    QString::fromStdString(current.Phase1));
    QLineEdit* phase2 =
        AddLineEdit(frame.Dialog(), frame.Form(), Tr("Фаза 2:"), QStringLiteral("Phase2Edit"),
                    QString::fromStdString(current.Phase2));
    // A name that fits always fits this limit, and the exact count of characters is made when OK
    // is pressed.
    for (QLineEdit* edit : {name, phase1, phase2}) {
        // UTF-16 units: a character outside the basic plane takes two, so this never cuts short
        // a name that fits; the check on OK counts characters.
        edit->setMaxLength(2 * maxLength);
    }
    // Phase names mean something only in a two-phase field, so their edits are enabled just while
    // the box is checked.
    const auto showPhases = [=](bool on) {
        phase1->setEnabled(on);
        phase2->setEnabled(on);
    };
    showPhases(current.TwoPhase);
    QObject::connect(twoPhase, &QCheckBox::toggled, &frame.Dialog(), showPhases);
    name->setFocus();
    name->selectAll();
    pdedit::TFieldName answer;
    const bool accepted = frame.Run([&] {
        const QString text = name->text().trimmed();
        if (text.isEmpty()) {
            name->setFocus();
            return Tr("Введите название поля.");
        }
        const bool two = twoPhase->isChecked();
        // All three edits are checked whatever the box says, and the first one too long gets the
        // focus.
        for (QLineEdit* edit : {name, phase1, phase2}) {
            if (!NameFits(edit->text().trimmed())) {
                edit->setFocus();
                return Tr("Название длиннее %1 знаков.").arg(maxLength);
            }
        }
        // For a field that is not two-phase the phase names are stored empty, whatever the
        // disabled edits still hold.
        answer = {.Name = text.toStdString(),
                  .TwoPhase = two,
                  .Phase1 = two ? phase1->text().trimmed().toStdString() : std::string(),
                  .Phase2 = two ? phase2->text().trimmed().toStdString() : std::string()};
        return QString();
    });
    return accepted ? std::optional(answer) : std::nullopt;
}

// The dialog starts from defaults that already pass validation; the user's values replace them,
// and the whole diagram is checked with the reader's rules before it is returned.
std::optional<pddata::TBinaryDiagram> AskNewDiagram(QWidget* parent) {
    TFormDialog frame(parent, Tr("Новая диаграмма"), QStringLiteral("NewDiagramDialog"));
    QDialog& dialog = frame.Dialog();
    QFormLayout& form = frame.Form();
    // A sound diagram as it stands: two components of the same molar mass, 0..100 % and
    // 0..1000 degrees.
    pddata::TBinaryDiagram defaults;
    defaults.Title = Tr("Новая диаграмма").toStdString();
    defaults.Substances[0] = {.Name = "A", .Element = "", .Atoms = 0, .MolMass = 100.0f};
    defaults.Substances[1] = {.Name = "B", .Element = "", .Atoms = 0, .MolMass = 100.0f};
    QLineEdit* title = AddLineEdit(dialog, form, Tr("Название:"), QStringLiteral("TitleEdit"),
                                   QString::fromStdString(defaults.Title));
    std::array<QLineEdit*, 2> names{};
    std::array<QLineEdit*, 2> masses{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString n = QString::number(i + 1);
        const pddata::TSubstanceRecord& substance = defaults.Substances[i];
        names[i] = AddLineEdit(dialog, form, Tr("Компонент %1:").arg(n),
                               QStringLiteral("Component%1Edit").arg(n),
                               QString::fromStdString(substance.Name));
        masses[i] =
            AddLineEdit(dialog, form, Tr("Молярная масса %1, г/моль:").arg(n),
                        QStringLiteral("MolMass%1Edit").arg(n), NumberText(substance.MolMass));
    }
    auto* basis = new QComboBox(&dialog);
    basis->setObjectName(QStringLiteral("BasisBox"));
    // The item data holds each enum as an int, which the check turns back with
    // currentData().toInt().
    basis->addItem(Tr("мольные %"), static_cast<int>(pddata::bsMole));
    basis->addItem(Tr("массовые %"), static_cast<int>(pddata::bsMass));
    form.addRow(Tr("Состав задан в:"), basis);
    auto* unit = new QComboBox(&dialog);
    unit->setObjectName(QStringLiteral("TUnitsBox"));
    unit->addItem(QStringLiteral("°C"), static_cast<int>(pd::tuC));
    unit->addItem(QStringLiteral("K"), static_cast<int>(pd::tuK));
    unit->addItem(QStringLiteral("°F"), static_cast<int>(pd::tuF));
    form.addRow(Tr("Температура в:"), unit);
    struct TLimitField {
        const char* Label;
        const char* Name;
        // A pointer to a member lets one loop create the four edits and a second loop store their
        // values into the same fields by the same index.
        double pddata::TBinaryDiagram::*Value;
    };
    static constexpr std::array<TLimitField, 4> LimitFields = {{
        {"Состав от, %:", "LowCEdit", &pddata::TBinaryDiagram::LowCLimit},
        {"Состав до, %:", "HighCEdit", &pddata::TBinaryDiagram::HighCLimit},
        {"Температура от:", "LowTEdit", &pddata::TBinaryDiagram::LowTLimit},
        {"Температура до:", "HighTEdit", &pddata::TBinaryDiagram::HighTLimit},
    }};
    std::array<QLineEdit*, LimitFields.size()> limits{};
    for (std::size_t i = 0; i < limits.size(); ++i) {
        // The starting limits are those of a default TBinaryDiagram.
        limits[i] =
            AddLineEdit(dialog, form, Tr(LimitFields[i].Label), QLatin1String(LimitFields[i].Name),
                        NumberText(defaults.*LimitFields[i].Value));
    }
    auto* cStep = new QComboBox(&dialog);
    cStep->setObjectName(QStringLiteral("CAxisStepBox"));
    for (const int step : {2, 5, 10}) {
        cStep->addItem(QString::number(step), step);
    }
    // Selects the item whose data equals the default composition step.
    cStep->setCurrentIndex(cStep->findData(defaults.CAxisStep));
    form.addRow(Tr("Шаг оси состава, %:"), cStep);
    auto* tStep = new QSpinBox(&dialog);
    tStep->setObjectName(QStringLiteral("TAxisStepBox"));
    // The lower bound of the temperature step comes from the control's limits.
    tStep->setRange(pd2c::MinTAxisStep, 10000);
    tStep->setValue(defaults.TAxisStep);
    form.addRow(Tr("Шаг оси температуры:"), tStep);

    pddata::TBinaryDiagram answer;
    const bool accepted = frame.Run([&]() -> QString {
        // Every press of OK starts over from the defaults, so values read by a refused attempt
        // never reach the answer.
        pddata::TBinaryDiagram records = defaults;
        records.Title = title->text().trimmed().toStdString();
        // The first field that holds no number is where the user goes on.
        const auto number = [](QLineEdit* edit) {
            const auto value = ParseNumber(edit->text());
            if (!value) {
                edit->setFocus();
            }
            return value;
        };
        // The limits are read first, then each component's molar mass and its name, and the first
        // failure ends the check with its message.
        for (std::size_t i = 0; i < limits.size(); ++i) {
            const auto value = number(limits[i]);
            if (!value) {
                return Tr("Здесь нужно число.");
            }
            records.*LimitFields[i].Value = *value;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto mass = number(masses[i]);
            if (!mass) {
                return Tr("Здесь нужно число.");
            }
            records.Substances[i].MolMass = static_cast<float>(*mass);
            records.Substances[i].Name = names[i]->text().trimmed().toStdString();
            if (records.Substances[i].Name.empty()) {
                names[i]->setFocus();
                return Tr("Назовите оба компонента.");
            }
        }
        records.Basis = static_cast<pddata::TBasis>(basis->currentData().toInt());
        records.TUnits = static_cast<pd::TTUnits>(unit->currentData().toInt());
        records.CAxisStep = cStep->currentData().toInt();
        records.TAxisStep = tStep->value();
        // The reader's rules judge the whole diagram; their message appears in the dialog, which
        // stays open so the user can correct the value.
        try {
            pddata::Validate(records, Tr("Новая диаграмма").toStdString());
        } catch (const pddata::EDataFile& refusal) {
            return QString::fromStdString(refusal.what());
        }
        answer = std::move(records);
        return {};
    });
    return accepted ? std::optional(answer) : std::nullopt;
}

// Three components that start as "A", "B" and "C" with equal molar masses; the title, names,
// elements, molar masses and composition basis are read back and validated the same way as for a
// binary diagram.
std::optional<pddata::TTernaryDiagram> AskNewTernaryDiagram(QWidget* parent) {
    const QString caption = Tr("Новая тройная диаграмма");
    TFormDialog frame(parent, caption, QStringLiteral("NewTernaryDiagramDialog"));
    QDialog& dialog = frame.Dialog();
    QFormLayout& form = frame.Form();
    // A sound diagram as it stands: three components of the same molar mass.
    pddata::TTernaryDiagram defaults;
    defaults.Title = caption.toStdString();
    const std::array<const char*, 3> letters = {"A", "B", "C"};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        defaults.Substances[i] = {.Name = letters[i], .Element = "", .Atoms = 0, .MolMass = 100.0f};
    }
    // The points a user gives are what the fields' temperatures are read from: they are shown.
    defaults.Display.DrawTPoints = true;
    QLineEdit* title = AddLineEdit(dialog, form, Tr("Название:"), QStringLiteral("TitleEdit"),
                                   QString::fromStdString(defaults.Title));
    // The three edits of one component, kept together so that the check can read them in the same
    // order they were built.
    struct TSubstanceFields {
        QLineEdit* Name = nullptr;
        QLineEdit* Element = nullptr;
        QLineEdit* MolMass = nullptr;
    };
    std::array<TSubstanceFields, 3> substances{};
    for (std::size_t i = 0; i < substances.size(); ++i) {
        const QString n = QString::number(i + 1);
        const pddata::TSubstanceRecord& substance = defaults.Substances[i];
        substances[i].Name = AddLineEdit(dialog, form, Tr("Компонент %1 (формула):").arg(n),
                                         QStringLiteral("Component%1Edit").arg(n),
                                         QString::fromStdString(substance.Name));
        substances[i].Element = AddLineEdit(dialog, form, Tr("Элемент %1:").arg(n),
                                            QStringLiteral("Element%1Edit").arg(n),
                                            QString::fromStdString(substance.Element));
        substances[i].MolMass =
            AddLineEdit(dialog, form, Tr("Молярная масса %1, г/моль:").arg(n),
                        QStringLiteral("MolMass%1Edit").arg(n), NumberText(substance.MolMass));
    }
    auto* basis = new QComboBox(&dialog);
    basis->setObjectName(QStringLiteral("BasisBox"));
    basis->addItem(Tr("мольные %"), static_cast<int>(pddata::bsMole));
    basis->addItem(Tr("массовые %"), static_cast<int>(pddata::bsMass));
    form.addRow(Tr("Состав задан в:"), basis);
    title->setFocus();
    title->selectAll();

    pddata::TTernaryDiagram answer;
    const bool accepted = frame.Run([&]() -> QString {
        pddata::TTernaryDiagram records = defaults;
        records.Title = title->text().trimmed().toStdString();
        for (std::size_t i = 0; i < substances.size(); ++i) {
            const TSubstanceFields& fields = substances[i];
            pddata::TSubstanceRecord& substance = records.Substances[i];
            substance.Name = fields.Name->text().trimmed().toStdString();
            if (substance.Name.empty()) {
                fields.Name->setFocus();
                return Tr("Назовите все три компонента.");
            }
            substance.Element = fields.Element->text().trimmed().toStdString();
            const auto mass = ParseNumber(fields.MolMass->text());
            if (!mass) {
                fields.MolMass->setFocus();
                return Tr("Здесь нужно число.");
            }
            substance.MolMass = static_cast<float>(*mass);
        }
        records.Basis = static_cast<pddata::TBasis>(basis->currentData().toInt());
        try {
            pddata::Validate(records, caption.toStdString());
        } catch (const pddata::EDataFile& refusal) {
            // The reader names the substance by its place in the list; the field to correct
            // gets the focus.
            for (std::size_t i = 0; i < substances.size(); ++i) {
                if (!pddata::rules::FloatWithin(records.Substances[i].MolMass,
                                                pddata::rules::MolarMassLow,
                                                pddata::rules::MolarMassHigh)) {
                    substances[i].MolMass->setFocus();
                    break;
                }
            }
            return QString::fromStdString(refusal.what());
        }
        answer = std::move(records);
        return {};
    });
    return accepted ? std::optional(answer) : std::nullopt;
}

}  // namespace app

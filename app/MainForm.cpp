#include "app/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "app/ControlHostWidget.h"
#include "app/PageControl.h"
#include "app/PanelWidgets.h"
#include "app/PictureExport.h"
#include "app/PictureSizeDialog.h"
#include "app/QtPrinter.h"
#include "app/RadioGroup.h"
#include "app/Readout.h"
#include "app/SplashForm.h"
#include "app/TernaryView.h"
#include "app/diagram/SiO2Al2O3.h"
#include "platform/Messages.h"
#include "platform/Printer.h"

namespace app {

namespace {

constexpr QSize DesignSize(798, 610);
// Saving that takes longer than this shows a progress dialog.
constexpr int ProgressDelayMs = 400;

// What the items of the option panel's choices stand for.
constexpr std::array UnitChoices = {pd::cuMolPercents, pd::cuMolParts, pd::cuMassPercents,
                                    pd::cuMassParts};
// The items list F before K, the enumeration K before F.
constexpr std::array TemperatureChoices = {pd::tuC, pd::tuF, pd::tuK};
constexpr std::array<std::int32_t, 3> TStepChoices = {25, 50, 100};
constexpr std::array<std::int32_t, 3> CStepChoices = {2, 5, 10};

}  // namespace

TMainForm::TMainForm(const TSplashForm& splash, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm "));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    setFont(arial);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window may become smaller than the option panel needs: the panel then hides.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(BuildMenus());
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    binaryPage_ = new QWidget(pages_);
    binaryPage_->setObjectName(QStringLiteral("BinaryPage"));
    auto* binary = new QHBoxLayout(binaryPage_);
    binary->setContentsMargins(0, 0, 0, 0);
    binary->setSpacing(0);
    binary->setSizeConstraint(QLayout::SetNoConstraint);
    binary->addWidget(BuildOptionPanel());
    binary->addWidget(BuildDiagramPanel(), 1);
    pages_->addWidget(binaryPage_);
    setAcceptDrops(true);

    resize(DesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    ApplyDesignProperties();
    FormCreate(splash);
}

TMainForm::~TMainForm() = default;

void TMainForm::SetAboutBox(QDialog* aboutBox) {
    aboutBox_ = aboutBox;
}

QAction* TMainForm::AddCommand(QMenu* menu, const char* name, const QString& text,
                               const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Also on the window itself, so that the shortcut works wherever the focus is.
    addAction(action);
    return action;
}

QMenuBar* TMainForm::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    QAction* open = AddCommand(file, "OpenAction", QStringLiteral("Открыть…"),
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &TMainForm::OpenCommand);
    recentMenu_ = file->addMenu(QStringLiteral("Последние файлы"));
    recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &TMainForm::FillRecentMenu);
    QAction* saveDiagram = AddCommand(file, "SaveDiagramAction",
                                      QStringLiteral("Сохранить диаграмму как…"), QKeySequence());
    connect(saveDiagram, &QAction::triggered, this, &TMainForm::SaveDiagramCommand);
    file->addSeparator();
    savePictureAction_ = AddCommand(file, "SavePictureAction", QStringLiteral("Сохранить рисунок…"),
                                    QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(savePictureAction_, &QAction::triggered, this, &TMainForm::SavePictureCommand);
    printAction_ = AddCommand(file, "PrintAction", QStringLiteral("Печать…"),
                              QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printAction_, &QAction::triggered, this, &TMainForm::PrintCommand);
    file->addSeparator();
    QAction* exit =
        AddCommand(file, "ExitAction", QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
    QAction* copy = AddCommand(edit, "CopyReadoutAction", QStringLiteral("Копировать показания"),
                               QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &TMainForm::CopyReadout);

    QMenu* view = bar->addMenu(QStringLiteral("&Вид"));
    optionPanelAction_ = AddCommand(view, "OptionPanelAction", QStringLiteral("Панель параметров"),
                                    QKeySequence(Qt::Key_F9));
    optionPanelAction_->setCheckable(true);
    optionPanelAction_->setChecked(true);
    connect(optionPanelAction_, &QAction::triggered, this, &TMainForm::SetOptionPanelVisible);
    return bar;
}

QFrame* TMainForm::BuildOptionPanel() {
    QVBoxLayout* column = nullptr;
    panel1_ = OptionPanel("Panel1", this, column);

    pageControl_ = new TPageControl(panel1_);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->setFont(SansSerifFont(9));
    diagramPage_ = BuildDiagramPage();
    pageControl_->AddPage(diagramPage_, QStringLiteral("Фазовая диаграмма"));
    pageControl_->AddPage(BuildPresentationPage(), QStringLiteral("Вид фазовой диаграммы"));
    column->addWidget(pageControl_, 1);

    panel3_ = new QLabel(QStringLiteral("О программе"), panel1_);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    panel3_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel3_->setAlignment(Qt::AlignCenter);
    panel3_->setFixedHeight(20);
    panel3_->installEventFilter(this);
    column->addWidget(panel3_);

    StyleGroupBoxes(panel1_);
    return panel1_;
}

QWidget* TMainForm::BuildDiagramPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Diagram"));
    QVBoxLayout* stack = TopDockedStack(page);

    radioGroup4_ = AddRadioGroup(stack, "RadioGroup4", QStringLiteral("Представление компонентов"),
                                 {QStringLiteral("прямое (AB)"), QStringLiteral("обратное (BA)")},
                                 1, 0, 52, 9);
    connect(radioGroup4_, &TRadioGroup::Clicked, this, [this](int item) {
        pd2cDig1_.SetDataOrientation(item == 0 ? pd2c::doDirect : pd2c::doInversed);
    });

    radioGroup1_ = AddRadioGroup(stack, "RadioGroup1", QStringLiteral("Концентрация"),
                                 {QStringLiteral("мол.%"), QStringLiteral("мол.д."),
                                  QStringLiteral("масс.%"), QStringLiteral("масс.д.")},
                                 2, 2, 52, 11);
    OnChoice(radioGroup1_, this, UnitChoices,
             std::function([this](pd::TCUnits units) { pd2cDig1_.SetCUnits(units); }));

    radioGroup5_ = AddRadioGroup(stack, "RadioGroup5", QStringLiteral("Температура"),
                                 {QStringLiteral("°C"), QStringLiteral("F"), QStringLiteral("K")},
                                 3, 0, 34, 9);
    OnChoice(radioGroup5_, this, TemperatureChoices,
             std::function([this](pd::TTUnits units) { pd2cDig1_.SetTUnits(units); }));

    stack->addStretch(1);
    return page;
}

QWidget* TMainForm::BuildPresentationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Presentation"));
    QVBoxLayout* stack = TopDockedStack(page);

    auto* options = new QGroupBox(QStringLiteral("Управление"));
    options->setObjectName(QStringLiteral("GroupBox2"));
    options->setFixedHeight(127);
    options->setFont(SansSerifFont(11));
    stack->addWidget(options);
    AddCheckBox(options, "CheckBox1", QStringLiteral("Легенда"), {10, 16, 160, 20}, true,
                [this](bool checked) { pd2cDig1_.SetLegend(checked); });
    AddCheckBox(options, "CheckBox2", QStringLiteral("Таблица значений"), {10, 34, 160, 20}, true,
                [this](bool checked) { pd2cDig1_.SetValuesTable(checked); });
    AddCheckBox(options, "CheckBox4", QStringLiteral("Сосуществующие фазы"), {10, 52, 160, 19},
                true, [this](bool checked) { pd2cDig1_.SetCoPhasesTable(checked); });
    AddCheckBox(options, "CheckBox3", QStringLiteral("Направляющие мыши"), {10, 70, 160, 20}, false,
                [this](bool checked) { pd2cDig1_.SetMouseGrid(checked); });
    AddCheckBox(options, "CheckBox5", QStringLiteral("Отображение сетки"), {10, 88, 160, 17}, true,
                [this](bool checked) {
                    pd2cDig1_.SetGridType(checked ? pd2c::gtOverAllScale : pd2c::gtOutsideScale);
                });
    AddCheckBox(options, "CheckBox6", QStringLiteral("Отображение точек"), {10, 106, 160, 17}, true,
                [this](bool checked) { pd2cDig1_.SetMarkMode(checked); });

    TRadioGroup* tStep = AddRadioGroup(
        stack, "RadioGroup2", QStringLiteral("Шаг температурной сетки"),
        {QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100")}, 3, 2, 34, 11);
    OnChoice(tStep, this, TStepChoices,
             std::function([this](std::int32_t step) { pd2cDig1_.SetTAxisStep(step); }));

    TRadioGroup* cStep = AddRadioGroup(
        stack, "RadioGroup3", QStringLiteral("Шаг сетки концентрации"),
        {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10")}, 3, 1, 34, 11);
    OnChoice(cStep, this, CStepChoices,
             std::function([this](std::int32_t step) { pd2cDig1_.SetCAxisStep(step); }));

    stack->addStretch(1);
    return page;
}

QFrame* TMainForm::BuildDiagramPanel() {
    QVBoxLayout* fill = nullptr;
    QFrame* panel2 = FramedPanel("Panel2", this, fill);
    // The control's Align = fill the parent is this layout.
    host_ = std::make_unique<TControlHostWidget>(pd2cDig1_, panel2);
    host_->setObjectName(QStringLiteral("PD2cDig1"));
    host_->installEventFilter(this);
    fill->addWidget(host_.get());
    return panel2;
}

void TMainForm::ApplyDesignProperties() {
    app::ApplyDesignProperties(pd2cDig1_);
    pd2cDig1_.OnZoomIn = [this](platform::Control&) { SetUnitChoicesEnabled(false); };
    pd2cDig1_.OnZoomOut = [this](platform::Control&) { SetUnitChoicesEnabled(true); };
}

void TMainForm::FormCreate(const TSplashForm& splash) {
    caption_ = splash.ProjectNameText() + QLatin1Char(' ') + splash.ProjectVersionText();
    QGuiApplication::setApplicationDisplayName(caption_);
    ShowTitle();

    pageControl_->SetActivePage(diagramPage_);
    creationSize_ = frameGeometry().size();

    LoadBuiltinData(pd2cDig1_);
    records_ = BuiltinDiagramRecords();
}

void TMainForm::ShowControlStateInPanel() {
    // Only the widgets change: their signals would hand the control what it already has, and a
    // two-state check box cannot stand for every grid type a file may ask for.
    const auto choose = [this](const char* name, int item) {
        ShowItem(panel1_->findChild<TRadioGroup*>(QLatin1String(name)), item);
    };
    const auto check = [this](const char* name, bool checked) {
        ShowChecked(panel1_->findChild<QCheckBox*>(QLatin1String(name)), checked);
    };
    const pd2c::TPD2cDig& dig = pd2cDig1_;
    choose("RadioGroup4", dig.DataOrientation() == pd2c::doDirect ? 0 : 1);
    choose("RadioGroup1", IndexOf(UnitChoices, dig.CUnits()));
    choose("RadioGroup5", IndexOf(TemperatureChoices, dig.TUnits()));
    choose("RadioGroup2", IndexOf(TStepChoices, dig.TAxisStep()));
    choose("RadioGroup3", IndexOf(CStepChoices, dig.CAxisStep()));
    check("CheckBox1", dig.Legend());
    check("CheckBox2", dig.ValuesTable());
    check("CheckBox4", dig.CoPhasesTable());
    check("CheckBox3", dig.MouseGrid());
    check("CheckBox5", dig.GridType() == pd2c::gtOverAllScale);
    check("CheckBox6", dig.MarkMode());
}

void TMainForm::SetUnitChoicesEnabled(bool enabled) {
    radioGroup1_->setEnabled(enabled);
    radioGroup5_->setEnabled(enabled);
    radioGroup4_->setEnabled(enabled);
}

template <typename Act>
decltype(auto) TMainForm::WithShownDiagram(Act act) {
    if (TTernaryView* ternary = TernaryView()) {
        return act(ternary->Dig());
    }
    return act(pd2cDig1_);
}

void TMainForm::SavePictureCommand() {
    const QString name = QString::fromStdString(WithShownDiagram([](auto& dig) {
        std::string components = dig.SubstanceA().Name() + "-" + dig.SubstanceB().Name();
        if constexpr (std::is_same_v<std::decay_t<decltype(dig)>, pd3c::TPD3cDig>) {
            components += "-" + dig.SubstanceC().Name();
        }
        return components;
    }));
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить рисунок"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
            .filePath(name + QStringLiteral(".png")),
        QStringLiteral("Рисунок PNG (*.png);;Документ PDF (*.pdf)"), &filter);
    if (path.isEmpty()) {
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) {
        path += filter.contains(QStringLiteral("pdf")) ? QStringLiteral(".pdf")
                                                       : QStringLiteral(".png");
    } else if (suffix != QStringLiteral("png") && suffix != QStringLiteral("pdf")) {
        QMessageBox::warning(this, QStringLiteral("Сохранение рисунка"),
                             QStringLiteral("Рисунок сохраняется в формате PNG или PDF: укажите "
                                            "имя файла с расширением .png или .pdf."));
        return;
    }
    const QSize shown =
        WithShownDiagram([](auto& dig) { return QSize(dig.Width(), dig.Height()); });
    TPictureSizeDialog sizes(shown, this);
    if (sizes.exec() == QDialog::Accepted) {
        SavePictureTo(path, sizes.ChosenSize());
    }
}

bool TMainForm::SavePictureTo(const QString& path, QSize size) {
    QString failure;
    {
        QProgressDialog progress(QStringLiteral("Сохранение рисунка…"), QString(), 0, 2, this);
        progress.setWindowTitle(QStringLiteral("Сохранение рисунка"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(ProgressDelayMs);
        progress.setValue(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

        const QImage picture =
            WithShownDiagram([size](auto& dig) { return RenderPicture(dig, size); });
        progress.setValue(1);
        failure = WritePicture(picture, path);
        progress.setValue(2);
    }
    if (!failure.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Сохранение рисунка"),
                             QStringLiteral("Не удалось сохранить рисунок в файл %1:\n%2")
                                 .arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    return true;
}

void TMainForm::CopyReadout() {
    const std::string text = WithShownDiagram([](auto& dig) { return ReadoutText(dig); });
    if (text.empty()) {
        platform::ShowMessage(
            "Нет показаний для копирования: наведите указатель на диаграмму и нажмите Ctrl+C "
            "или отметьте точку правой кнопкой мыши.");
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TMainForm::PrintCommand() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        PrintTo(printer);
    }
}

void TMainForm::PrintTo(QPrinter& printer) {
    try {
        WithShownDiagram([&printer](auto& dig) { PrintDiagram(dig, printer); });
    } catch (const platform::EPrinter& failure) {
        QMessageBox::warning(this, QStringLiteral("Печать"), QString::fromUtf8(failure.what()));
    }
}

void TMainForm::ShowDiagramMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DiagramMenu"));
    menu.addAction(printAction_);
    menu.addAction(savePictureAction_);
    menu.exec(globalPosition);
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard wherever the focus is; the mouse's requests come from the diagram.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowDiagramMenu(host_->mapToGlobal(host_->rect().center()));
    }
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        WithShownDiagram([](auto& dig) { dig.Repaint(); });
    }
    QWidget::changeEvent(event);
}

void TMainForm::SetOptionPanelVisible(bool visible) {
    panel1_->setVisible(visible);
    if (ternaryView_) {
        ternaryView_->SetOptionPanelVisible(visible);
    }
    optionPanelAction_->setChecked(visible);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    const QSize outer = frameGeometry().size();
    SetOptionPanelVisible(outer.width() >= creationSize_.width() &&
                          outer.height() >= creationSize_.height());
    QWidget::resizeEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_.get() && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        const QPoint at = request->pos();
        // On the plot the right button shows the field's name and marks the point.
        const bool onPlot = request->reason() == QContextMenuEvent::Mouse && pd2cDig1_.Painted() &&
                            pd2cDig1_.Mapping().Plot.Contains(at.x(), at.y());
        if (!onPlot) {
            ShowDiagramMenu(request->globalPos());
        }
        return true;
    }
    if (watched == panel3_) {
        if (event->type() == QEvent::MouseButtonPress) {
            panel3_->setFrameShadow(QFrame::Sunken);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            panel3_->setFrameShadow(QFrame::Raised);
            // A click is a left press and release on the panel; the bevel is up again before
            // the box opens.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                panel3_->rect().contains(mouse->position().toPoint()) && aboutBox_) {
                aboutBox_->exec();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace app

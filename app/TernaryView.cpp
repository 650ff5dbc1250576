#include "app/TernaryView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/ControlHostWidget.h"
#include "app/PageControl.h"
#include "app/PanelWidgets.h"
#include "app/PictureOutput.h"
#include "app/RadioGroup.h"
#include "app/Readout.h"
#include "data/DiagramApply.h"
#include "data/DiagramFile.h"

namespace app {

namespace {

// What each choice of the panel sets, in the order of its items.
constexpr std::array<pd3c::TDataOrientation, 6> Orders = {pd3c::doDirect, pd3c::doACB, pd3c::doBAC,
                                                          pd3c::doBCA,    pd3c::doCAB, pd3c::doCBA};
constexpr std::array<pd::TCUnits, 4> CUnits = {pd::cuMolPercents, pd::cuMolParts,
                                               pd::cuMassPercents, pd::cuMassParts};
// The items list F before K, the enumeration K before F.
constexpr std::array<pd::TTUnits, 3> TUnits = {pd::tuC, pd::tuF, pd::tuK};
constexpr std::array<pd3c::TTCalcMethod, 4> TMethods = {
    pd3c::tcAltitude, pd3c::tcPolynomial, pd3c::tcThermodynamic, pd3c::tcTriangulation};
constexpr std::array<std::uint8_t, 4> GridSteps = {2, 4, 5, 10};
constexpr std::array<pd3c::TIsothermType, 3> GraphTypes = {pd3c::itPoints, pd3c::itPolyline,
                                                           pd3c::itSpline};
constexpr std::array<std::int32_t, 3> LevelSteps = {50, 100, 200};
constexpr std::array<float, 3> MethodSteps = {1.0F, 0.5F, 0.25F};

// Scales only, or the grid lines with them.
constexpr pd3c::TGridType GridShown = pd3c::gtAllScales;
constexpr pd3c::TGridType GridHidden = pd3c::gtOutsideScale;

// How often at most the picture shows the isotherms grown so far while they are computed: a
// paint per row would cost more than the rows.
constexpr int IsothermRepaintMs = 100;

constexpr int CheckBoxLeft = 10;
constexpr int CheckBoxTop = 16;
constexpr int CheckBoxPitch = 18;

QRect CheckBoxPlace(int row) {
    return {CheckBoxLeft, CheckBoxTop + row * CheckBoxPitch, 160, 20};
}

QGroupBox* SwitchesBox(QVBoxLayout* stack, const char* name, const QString& caption, int rows) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(QLatin1String(name));
    box->setFixedHeight(CheckBoxTop + rows * CheckBoxPitch + 3);
    box->setFont(SansSerifFont(11));
    stack->addWidget(box);
    return box;
}

}  // namespace

TTernaryView::TTernaryView(QWidget* parent) : TDiagramView(parent) {
    setObjectName(QStringLiteral("TernaryView"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    setFont(arial);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildOptionPanel());
    layout->addWidget(BuildDiagramPanel(), 1);

    dig_.OnZoomIn = [this](platform::Control&) { SetUnitChoicesEnabled(false); };
    dig_.OnZoomOut = [this](platform::Control&) { SetUnitChoicesEnabled(true); };
    dig_.OnIsothermCalcStep = [this](platform::Control&) { IsothermCalcStep(); };
    // Smooth contour lines with their labels read best; dots remain a choice.
    dig_.Isotherms().SetGraphType(pd3c::itSpline);
    dig_.Isotherms().SetSigned(true);
    // The one method that honours every measured point; a file may name another.
    dig_.SetTCalcMethod(pd3c::tcTriangulation);
    pageControl_->SetActivePage(diagramPage_);
    ShowControlState();
}

TTernaryView::~TTernaryView() {
    // The control outlives the widgets: nothing may call back into them while it goes.
    dig_.OnZoomIn = nullptr;
    dig_.OnZoomOut = nullptr;
    dig_.OnIsothermCalcStep = nullptr;
}

QFrame* TTernaryView::BuildOptionPanel() {
    QVBoxLayout* column = nullptr;
    panel_ = OptionPanel("TernaryPanel", this, column);

    pageControl_ = new TPageControl(panel_);
    pageControl_->setObjectName(QStringLiteral("TernaryPageControl"));
    pageControl_->setFont(SansSerifFont(9));
    diagramPage_ = BuildDiagramPage();
    pageControl_->AddPage(diagramPage_, QStringLiteral("Фазовая диаграмма"));
    pageControl_->AddPage(BuildPresentationPage(), QStringLiteral("Вид фазовой диаграммы"));
    pageControl_->AddPage(BuildIsothermPage(), QStringLiteral("Изотермы"));
    column->addWidget(pageControl_, 1);

    StyleGroupBoxes(panel_);
    return panel_;
}

QWidget* TTernaryView::BuildDiagramPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TernaryDiagram"));
    QVBoxLayout* stack = TopDockedStack(page);

    orderGroup_ =
        AddRadioGroup(stack, "OrderGroup", QStringLiteral("Порядок компонентов"),
                      {QStringLiteral("ABC"), QStringLiteral("ACB"), QStringLiteral("BAC"),
                       QStringLiteral("BCA"), QStringLiteral("CAB"), QStringLiteral("CBA")},
                      3, 0, 52, 9);
    OnChoice<pd3c::TDataOrientation, 6>(
        orderGroup_, this, Orders,
        [this](pd3c::TDataOrientation order) { dig_.SetDataOrientation(order); });

    cUnitsGroup_ = AddRadioGroup(stack, "CUnitsGroup", QStringLiteral("Концентрация"),
                                 {QStringLiteral("мол.%"), QStringLiteral("мол.д."),
                                  QStringLiteral("масс.%"), QStringLiteral("масс.д.")},
                                 2, 0, 52, 11);
    OnChoice<pd::TCUnits, 4>(cUnitsGroup_, this, CUnits,
                             [this](pd::TCUnits units) { dig_.SetCUnits(units); });

    tUnitsGroup_ = AddRadioGroup(stack, "TUnitsGroup", QStringLiteral("Температура"),
                                 {QStringLiteral("°C"), QStringLiteral("F"), QStringLiteral("K")},
                                 3, 0, 34, 9);
    OnChoice<pd::TTUnits, 3>(tUnitsGroup_, this, TUnits,
                             [this](pd::TTUnits units) { dig_.SetTUnits(units); });

    tMethodGroup_ =
        AddRadioGroup(stack, "TMethodGroup", QStringLiteral("Расчёт температуры"),
                      {QStringLiteral("метод высот"), QStringLiteral("полином"),
                       QStringLiteral("термодинамический"), QStringLiteral("триангуляция")},
                      1, 0, 88, 11);
    // The thermodynamic method has no model behind it yet: it would compute nothing.
    tMethodGroup_->Button(2)->setEnabled(false);
    OnChoice<pd3c::TTCalcMethod, 4>(
        tMethodGroup_, this, TMethods,
        [this](pd3c::TTCalcMethod method) { dig_.SetTCalcMethod(method); });

    stack->addStretch(1);
    return page;
}

QWidget* TTernaryView::BuildPresentationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TernaryPresentation"));
    QVBoxLayout* stack = TopDockedStack(page);

    QGroupBox* options = SwitchesBox(stack, "SwitchesBox", QStringLiteral("Управление"), 6);
    legendBox_ = AddCheckBox(options, "LegendBox", QStringLiteral("Легенда"), CheckBoxPlace(0),
                             false, [this](bool checked) { dig_.SetLegend(checked); });
    valuesTableBox_ =
        AddCheckBox(options, "ValuesTableBox", QStringLiteral("Таблица значений"), CheckBoxPlace(1),
                    false, [this](bool checked) { dig_.SetValuesTable(checked); });
    coPhasesTableBox_ = AddCheckBox(options, "CoPhasesTableBox",
                                    QStringLiteral("Сосуществующие фазы"), CheckBoxPlace(2), false,
                                    [this](bool checked) { dig_.SetCoPhasesTable(checked); });
    mouseGridBox_ =
        AddCheckBox(options, "MouseGridBox", QStringLiteral("Направляющие мыши"), CheckBoxPlace(3),
                    false, [this](bool checked) { dig_.SetMouseGrid(checked); });
    gridBox_ = AddCheckBox(
        options, "GridBox", QStringLiteral("Отображение сетки"), CheckBoxPlace(4), false,
        [this](bool checked) { dig_.SetGridType(checked ? GridShown : GridHidden); });
    markModeBox_ =
        AddCheckBox(options, "MarkModeBox", QStringLiteral("Отображение точек"), CheckBoxPlace(5),
                    false, [this](bool checked) { dig_.SetMarkMode(checked); });

    gridStepsGroup_ = AddRadioGroup(
        stack, "GridStepsGroup", QStringLiteral("Делений сетки на сторону"),
        {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("10")}, 4, 2,
        34, 11);
    OnChoice<std::uint8_t, 4>(gridStepsGroup_, this, GridSteps,
                              [this](std::uint8_t steps) { dig_.SetGridSteps(steps); });

    stack->addStretch(1);
    return page;
}

QWidget* TTernaryView::BuildIsothermPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TernaryIsotherms"));
    QVBoxLayout* stack = TopDockedStack(page);

    QGroupBox* switches = SwitchesBox(stack, "IsothermSwitchesBox", QStringLiteral("Изотермы"), 3);
    drawIsothermsBox_ = AddCheckBox(switches, "DrawIsothermsBox",
                                    QStringLiteral("Показывать изотермы"), CheckBoxPlace(0), false,
                                    [this](bool checked) { dig_.SetDrawIsotherms(checked); });
    signedBox_ = AddCheckBox(switches, "SignedBox", QStringLiteral("Подписи"), CheckBoxPlace(1),
                             false, [this](bool checked) { dig_.Isotherms().SetSigned(checked); });
    smoothedBox_ =
        AddCheckBox(switches, "SmoothedBox", QStringLiteral("Сглаживание"), CheckBoxPlace(2), false,
                    [this](bool checked) { dig_.Isotherms().SetSmoothed(checked); });

    graphTypeGroup_ = AddRadioGroup(
        stack, "GraphTypeGroup", QStringLiteral("Линии изотерм"),
        {QStringLiteral("точки"), QStringLiteral("ломаная"), QStringLiteral("сплайн")}, 2, 0, 52,
        11);
    OnChoice<pd3c::TIsothermType, 3>(
        graphTypeGroup_, this, GraphTypes,
        [this](pd3c::TIsothermType type) { dig_.Isotherms().SetGraphType(type); });

    levelStepGroup_ = AddRadioGroup(
        stack, "LevelStepGroup", QStringLiteral("Шаг изотерм, градусы"),
        {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")}, 3, 1, 34, 11);
    OnChoice<std::int32_t, 3>(levelStepGroup_, this, LevelSteps,
                              [this](std::int32_t step) { dig_.Isotherms().SetStep(step); });

    // A finer grid draws closer to the field, and takes longer: 0,25 scans 16 times the points.
    methodStepGroup_ = AddRadioGroup(
        stack, "MethodStepGroup", QStringLiteral("Шаг расчётной сетки, %"),
        {QStringLiteral("1"), QStringLiteral("0,5"), QStringLiteral("0,25")}, 3, 0, 34, 11);
    // A chain has a point per grid row it crosses, so a finer grid labels it every as many more
    // points: the labels stay as far apart on the screen as on the coarsest grid.
    OnChoice<float, 3>(methodStepGroup_, this, MethodSteps, [this](float step) {
        dig_.Isotherms().SetSignStep(static_cast<std::uint8_t>(std::lround(10 / step)));
        dig_.Isotherms().SetMethodStep(step);
    });

    stack->addStretch(1);
    return page;
}

QFrame* TTernaryView::BuildDiagramPanel() {
    QVBoxLayout* fill = nullptr;
    QFrame* panel = FramedPanel("TernaryDiagramPanel", this, fill);
    fill->setSpacing(2);
    host_ = std::make_unique<TControlHostWidget>(dig_, panel);
    host_->setObjectName(QStringLiteral("PD3cDig1"));
    fill->addWidget(host_.get(), 1);

    progress_ = new QProgressBar(panel);
    progress_->setObjectName(QStringLiteral("IsothermProgress"));
    progress_->setFont(SansSerifFont(11));
    progress_->setFormat(QStringLiteral("Расчёт изотерм: %p%"));
    // The diagram keeps its size when the bar comes and goes: a resize would repaint it in the
    // middle of the computation.
    QSizePolicy policy = progress_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(policy);
    progress_->hide();
    fill->addWidget(progress_);

    // A row per turn of the event loop: the window stays responsive, and anything that changes
    // the control in between meets it between two rows.
    isothermDriver_ = new QTimer(this);
    isothermDriver_->setInterval(0);
    connect(isothermDriver_, &QTimer::timeout, this, &TTernaryView::AdvanceIsotherms);
    return panel;
}

void TTernaryView::Load(const pddata::TTernaryDiagram& diagram) {
    // Records that would not read back from a file are refused before the control sees them:
    // the control takes what it is given and trusts it.
    pddata::FormatDiagram(pddata::TDiagramFile(diagram));
    pddata::Apply(diagram, dig_);
    ShowControlState();
}

void TTernaryView::ShowControlState() {
    ShowItem(orderGroup_, IndexOf(Orders, dig_.DataOrientation()));
    ShowItem(cUnitsGroup_, IndexOf(CUnits, dig_.CUnits()));
    ShowItem(tUnitsGroup_, IndexOf(TUnits, dig_.TUnits()));
    ShowItem(tMethodGroup_, IndexOf(TMethods, dig_.TCalcMethod()));
    ShowItem(gridStepsGroup_, IndexOf(GridSteps, dig_.GridSteps()));
    const pd3c::TIsotherm& isotherms = dig_.Isotherms();
    ShowItem(graphTypeGroup_, IndexOf(GraphTypes, isotherms.GraphType()));
    ShowItem(levelStepGroup_, IndexOf(LevelSteps, isotherms.Step()));
    ShowItem(methodStepGroup_, IndexOf(MethodSteps, isotherms.MethodStep()));

    ShowChecked(legendBox_, dig_.Legend());
    ShowChecked(valuesTableBox_, dig_.ValuesTable());
    ShowChecked(coPhasesTableBox_, dig_.CoPhasesTable());
    ShowChecked(mouseGridBox_, dig_.MouseGrid());
    // Lines without scales are a grid shown too; only a click changes that setting.
    ShowChecked(gridBox_, dig_.GridType() != GridHidden);
    ShowChecked(markModeBox_, dig_.MarkMode());
    ShowChecked(drawIsothermsBox_, dig_.DrawIsotherms());
    ShowChecked(signedBox_, isotherms.Signed());
    ShowChecked(smoothedBox_, isotherms.Smoothed());

    SetUnitChoicesEnabled(!dig_.Zoom());
}

void TTernaryView::SetUnitChoicesEnabled(bool enabled) {
    orderGroup_->setEnabled(enabled && !unitsLocked_);
    cUnitsGroup_->setEnabled(enabled && !unitsLocked_);
    tUnitsGroup_->setEnabled(enabled && !unitsLocked_);
}

void TTernaryView::SetUnitsLocked(bool locked) {
    unitsLocked_ = locked;
    SetUnitChoicesEnabled(!dig_.Zoom());
}

void TTernaryView::DrawIsothermsWhenShown() {
    if (isVisible()) {
        QueueDrawIsotherms();
    } else {
        drawIsothermsWhenShown_ = true;
    }
}

void TTernaryView::showEvent(QShowEvent* event) {
    if (drawIsothermsWhenShown_) {
        drawIsothermsWhenShown_ = false;
        QueueDrawIsotherms();
    }
    TDiagramView::showEvent(event);
}

// Queued: the window maps first, so the computation's progress shows on the screen.
void TTernaryView::QueueDrawIsotherms() {
    QTimer::singleShot(0, drawIsothermsBox_, [box = drawIsothermsBox_] { box->setChecked(true); });
}

TPictureSource TTernaryView::PictureSource() {
    return PictureSourceOf(dig_);
}

std::string TTernaryView::Readout() const {
    return ReadoutText(dig_);
}

std::string TTernaryView::Components() const {
    return dig_.SubstanceA().Name() + "-" + dig_.SubstanceB().Name() + "-" +
           dig_.SubstanceC().Name();
}

QSize TTernaryView::DiagramSize() const {
    return {dig_.Width(), dig_.Height()};
}

void TTernaryView::RepaintDiagram() {
    dig_.Repaint();
}

QWidget& TTernaryView::DiagramHost() {
    return *host_;
}

void TTernaryView::SetOptionPanelVisible(bool visible) {
    panel_->setVisible(visible);
}

bool TTernaryView::OptionPanelVisible() const {
    return !panel_->isHidden();
}

void TTernaryView::IsothermCalcStep() {
    const int rows = dig_.IsothermCalcRows();
    if (rows <= 0) {
        return;
    }
    // The step comes before its row: the rows before it are done.
    progress_->setRange(0, rows);
    progress_->setValue(std::clamp(dig_.IsothermCalcRow() - 1, 0, rows));
    progress_->show();
    // The first step comes from the paint that started the computation.
    if (!isothermDriver_->isActive()) {
        sinceIsothermRepaint_.start();
        isothermDriver_->start();
    }
}

void TTernaryView::AdvanceIsotherms() {
    dig_.AdvanceIsotherms();
    if (dig_.IsothermCalcRows() == 0) {
        // Finished, or given up for a changed setting (whose paint may already have started
        // the next computation, which raised a step of its own and shows the bar again).
        progress_->hide();
    }
    if (!dig_.IsothermJobPending()) {
        isothermDriver_->stop();
    } else if (sinceIsothermRepaint_.elapsed() >= IsothermRepaintMs) {
        sinceIsothermRepaint_.restart();
        dig_.Invalidate();
    }
}

}  // namespace app

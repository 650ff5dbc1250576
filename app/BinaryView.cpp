/*
 * Builds the binary diagram page and ties its option widgets to the hosted pd2c::TPD2cDig control.
 * The constructor lays out the option panel, whose two tab pages hold radio groups and check
 * boxes, beside a framed panel that holds the host widget. Each widget's signal calls one setter
 * of the control. Load pushes records into the control, and ShowControlState then copies the
 * control's settings back into the widgets without firing those signals. The control's zoom
 * callbacks and SetUnitsLocked together decide whether the unit and order choices are enabled.
 * eventFilter turns right clicks off the plot, and clicks on the about panel, into signals.
 */
#include "app/BinaryView.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <array>
#include <cstdint>
#include <functional>

#include "app/ControlHostWidget.h"
#include "app/PageControl.h"
#include "app/PanelWidgets.h"
#include "app/PictureOutput.h"
#include "app/RadioGroup.h"
#include "app/Readout.h"
#include "app/diagram/SiO2Al2O3.h"
#include "data/DiagramApply.h"
#include "data/DiagramFile.h"

namespace app {

namespace {

// What the items of the option panel's choices stand for.
constexpr std::array UnitChoices = {pd::cuMolPercents, pd::cuMolParts, pd::cuMassPercents,
                                    pd::cuMassParts};
// The items list F before K, the enumeration K before F.
constexpr std::array TemperatureChoices = {pd::tuC, pd::tuF, pd::tuK};
// Step values in the order of their radio items, so that OnChoice maps a chosen item to its step
// and IndexOf maps the control's step back to its item.
constexpr std::array<std::int32_t, 3> TStepChoices = {25, 50, 100};
constexpr std::array<std::int32_t, 3> CStepChoices = {2, 5, 10};

}  // namespace

TBinaryView::TBinaryView(QWidget* parent) : TDiagramView(parent) {
    setObjectName(QStringLiteral("BinaryPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(BuildOptionPanel());
    layout->addWidget(BuildDiagramPanel(), 1);

    ApplyDesignProperties(dig_);
    // Zooming in disables the unit and order choices and zooming out enables them again, unless
    // SetUnitsLocked holds them disabled.
    dig_.OnZoomIn = [this](platform::Control&) { SetUnitChoicesEnabled(false); };
    dig_.OnZoomOut = [this](platform::Control&) { SetUnitChoicesEnabled(true); };
    // The options open on the first page, the diagram page.
    pageControl_->SetActivePage(diagramPage_);
}

TBinaryView::~TBinaryView() {
    // The control outlives the widgets: nothing may call back into them while it goes.
    dig_.OnZoomIn = nullptr;
    dig_.OnZoomOut = nullptr;
}

QFrame* TBinaryView::BuildOptionPanel() {
    QVBoxLayout* column = nullptr;
    panel_ = OptionPanel("Panel1", this, column);

    pageControl_ = new TPageControl(panel_);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->setFont(SansSerifFont(9));
    diagramPage_ = BuildDiagramPage();
    pageControl_->AddPage(diagramPage_, QStringLiteral("Фазовая диаграмма"));
    pageControl_->AddPage(BuildPresentationPage(), QStringLiteral("Вид фазовой диаграммы"));
    column->addWidget(pageControl_, 1);

    aboutPanel_ = new QLabel(QStringLiteral("О программе"), panel_);
    aboutPanel_->setObjectName(QStringLiteral("Panel3"));
    aboutPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    aboutPanel_->setAlignment(Qt::AlignCenter);
    aboutPanel_->setFixedHeight(20);
    // The label has no click signal; the filter sinks and raises its bevel and emits
    // AboutRequested.
    aboutPanel_->installEventFilter(this);
    column->addWidget(aboutPanel_);

    StyleGroupBoxes(panel_);
    return panel_;
}

QWidget* TBinaryView::BuildDiagramPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Diagram"));
    QVBoxLayout* stack = TopDockedStack(page);

    orderGroup_ = AddRadioGroup(stack, "RadioGroup4", QStringLiteral("Представление компонентов"),
                                {QStringLiteral("прямое (AB)"), QStringLiteral("обратное (BA)")}, 1,
                                0, 52, 9);
    connect(orderGroup_, &TRadioGroup::Clicked, this, [this](int item) {
        // Item 0 is the direct order and item 1 the inversed one; ShowControlState maps them back
        // the same way.
        dig_.SetDataOrientation(item == 0 ? pd2c::doDirect : pd2c::doInversed);
    });

    cUnitsGroup_ = AddRadioGroup(stack, "RadioGroup1", QStringLiteral("Концентрация"),
                                 {QStringLiteral("мол.%"), QStringLiteral("мол.д."),
                                  QStringLiteral("масс.%"), QStringLiteral("масс.д.")},
                                 2, 2, 52, 11);
    OnChoice(cUnitsGroup_, this, UnitChoices,
             std::function([this](pd::TCUnits units) { dig_.SetCUnits(units); }));

    tUnitsGroup_ = AddRadioGroup(stack, "RadioGroup5", QStringLiteral("Температура"),
                                 {QStringLiteral("°C"), QStringLiteral("F"), QStringLiteral("K")},
                                 3, 0, 34, 9);
    OnChoice(tUnitsGroup_, this, TemperatureChoices,
             std::function([this](pd::TTUnits units) { dig_.SetTUnits(units); }));

    stack->addStretch(1);
    return page;
}

QWidget* TBinaryView::BuildPresentationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Presentation"));
    QVBoxLayout* stack = TopDockedStack(page);

    auto* options = new QGroupBox(QStringLiteral("Управление"));
    options->setObjectName(QStringLiteral("GroupBox2"));
    // Tall enough for the six boxes below: the last one starts at y 106 and is 17 high, so it ends
    // at 123.
    options->setFixedHeight(127);
    options->setFont(SansSerifFont(11));
    stack->addWidget(options);
    legendBox_ = AddCheckBox(options, "CheckBox1", QStringLiteral("Легенда"), {10, 16, 160, 20},
                             true, [this](bool checked) { dig_.SetLegend(checked); });
    valuesTableBox_ =
        AddCheckBox(options, "CheckBox2", QStringLiteral("Таблица значений"), {10, 34, 160, 20},
                    true, [this](bool checked) { dig_.SetValuesTable(checked); });
    coPhasesTableBox_ =
        AddCheckBox(options, "CheckBox4", QStringLiteral("Сосуществующие фазы"), {10, 52, 160, 19},
                    true, [this](bool checked) { dig_.SetCoPhasesTable(checked); });
    mouseGridBox_ =
        AddCheckBox(options, "CheckBox3", QStringLiteral("Направляющие мыши"), {10, 70, 160, 20},
                    false, [this](bool checked) { dig_.SetMouseGrid(checked); });
    gridBox_ =
        AddCheckBox(options, "CheckBox5", QStringLiteral("Отображение сетки"), {10, 88, 160, 17},
                    true, [this](bool checked) {
                        // Checked is the grid over the whole scale and unchecked the grid outside
                        // it; any other grid type a file asks for shows as unchecked.
                        dig_.SetGridType(checked ? pd2c::gtOverAllScale : pd2c::gtOutsideScale);
                    });
    markModeBox_ =
        AddCheckBox(options, "CheckBox6", QStringLiteral("Отображение точек"), {10, 106, 160, 17},
                    true, [this](bool checked) { dig_.SetMarkMode(checked); });

    tStepGroup_ = AddRadioGroup(stack, "RadioGroup2", QStringLiteral("Шаг температурной сетки"),
                                {QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100")},
                                3, 2, 34, 11);
    OnChoice(tStepGroup_, this, TStepChoices,
             std::function([this](std::int32_t step) { dig_.SetTAxisStep(step); }));

    cStepGroup_ = AddRadioGroup(stack, "RadioGroup3", QStringLiteral("Шаг сетки концентрации"),
                                {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10")}, 3,
                                1, 34, 11);
    OnChoice(cStepGroup_, this, CStepChoices,
             std::function([this](std::int32_t step) { dig_.SetCAxisStep(step); }));

    stack->addStretch(1);
    return page;
}

QFrame* TBinaryView::BuildDiagramPanel() {
    QVBoxLayout* fill = nullptr;
    QFrame* panel = FramedPanel("Panel2", this, fill);
    // The control's Align = fill the parent is this layout.
    host_ = std::make_unique<TControlHostWidget>(dig_, panel);
    host_->setObjectName(QStringLiteral("PD2cDig1"));
    // The filter sees the host's context-menu events before the widget does.
    host_->installEventFilter(this);
    fill->addWidget(host_.get());
    return panel;
}

void TBinaryView::Load(const pddata::TBinaryDiagram& diagram) {
    // A diagram opens in the full view, whatever the last one showed.
    dig_.ZoomOut();
    pddata::Apply(diagram, dig_);
    // The pointer may have left during a dialog without the control hearing of it: the guides
    // and the readout go where it stands now, or away with it.
    const QPoint at = host_->mapFromGlobal(QCursor::pos());
    // underMouse alone can be stale after a dialog, so the position is also checked against the
    // host's rectangle; (-1, -1) lies off every pixel of the host.
    if (host_->underMouse() && host_->rect().contains(at)) {
        dig_.MouseMove({}, at.x(), at.y());
    } else {
        dig_.MouseMove({}, -1, -1);
    }
    // Runs last, so that the widgets show the settings the records left in the control.
    ShowControlState();
}

void TBinaryView::ShowControlState() {
    // Only the widgets change: their signals would hand the control what it already has, and a
    // two-state check box cannot stand for every grid type a file may ask for.
    ShowItem(orderGroup_, dig_.DataOrientation() == pd2c::doDirect ? 0 : 1);
    // IndexOf turns the control's value into the item that stands for it, through the same arrays
    // the choices were wired with.
    ShowItem(cUnitsGroup_, IndexOf(UnitChoices, dig_.CUnits()));
    ShowItem(tUnitsGroup_, IndexOf(TemperatureChoices, dig_.TUnits()));
    ShowItem(tStepGroup_, IndexOf(TStepChoices, dig_.TAxisStep()));
    ShowItem(cStepGroup_, IndexOf(CStepChoices, dig_.CAxisStep()));
    ShowChecked(legendBox_, dig_.Legend());
    ShowChecked(valuesTableBox_, dig_.ValuesTable());
    ShowChecked(coPhasesTableBox_, dig_.CoPhasesTable());
    ShowChecked(mouseGridBox_, dig_.MouseGrid());
    ShowChecked(gridBox_, dig_.GridType() == pd2c::gtOverAllScale);
    ShowChecked(markModeBox_, dig_.MarkMode());
}

void TBinaryView::SetUnitChoicesEnabled(bool enabled) {
    for (QWidget* group : {static_cast<QWidget*>(cUnitsGroup_), static_cast<QWidget*>(tUnitsGroup_),
                           static_cast<QWidget*>(orderGroup_)}) {
        // A group is enabled only when this asks for it and the units are not locked: zooming out
        // while locked leaves the groups disabled.
        group->setEnabled(enabled && !unitsLocked_);
    }
}

void TBinaryView::SetUnitsLocked(bool locked) {
    unitsLocked_ = locked;
    // Recomputed from the current zoom: unlocking while zoomed in keeps the choices disabled until
    // the zoom-out.
    SetUnitChoicesEnabled(!dig_.Zoomed());
}

TPictureSource TBinaryView::PictureSource() {
    return PictureSourceOf(dig_);
}

std::string TBinaryView::Readout() const {
    return ReadoutText(dig_);
}

std::string TBinaryView::Components() const {
    // Substances named X and Y give X-Y.
    return dig_.SubstanceA().Name() + "-" + dig_.SubstanceB().Name();
}

QSize TBinaryView::DiagramSize() const {
    return {dig_.Width(), dig_.Height()};
}

void TBinaryView::RepaintDiagram() {
    dig_.Repaint();
}

QWidget& TBinaryView::DiagramHost() {
    return *host_;
}

void TBinaryView::SetOptionPanelVisible(bool visible) {
    panel_->setVisible(visible);
}

bool TBinaryView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_.get() && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        const QPoint at = request->pos();
        // On the plot the right button shows the field's name and marks the point.
        const bool onPlot = request->reason() == QContextMenuEvent::Mouse && dig_.Painted() &&
                            dig_.Mapping().Plot.Contains(at.x(), at.y());
        if (!onPlot) {
            emit DiagramMenuRequested(request->globalPos());
        }
        // The event is consumed either way, so the host widget never handles it itself.
        return true;
    }
    if (watched == aboutPanel_) {
        // A press sinks the bevel and a release raises it, as a button does.
        if (event->type() == QEvent::MouseButtonPress) {
            aboutPanel_->setFrameShadow(QFrame::Sunken);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            aboutPanel_->setFrameShadow(QFrame::Raised);
            // A click is a left press and release on the panel; the bevel is up again before
            // the box opens.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left-button release inside the label counts, so dragging off the label before
            // releasing cancels the click.
            if (mouse->button() == Qt::LeftButton &&
                aboutPanel_->rect().contains(mouse->position().toPoint())) {
                emit AboutRequested();
            }
        }
    }
    // The about panel's events are not consumed; they and all other events continue to the base
    // class filter.
    return TDiagramView::eventFilter(watched, event);
}

}  // namespace app

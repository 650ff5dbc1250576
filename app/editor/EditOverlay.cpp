/*
 * A transparent widget laid over the control host takes the mouse and the keys to edit the
 * diagram: tracing and following lines, moving and inserting vertices, placing calibration points
 * on a background picture, naming fields, and placing temperature points on ternary diagrams.
 * Other buttons, Shift drags and a plain copy of every move are passed on to the host, so the
 * control still zooms and tracks the pointer. All conversions go through the TEditMapping made for
 * the hosted control. All changes go through the editor's Edit, EditAny and EditBackground calls.
 * DocumentChanged, connected to the editor's Changed signal, drops selections the change made
 * stale and invalidates the cached backdrop. Painting draws the cached picture and hatching, then
 * calibration marks, vertices and the trace, the selected temperature point and the findings, and
 * finally a magnifier beside the pointer.
 */
#include "app/editor/EditOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "app/ControlHostWidget.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditDialogs.h"
#include "app/editor/EditMapping.h"
#include "edit/Fields.h"
#include "edit/LineFollower.h"
#include "edit/TemperaturePoints.h"
#include "platform/Control.h"

namespace app {

namespace {

// Screen pixels within which a press takes a vertex or a segment.
constexpr double PickPixels = 5.0;
// The lens is 120 pixels square at four times enlargement, so it shows about 30 by 30 widget
// pixels around the pointer.
constexpr int MagnifierSize = 120;
constexpr double MagnifierZoom = 4.0;
// From the pointer to the magnifier's near corner.
constexpr int MagnifierGap = 24;

// The colours: vertices, the selected vertex, the trace, a trace proposed by following the
// picture, findings and badly fitting calibration points, calibration marks, and the translucent
// hatching.
const QColor VertexColor(0, 90, 200);
const QColor SelectedColor(230, 120, 0);
const QColor TraceColor(0, 150, 60);
const QColor ProposalColor(220, 0, 180);
const QColor FindingColor(200, 0, 0);
const QColor CalibrationColor(120, 0, 160);
const QColor HatchColor(200, 60, 60, 100);

// The grid's pixels of regions that no field is named in, or a null image when there are none.
template <class TMap>
QImage UnnamedMask(const TMap& regions, int width, int height) {
    // A region whose Areas list is empty is one that no field has been named in.
    const std::vector<pdedit::TRegion>& all = regions.Regions();
    const bool anyUnnamed = std::any_of(all.begin(), all.end(),
                                        [](const pdedit::TRegion& r) { return r.Areas.empty(); });
    // A null image tells PaintUnnamedRegions to skip the hatching altogether.
    if (!anyUnnamed) {
        return {};
    }
    // One alpha byte per grid pixel: 255 where the pixel belongs to an unnamed region and 0
    // elsewhere. PaintUnnamedRegions later uses it as a stencil.
    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    for (int y = 0; y < height; ++y) {
        uchar* row = mask.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // A negative region means the pixel lies in no region, for example on a boundary, so
            // it stays transparent.
            const int region = regions.RegionOfPixel(x, y);
            if (region >= 0 && all[static_cast<std::size_t>(region)].Areas.empty()) {
                row[x] = 255;
            }
        }
    }
    return mask;
}

// What the name dialog starts from: the name of the field seeded in `region`, if any.
pdedit::TFieldName CurrentName(const pd2c::TPhaseArea& area) {
    return {.Name = area.Name,
            .TwoPhase = area.TwoPhase,
            .Phase1 = area.Phase1Name,
            .Phase2 = area.Phase2Name};
}

// Ternary areas carry no phase names, so Phase1 and Phase2 keep their defaults.
pdedit::TFieldName CurrentName(const pd3c::TTernaryArea& area) {
    return {.Name = area.Name, .TwoPhase = area.TwoPhase};
}

QPointF PicturePoint(const pddata::TCalibrationRecord& record) {
    return {record.PictureX, record.PictureY};
}

void DrawRing(QPainter& painter, QPointF at, double radius, const QColor& color, double width) {
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, radius, radius);
}

void DrawSquare(QPainter& painter, QPointF at, double half, const QColor& color, bool filled) {
    painter.setPen(QPen(color, 1));
    // The selected vertex is drawn filled; the others are white squares with a coloured outline.
    painter.setBrush(filled ? QBrush(color) : QBrush(Qt::white));
    painter.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
}

}  // namespace

// A child of the host that covers its whole rectangle, so it receives the mouse and the keys
// before the control does.
TEditOverlay::TEditOverlay(TDiagramEditor& editor, TControlHostWidget& host)
    : QWidget(&host),
      editor_(editor),
      host_(host),
      control_(host.HostedControl()),
      mapping_(MakeEditMapping(editor, host.HostedControl())) {
    setObjectName(QStringLiteral("EditOverlay"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setGeometry(host.rect());
    // The filter lets the layer follow the host's resizes; see eventFilter.
    host.installEventFilter(this);
    connect(&editor_, &TDiagramEditor::Changed, this, &TEditOverlay::DocumentChanged);
    // Called once here so that the mask and the version start out marked for the first paint.
    DocumentChanged();
    show();
    raise();
}

TEditOverlay::~TEditOverlay() = default;

// Switching tools drops a line in progress, any vertex drag, a temperature-point drag and the
// temperature-point selection; the vertex selection is kept. Choosing the current tool again
// changes nothing.
void TEditOverlay::SetTool(TTool tool) {
    if (tool == tool_) {
        return;
    }
    // CancelLine also clears dragTo_, so a vertex press armed under the old tool does not carry
    // over.
    CancelLine();
    tPointTo_.reset();
    SelectTPoint(std::nullopt);
    tool_ = tool;
    update();
}

void TEditOverlay::SetTraceSmooth(bool smooth) {
    traceSmooth_ = smooth;
}

// A single pending vertex is discarded with a note. Two or more become one line in one undoable
// edit, smooth or not as traceSmooth_ says at this moment.
void TEditOverlay::EndLine() {
    if (pending_.size() == 1) {
        emit Note(QStringLiteral("Линия из одной вершины не добавлена."));
    }
    if (pending_.size() >= 2) {
        const std::vector<pdedit::TDataPoint> points = pending_;
        const bool smooth = traceSmooth_;
        // EditAny's lambda is generic, so the same code edits a binary or a ternary document.
        editor_.EditAny(QStringLiteral("Новая линия"),
                        [&](auto& document) { pdedit::AddLine(document, points, smooth); });
    }
    pending_.clear();
    proposed_ = false;
    emit SelectionChanged();
    update();
}

void TEditOverlay::CancelLine() {
    pending_.clear();
    proposed_ = false;
    dragTo_.reset();
    emit SelectionChanged();
    update();
}

// Delete acts on the first of these that applies: the trace in progress, then the selected
// temperature point, then the selected vertex.
void TEditOverlay::DeleteSelected() {
    if (!pending_.empty()) {
        // While tracing, the last vertex placed is the one to take back.
        pending_.pop_back();
        emit SelectionChanged();
        update();
        return;
    }
    if (selectedTPoint_) {
        const pdedit::TTPointRef point = *selectedTPoint_;
        // The selection is cleared before the edit: after a deletion the same indices could name a
        // neighbouring item, which DocumentChanged would not notice.
        SelectTPoint(std::nullopt);
        editor_.Edit(
            QStringLiteral("Удаление температурной точки"),
            [&](pdedit::TTernaryEditDocument& document) { pdedit::DeleteTPoint(document, point); });
        return;
    }
    if (!selected_) {
        return;
    }
    const pdedit::TVertexRef vertex = *selected_;
    Select(std::nullopt);
    editor_.EditAny(QStringLiteral("Удаление вершины"),
                    [&](auto& document) { pdedit::DeleteVertex(document, vertex); });
}

// With no vertex selected, the key switches whether the next traced line is smooth. With a vertex
// selected, it flips the smoothness of that vertex's line as an edit.
void TEditOverlay::ToggleSmooth() {
    if (!selected_) {
        traceSmooth_ = !traceSmooth_;
        return;
    }
    const std::size_t line = selected_->Line;
    const bool smooth = !editor_.Lines()[line].Smooth;
    editor_.EditAny(smooth ? QStringLiteral("Гладкая линия") : QStringLiteral("Ломаная линия"),
                    [&](auto& document) { pdedit::SetSmooth(document, line, smooth); });
}

// Any index outside the list, such as -1, hides the marked finding.
void TEditOverlay::ShowFinding(int finding) {
    const std::vector<pdedit::TFinding>& findings = editor_.Findings();
    if (finding < 0 || finding >= static_cast<int>(findings.size())) {
        shownFinding_ = -1;
        update();
        return;
    }
    shownFinding_ = finding;
    const pdedit::TFinding& shown = findings[static_cast<std::size_t>(finding)];
    const auto& lines = editor_.Lines();
    if (shown.Boundary >= 0 && static_cast<std::size_t>(shown.Boundary) < lines.size()) {
        // The boundary's vertex nearest to the place, so that the keys can go on from there.
        const auto& points = lines[static_cast<std::size_t>(shown.Boundary)].Points;
        const QPointF place = WidgetPoint(shown.Place);
        // The search runs in widget pixels, so "nearest" is what looks nearest at the current
        // zoom.
        std::size_t nearest = 0;
        double best = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF at = WidgetPoint({points[i].X, points[i].Y});
            const double distance = QLineF(at, place).length();
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        // The vertex is selected only when the finding names an existing boundary; otherwise the
        // finding is marked and the selection stays as it was.
        Select(pdedit::TVertexRef{static_cast<std::size_t>(shown.Boundary), nearest});
    }
    update();
}

void TEditOverlay::SelectNextVertex(bool forward) {
    std::vector<pdedit::TVertexRef> all;
    const auto& lines = editor_.Lines();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t i = 0; i < lines[line].Points.size(); ++i) {
            all.push_back({line, i});
        }
    }
    if (all.empty()) {
        return;
    }
    auto at = selected_ ? std::find(all.begin(), all.end(), *selected_) : all.end();
    // With no selection, or a selection not in the list, forward starts at the first vertex and
    // backward at the last.
    if (at == all.end()) {
        Select(forward ? all.front() : all.back());
    } else if (forward) {
        Select(std::next(at) == all.end() ? all.front() : *std::next(at));
    } else {
        Select(at == all.begin() ? all.back() : *std::prev(at));
    }
}

void TEditOverlay::NudgeSelected(int dx, int dy) {
    if (!selected_) {
        return;
    }
    const pdedit::TVertexRef vertex = *selected_;
    const pd2c::TSplinePoint& point = editor_.Lines()[vertex.Line].Points[vertex.Index];
    // The mapping turns whole pixels into values, so one arrow press moves the vertex by one
    // screen pixel at the current zoom, whatever the axis ranges.
    const pdedit::TDataPoint to = mapping_->Nudged({point.X, point.Y}, dx, dy);
    editor_.EditAny(QStringLiteral("Перемещение вершины"),
                    [&](auto& document) { pdedit::MoveVertex(document, vertex, to); });
}

QPointF TEditOverlay::WidgetPoint(pdedit::TDataPoint p) const {
    return mapping_->WidgetPoint(p);
}

pdedit::TDataPoint TEditOverlay::DataPoint(QPointF widget) const {
    return mapping_->DataPoint(widget);
}

pdedit::TPixelScale TEditOverlay::PixelScale() const {
    return mapping_->PixelScale();
}

// The snapped place for a widget point: a line end, a vertex or the frame within SnapPixels, or
// the point itself.
pdedit::TSnap TEditOverlay::SnapAt(QPointF widget) const {
    std::optional<pdedit::TVertexRef> moving;
    // While a vertex is being dragged, it is left out of the snapping, so that it cannot snap onto
    // itself.
    if (dragTo_ && dragging_) {
        moving = selected_;
    }
    const pdedit::TDataPoint p = DataPoint(widget);
    const pdedit::TPixelScale scale = PixelScale();
    return editor_.VisitDocument([&](const auto& document) {
        return pdedit::Snap(document, p, scale, pdedit::SnapPixels, moving);
    });
}

// A null picture gives nullopt, and painting and following then skip the picture.
std::optional<QTransform> TEditOverlay::PictureToWidget() const {
    const QImage picture = editor_.Picture();
    if (picture.isNull()) {
        return std::nullopt;
    }
    if (const auto& calibration = editor_.Calibration()) {
        const pdedit::TAffineMap& map = calibration->Map;
        // Qt's transforms take row vectors: the data-to-picture map's columns are its rows here.
        const QTransform dataToPicture(map.M11, map.M21, map.M12, map.M22, map.OffsetX,
                                       map.OffsetY);
        // The data-to-widget transform is fixed by where the origin and the two unit points land,
        // which assumes that the mapping is affine.
        const QPointF origin = WidgetPoint({0, 0});
        const QPointF unitC = WidgetPoint({1, 0}) - origin;
        const QPointF unitT = WidgetPoint({0, 1}) - origin;
        const QTransform dataToWidget(unitC.x(), unitC.y(), unitT.x(), unitT.y(), origin.x(),
                                      origin.y());
        // With Qt's row-vector order, the left factor applies first: picture to data through the
        // inverse, then data to widget.
        return dataToPicture.inverted() * dataToWidget;
    }
    // Not placed yet: fitted into the plot, so that its axes can be clicked on.
    const QRectF plot = mapping_->PictureFit();
    // An uncalibrated picture is scaled uniformly to fit and centred. For example, an 800 × 400
    // picture in a 400 × 300 plot gets scale 0.5, becomes 400 × 200, and sits 50 pixels below the
    // plot's top.
    const double scale = std::min(plot.width() / picture.width(), plot.height() / picture.height());
    const double left = plot.left() + (plot.width() - picture.width() * scale) / 2;
    const double top = plot.top() + (plot.height() - picture.height() * scale) / 2;
    return QTransform(scale, 0, 0, scale, left, top);
}

// Re-selecting the same vertex returns early, so SelectionChanged fires only on a real change.
void TEditOverlay::Select(std::optional<pdedit::TVertexRef> vertex) {
    if (vertex == selected_) {
        return;
    }
    selected_ = vertex;
    emit SelectionChanged();
    update();
}

void TEditOverlay::DocumentChanged() {
    // Undo may have taken the selected vertex or point away.
    const auto& lines = editor_.Lines();
    // Indices out of range after an undo or a deletion clear the selection instead of pointing
    // past the lines.
    if (selected_ && (selected_->Line >= lines.size() ||
                      selected_->Index >= lines[selected_->Line].Points.size())) {
        Select(std::nullopt);
    }
    if (selectedTPoint_ && !TPointAt(*selectedTPoint_)) {
        SelectTPoint(std::nullopt);
    }
    // A marked finding that no longer exists is unmarked, so painting and ShowFinding never index
    // past the list.
    if (shownFinding_ >= static_cast<int>(editor_.Findings().size())) {
        shownFinding_ = -1;
    }
    // The mask is rebuilt lazily at the next paint. Bumping version_ changes the backdrop key, so
    // the backdrop is redrawn as well.
    maskStale_ = true;
    ++version_;
    update();
}

// Callable from const paint code, so the mask and its flag must be mutable members. The ternary
// region map sets its own grid size; the binary grid has fixed dimensions.
void TEditOverlay::BuildUnnamedMask() const {
    maskStale_ = false;
    if (editor_.Ternary()) {
        const pdedit::TTernaryRegionMap& regions = editor_.TernaryRegions();
        unnamedMask_ = UnnamedMask(regions, regions.GridWidth(), regions.GridHeight());
    } else {
        unnamedMask_ =
            UnnamedMask(editor_.Regions(), pdedit::RegionGridWidth, pdedit::RegionGridHeight);
    }
}

bool TEditOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::Resize) {
        // Returning the base class's answer lets the resize still reach the host.
        setGeometry(host_.rect());
    }
    return QWidget::eventFilter(watched, event);
}

void TEditOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The layers come first and the magnifier is painted over them.
    PaintLayers(painter);
    PaintMagnifier(painter);
}

// The magnifier calls this too, with its own enlarged painter, so everything drawn here must work
// under any painter transform.
void TEditOverlay::PaintLayers(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintBackdrop(painter);
    PaintCalibration(painter);
    PaintLines(painter);
    PaintTPoints(painter);
    PaintFindings(painter);
}

TEditOverlay::TBackdropKey TEditOverlay::BackdropKey() const {
    const auto& background = editor_.Background();
    // The key holds everything the backdrop depends on. The transform covers calibration and zoom,
    // cacheKey covers a new picture, and Version covers document edits that change the hatching.
    return {.Picture = PictureToWidget(),
            .PictureCache = editor_.Picture().cacheKey(),
            .Opacity = background ? background->Opacity : 0.0,
            .Grid = mapping_->RegionGrid(),
            .Size = size(),
            .Ratio = devicePixelRatioF(),
            .Version = version_};
}

void TEditOverlay::PaintBackdrop(QPainter& painter) const {
    // The picture and the hatching change only with the document, the zoom and the size; pointer
    // moves repaint the layer, so they are drawn once into an image of the widget's pixels.
    const TBackdropKey key = BackdropKey();
    // The image is rebuilt only when the key differs or none exists yet; otherwise the cached
    // pixels are reused.
    if (!(key == backdropKey_) || backdrop_.isNull()) {
        backdropKey_ = key;
        // The image is sized in device pixels and tagged with the ratio, so it stays sharp on
        // high-density screens.
        backdrop_ = QImage(size() * key.Ratio, QImage::Format_ARGB32_Premultiplied);
        backdrop_.setDevicePixelRatio(key.Ratio);
        backdrop_.fill(Qt::transparent);
        QPainter layer(&backdrop_);
        layer.setRenderHint(QPainter::SmoothPixmapTransform);
        // Only the plot: the picture's own axes and labels outside it, or what a zoom leaves
        // outside, would cover the control's.
        const QPolygonF plot = mapping_->Plot();
        // A plot that is its own bounding rectangle, the binary case, gets a plain clip rectangle;
        // the triangle needs a path.
        if (plot == QPolygonF(plot.boundingRect())) {
            layer.setClipRect(plot.boundingRect());
        } else {
            QPainterPath outline;
            outline.addPolygon(plot);
            layer.setClipPath(outline);
        }
        PaintPicture(layer);
        PaintUnnamedRegions(layer);
    }
    painter.drawImage(QPointF(0, 0), backdrop_);
}

void TEditOverlay::PaintPicture(QPainter& painter) const {
    const std::optional<QTransform> transform = PictureToWidget();
    const auto& background = editor_.Background();
    if (!transform || !background) {
        return;
    }
    painter.save();
    // Opacity is clamped to the range 0 to 1, so an out-of-range value in the document cannot
    // break the painting.
    painter.setOpacity(std::clamp(background->Opacity, 0.0, 1.0));
    // The transform is combined with the painter's own transform rather than replacing it.
    painter.setTransform(*transform, true);
    painter.drawImage(QPointF(0, 0), editor_.Picture());
    painter.restore();
}

void TEditOverlay::PaintUnnamedRegions(QPainter& painter) const {
    if (maskStale_) {
        BuildUnnamedMask();
    }
    if (unnamedMask_.isNull()) {
        return;
    }
    const QRectF grid = mapping_->RegionGrid();
    // The target is the grid's whole-pixel rectangle cut to the widget. Zoomed in, the grid may
    // exceed the widget or miss it entirely, which gives an empty target.
    const QRect target = grid.toAlignedRect().intersected(rect());
    if (target.isEmpty()) {
        return;
    }
    // The hatching shows through the mask, enlarged (or shrunk) from the grid onto the plot.
    QImage layer(target.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter hatch(&layer);
        // Shifting the brush origin keeps the hatch pattern fixed to widget coordinates, so it
        // does not crawl when the target's corner moves.
        hatch.setBrushOrigin(-target.topLeft());
        hatch.fillRect(layer.rect(), QBrush(HatchColor, Qt::BDiagPattern));
        // DestinationIn keeps the hatching only where the stretched mask is opaque.
        hatch.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        hatch.drawImage(grid.translated(-target.topLeft()), unnamedMask_);
    }
    painter.drawImage(target.topLeft(), layer);
}

void TEditOverlay::PaintCalibration(QPainter& painter) const {
    const auto& background = editor_.Background();
    const std::optional<QTransform> transform = PictureToWidget();
    if (!background || !transform) {
        return;
    }
    const auto& calibration = editor_.Calibration();
    // Marks are numbered from 1 in record order. The residual is shown only for points the current
    // calibration has one for.
    for (std::size_t i = 0; i < background->Calibration.size(); ++i) {
        const pddata::TCalibrationRecord& point = background->Calibration[i];
        const QPointF at = transform->map(PicturePoint(point));
        const bool known = calibration && i < calibration->Residuals.size();
        // A point with a large residual is drawn in the finding colour.
        const bool flagged = known && calibration->LargeResidual(i);
        const QColor color = flagged ? FindingColor : CalibrationColor;
        painter.setPen(QPen(color, 1.5));
        painter.drawLine(at + QPointF(-7, 0), at + QPointF(7, 0));
        painter.drawLine(at + QPointF(0, -7), at + QPointF(0, 7));
        DrawRing(painter, at, 4, color, 1.5);
        QString label = QString::number(i + 1);
        if (known) {
            label += QStringLiteral(": %1 px").arg(calibration->Residuals[i], 0, 'f', 1);
        }
        painter.setPen(color);
        painter.drawText(at + QPointF(8, -6), label);
    }
}

void TEditOverlay::PaintLines(QPainter& painter) const {
    const auto& lines = editor_.Lines();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto& points = lines[line].Points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const pdedit::TVertexRef ref{line, i};
            QPointF at = WidgetPoint({points[i].X, points[i].Y});
            const bool selected = selected_ == ref;
            // While a vertex drag is armed, the selected vertex is drawn at dragTo_. At the press
            // this is its own place; once the drag starts, it is the snapped pointer.
            if (selected && dragTo_) {
                at = WidgetPoint(*dragTo_);
            }
            DrawSquare(painter, at, selected ? 4 : 2.5, selected ? SelectedColor : VertexColor,
                       selected);
        }
    }

    // Only the Trace tool shows the line in progress and the snap markers.
    if (tool_ != TTool::Trace) {
        return;
    }
    QPolygonF trace;
    for (const pdedit::TDataPoint& p : pending_) {
        trace << WidgetPoint(p);
    }
    std::optional<pdedit::TSnap> snap;
    // Snapping is shown only while a line or a drag is in progress, or while the pointer is inside
    // the layer.
    if (pointer_ && (!pending_.empty() || dragTo_ || rect().contains(pointer_->toPoint()))) {
        snap = SnapAt(*pointer_);
    }
    if (!trace.isEmpty() && snap) {
        // The rubber band to where a click would put the next vertex.
        QPolygonF band{trace.back(), WidgetPoint(snap->Point)};
        painter.setPen(QPen(TraceColor, 1, Qt::DashLine));
        painter.drawPolyline(band);
    }
    // A trace proposed by following the picture stays in the proposal colour until the user adds a
    // vertex to it (see AddTracePoint).
    const QColor traceColor = proposed_ ? ProposalColor : TraceColor;
    painter.setPen(QPen(traceColor, 1.5));
    painter.drawPolyline(trace);
    for (const QPointF& at : trace) {
        DrawSquare(painter, at, 2.5, traceColor, true);
    }
    if (snap && snap->Kind != pdedit::snNone) {
        const QPointF at = WidgetPoint(snap->Point);
        switch (snap->Kind) {
            // A line end gets a double ring and a vertex a single ring. Any other kind is a frame
            // snap.
            case pdedit::snLineEnd:
                DrawRing(painter, at, 7, TraceColor, 2);
                DrawRing(painter, at, 3, TraceColor, 2);
                break;
            case pdedit::snVertex:
                DrawRing(painter, at, 7, VertexColor, 2);
                break;
            default:
                // The frame: a ring with ticks along the edges it lies on.
                DrawRing(painter, at, 7, SelectedColor, 2);
                painter.drawLine(at + QPointF(-11, 0), at + QPointF(11, 0));
                painter.drawLine(at + QPointF(0, -11), at + QPointF(0, 11));
                break;
        }
    }
}

void TEditOverlay::PaintFindings(QPainter& painter) const {
    const std::vector<pdedit::TFinding>& findings = editor_.Findings();
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const pdedit::TFinding& finding = findings[i];
        // Each finding gets a circled exclamation mark, and the marked one gets a wider ring
        // around it.
        const QPointF at = WidgetPoint(finding.Place);
        const bool shown = static_cast<int>(i) == shownFinding_;
        if (finding.Other) {
            // The gap the fill runs through.
            painter.setPen(QPen(FindingColor, 3));
            painter.drawLine(at, WidgetPoint(*finding.Other));
        }
        painter.setPen(QPen(FindingColor, 2));
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(at, 6, 6);
        painter.drawLine(at + QPointF(0, -3), at + QPointF(0, 1));
        painter.drawPoint(at + QPointF(0, 3.5));
        if (shown) {
            DrawRing(painter, at, 14, FindingColor, 2);
        }
    }
}

void TEditOverlay::PaintMagnifier(QPainter& painter) const {
    // The lens is hidden for the NameField tool and whenever the pointer is outside the layer.
    if (!pointer_ || tool_ == TTool::NameField || !rect().contains(pointer_->toPoint())) {
        return;
    }
    QImage lens(MagnifierSize, MagnifierSize, QImage::Format_ARGB32_Premultiplied);
    lens.fill(Qt::white);
    {
        QPainter inside(&lens);
        // These steps put the pointer at the lens centre and enlarge four times around it.
        inside.translate(MagnifierSize / 2.0, MagnifierSize / 2.0);
        inside.scale(MagnifierZoom, MagnifierZoom);
        inside.translate(-*pointer_);
        // The control's pixels under the lens, copied out of its screen as the host shows them.
        const platform::TBitmap& screen = control_.Screen();
        const double scale = control_.DeviceScale();
        // The control's bitmap is wrapped in place as RGBX with 4 bytes per pixel; the copy() call
        // below takes only the part under the lens.
        const QImage whole(reinterpret_cast<const uchar*>(screen.Bits()), screen.Width(),
                           screen.Height(), static_cast<qsizetype>(screen.Width()) * 4,
                           QImage::Format_RGBX8888);
        // Half the lens's view in widget pixels, 120 / 4 / 2 = 15, plus one so that pixels cut at
        // the lens edge are still filled.
        const double half = MagnifierSize / MagnifierZoom / 2 + 1;
        const QRect seen = QRectF(*pointer_ - QPointF(half, half), QSizeF(2 * half, 2 * half))
                               .toAlignedRect()
                               .intersected(rect());
        // Widget pixels become device pixels through the control's scale. For example, at scale 2
        // a 32 × 32 view at (100, 50) reads 64 × 64 device pixels at (200, 100). The size is
        // rounded up, so partial pixels are kept.
        const QRect device(
            QPoint(static_cast<int>(seen.left() * scale), static_cast<int>(seen.top() * scale)),
            QSize(static_cast<int>(std::ceil(seen.width() * scale)),
                  static_cast<int>(std::ceil(seen.height() * scale))));
        // Whole pixels, enlarged as squares: the lens is for placing a click on one.
        inside.setRenderHint(QPainter::SmoothPixmapTransform, false);
        inside.drawImage(QRectF(seen), whole.copy(device).convertToFormat(QImage::Format_RGB32));
        // The layer's own marks are painted into the lens, so vertices and snap rings appear
        // enlarged over the picture.
        PaintLayers(inside);
    }
    // Beside the pointer, on the side with room.
    QPointF corner = *pointer_ + QPointF(MagnifierGap, MagnifierGap);
    // If the lens would leave the widget on the right or at the bottom, it moves to the pointer's
    // other side on that axis.
    if (corner.x() + MagnifierSize > width()) {
        corner.setX(pointer_->x() - MagnifierGap - MagnifierSize);
    }
    if (corner.y() + MagnifierSize > height()) {
        corner.setY(pointer_->y() - MagnifierGap - MagnifierSize);
    }
    const QRectF frame(corner, QSizeF(MagnifierSize, MagnifierSize));
    painter.setOpacity(1);
    painter.drawImage(corner, lens);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The red cross marks the lens centre, which is the pointer's place.
    painter.setPen(QPen(QColor(255, 0, 0, 180), 1));
    const QPointF centre = frame.center();
    painter.drawLine(QPointF(frame.left(), centre.y()), QPointF(frame.right(), centre.y()));
    painter.drawLine(QPointF(centre.x(), frame.top()), QPointF(centre.x(), frame.bottom()));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

// With buttons, the event is copied unchanged, for drags the control handles itself. Without
// buttons, a bare move is sent, so the control tracks the pointer but never sees an editing drag.
void TEditOverlay::PassToControl(QMouseEvent* event, bool withButtons) {
    if (withButtons) {
        QMouseEvent copy(event->type(), event->position(), event->globalPosition(), event->button(),
                         event->buttons(), event->modifiers());
        QApplication::sendEvent(&host_, &copy);
        return;
    }
    QMouseEvent move(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&host_, &move);
}

void TEditOverlay::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // Other buttons and any press with Shift belong to the control until their release (see
    // mouseReleaseEvent).
    if (event->button() != Qt::LeftButton || event->modifiers().testFlag(Qt::ShiftModifier)) {
        // Shift+drag zooms, the right button names the field and marks, as without editing.
        passingDrag_ = true;
        PassToControl(event, true);
        return;
    }
    // The pointer is taken from the press, so the magnifier and the arrow keys start from there.
    pointer_ = event->position();
    Click(event->position(), event->modifiers());
}

void TEditOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the double click after a first press and release that were already handled as a
    // click.
    if (event->button() == Qt::LeftButton && tool_ == TTool::TPoints) {
        // The first press selected the point under the pointer, if any.
        tPointTo_.reset();
        if (selectedTPoint_) {
            EditTPointTemperature(*selectedTPoint_);
        }
        return;
    }
    if (event->button() == Qt::LeftButton && tool_ == TTool::Trace && !pending_.empty()) {
        // The double click's first press placed its vertex already, unless it came alone.
        if (QLineF(WidgetPoint(pending_.back()), event->position()).length() > PickPixels) {
            AddTracePoint(event->position());
        }
        EndLine();
        return;
    }
    // Any other double click counts as one more press.
    mousePressEvent(event);
}

void TEditOverlay::Click(QPointF at, Qt::KeyboardModifiers modifiers) {
    // The NameField, Calibrate and TPoints tools each take the click whole. Only Trace goes on to
    // the modifier handling below.
    switch (tool_) {
        case TTool::Calibrate:
            AddCalibrationPoint(at);
            return;
        case TTool::NameField:
            NameFieldAt(at);
            return;
        case TTool::TPoints:
            TPointClick(at);
            return;
        case TTool::Trace:
            break;
    }
    // Alt follows a line of the picture, but only when no line is being traced.
    if (modifiers.testFlag(Qt::AltModifier) && pending_.empty()) {
        FollowAt(at);
        return;
    }
    const pdedit::TDataPoint p = DataPoint(at);
    const pdedit::TPixelScale scale = PixelScale();
    // Ctrl inserts a vertex on a segment within PickPixels. The new vertex follows `after`, so it
    // is selected at after.Index + 1, but only if the edit succeeded.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (const auto hit = editor_.VisitDocument([&](const auto& document) {
                return pdedit::SegmentNear(document, p, scale, PickPixels);
            })) {
            const pdedit::TVertexRef after = hit->From;
            const pdedit::TDataPoint where = hit->At;
            if (editor_.EditAny(QStringLiteral("Новая вершина"), [&](auto& document) {
                    pdedit::InsertVertex(document, after, where);
                })) {
                Select(pdedit::TVertexRef{after.Line, after.Index + 1});
            }
        }
        return;
    }
    // Vertices can be picked only when no line is in progress. During tracing, a press near a
    // vertex just adds a point, which snapping puts on that vertex.
    if (pending_.empty()) {
        if (const auto vertex = editor_.VisitDocument([&](const auto& document) {
                return pdedit::VertexNear(document, p, scale, PickPixels);
            })) {
            // A press on a vertex selects it: dragging moves it, a click starts a line there.
            Select(vertex);
            const pd2c::TSplinePoint& point = editor_.Lines()[vertex->Line].Points[vertex->Index];
            dragTo_ = pdedit::TDataPoint{point.X, point.Y};
            pressAt_ = at;
            dragging_ = false;
            update();
            return;
        }
        // A press away from any vertex drops the selection and starts a new line there.
        Select(std::nullopt);
    }
    AddTracePoint(at);
}

void TEditOverlay::AddTracePoint(QPointF at) {
    // Snapping is applied as the vertex is added. Any added vertex makes the trace the user's own,
    // so it is no longer marked as proposed.
    pending_.push_back(SnapAt(at).Point);
    proposed_ = false;
    emit SelectionChanged();
    update();
}

void TEditOverlay::FollowAt(QPointF at) {
    const std::optional<QTransform> toWidget = PictureToWidget();
    bool invertible = false;
    // An unloaded picture or a degenerate calibration both leave invertible false, and the follow
    // stops with a note.
    const QTransform toPicture = toWidget ? toWidget->inverted(&invertible) : QTransform();
    if (!invertible) {
        emit Note(QStringLiteral(
            "Следование по линии: сначала загрузите фоновый рисунок (Правка → Фоновый рисунок)."));
        return;
    }
    // The follower counts a pixel's centre as its place, the transform its corner.
    const auto toPixel = [&](QPointF widget) {
        const QPointF p = toPicture.map(widget);
        return pdedit::TPicturePoint{p.x() - 0.5, p.y() - 0.5};
    };
    // The picture is converted to match pfXrgb32, and this copy must stay alive while the view
    // points into its bits.
    const QImage picture = editor_.Picture().convertToFormat(QImage::Format_RGB32);
    const pdedit::TImageView view{picture.constBits(), picture.width(), picture.height(),
                                  picture.bytesPerLine(), pdedit::pfXrgb32};
    // Lines end at the plot's frame, wherever the picture shows it.
    pdedit::TFollowOptions options;
    // The frame's corners, mapped to picture pixels, bound the follow, so a traced line stops at
    // the plot's edge.
    for (const pdedit::TDataPoint corner : mapping_->Frame()) {
        options.StopRegion.push_back(toPixel(WidgetPoint(corner)));
    }
    const pdedit::TFollowResult followed = pdedit::FollowLine(view, toPixel(at), options);
    // Anything shorter than two points is treated as no line.
    if (followed.Failure != pdedit::ffNone || followed.Polyline.size() < 2) {
        emit Note(QStringLiteral("Под указателем нет линии рисунка, по которой можно пройти."));
        return;
    }
    Select(std::nullopt);
    // The followed line replaces any trace in progress and is shown as a proposal until it is
    // ended or edited.
    pending_.clear();
    for (const pdedit::TPicturePoint& p : followed.Polyline) {
        // The pixel centres are turned back into corner coordinates, then into widget points, then
        // into values.
        pending_.push_back(DataPoint(toWidget->map(QPointF(p.X + 0.5, p.Y + 0.5))));
    }
    proposed_ = true;
    emit SelectionChanged();
    update();
}

void TEditOverlay::AddCalibrationPoint(QPointF at) {
    const std::optional<QTransform> transform = PictureToWidget();
    if (!transform || !editor_.Background()) {
        emit Note(
            QStringLiteral("Калибровка: сначала загрузите фоновый рисунок (Правка → Фоновый "
                           "рисунок…)."));
        return;
    }
    // Before any calibration, the inverse is the fitted placement, so the first points are taken
    // where the picture is shown.
    const QPointF picture = transform->inverted().map(at);
    // A ternary picture is placed by its corners, or by any point of known contents of A and B.
    const std::optional<pdedit::TDataPoint> values =
        editor_.Ternary() ? AskTernaryCalibrationValues(this, DataPoint(at))
                          : AskCalibrationValues(this, DataPoint(at));
    if (!values) {
        return;
    }
    // For a ternary diagram the C and T slots carry the contents of A and B.
    const pddata::TCalibrationRecord record{picture.x(), picture.y(), values->C, values->T};
    editor_.EditBackground(QStringLiteral("Калибровочная точка"),
                           [&](auto& background) { background->Calibration.push_back(record); });
}

void TEditOverlay::NameFieldAt(QPointF at) {
    const pdedit::TDataPoint p = DataPoint(at);
    // Generic over both region maps and area lists. It returns nullopt outside every enclosed
    // region, an empty name for an unnamed region, and otherwise the name of the region's first
    // area, if that index exists.
    const auto current = [&](const auto& regions,
                             const auto& records) -> std::optional<pdedit::TFieldName> {
        const int region = regions.RegionAt(p);
        if (region < 0) {
            return std::nullopt;
        }
        const auto& areas = regions.Regions()[static_cast<std::size_t>(region)].Areas;
        if (!areas.empty() && static_cast<std::size_t>(areas.front()) < records.size()) {
            return CurrentName(records[static_cast<std::size_t>(areas.front())]);
        }
        return pdedit::TFieldName{};
    };
    const std::optional<pdedit::TFieldName> shown =
        editor_.Ternary()
            ? current(editor_.TernaryRegions(), editor_.TernaryDocument().Diagram.Areas)
            : current(editor_.Regions(), editor_.Document().Diagram.Areas);
    if (!shown) {
        emit Note(QStringLiteral("Поля: щёлкните внутри области, которую замыкают границы."));
        return;
    }
    const std::optional<pdedit::TFieldName> name = AskFieldName(this, *shown);
    if (!name) {
        return;
    }
    // NameField receives the clicked point, not the region, and the document finds the region
    // again itself.
    editor_.EditAny(QStringLiteral("Имя поля"),
                    [&](auto& document) { pdedit::NameField(document, p, *name); });
}

// Gives nullopt for a binary diagram, and for an area or an index past TPointCount; this is how
// stale references are detected.
std::optional<pdedit::TDataPoint> TEditOverlay::TPointAt(pdedit::TTPointRef point) const {
    if (!editor_.Ternary()) {
        return std::nullopt;
    }
    const auto& areas = editor_.TernaryDocument().Diagram.Areas;
    if (point.Area >= areas.size() || point.Index >= areas[point.Area].TPointCount) {
        return std::nullopt;
    }
    const pd3c::TTernaryTPoint& at = areas[point.Area].TPoints[point.Index];
    return pdedit::TDataPoint{at.A, at.B};
}

void TEditOverlay::SelectTPoint(std::optional<pdedit::TTPointRef> point) {
    if (point == selectedTPoint_) {
        return;
    }
    selectedTPoint_ = point;
    emit SelectionChanged();
    update();
}

void TEditOverlay::TPointClick(QPointF at) {
    if (!editor_.Ternary()) {
        return;
    }
    const pdedit::TDataPoint p = DataPoint(at);
    if (const auto point =
            pdedit::TPointNear(editor_.TernaryDocument(), p, PixelScale(), PickPixels)) {
        // A press on a point selects it; dragging moves it.
        SelectTPoint(point);
        // tPointTo_ arms a drag from the point's current place; ReleaseTPoint decides whether it
        // moved.
        tPointTo_ = TPointAt(*point);
        pressAt_ = at;
        dragging_ = false;
        return;
    }
    SelectTPoint(std::nullopt);
    const pdedit::TTernaryRegionMap& regions = editor_.TernaryRegions();
    const int region = regions.RegionAt(p);
    // New points go only into regions that a named field covers.
    if (region < 0 || regions.Regions()[static_cast<std::size_t>(region)].Areas.empty()) {
        emit Note(
            QStringLiteral("Температурные точки: щёлкните внутри поля, у которого есть название."));
        return;
    }
    // The dialog starts from the last temperature entered, so a run of points at one temperature
    // needs no retyping.
    const std::optional<int> temperature = AskTemperature(this, lastTemperature_);
    if (!temperature) {
        return;
    }
    lastTemperature_ = *temperature;
    std::optional<pdedit::TTPointRef> added;
    if (editor_.Edit(QStringLiteral("Температурная точка"),
                     [&](pdedit::TTernaryEditDocument& document) {
                         added = pdedit::AddTPoint(document, p, *temperature);
                     })) {
        // The new point is selected only if the edit went through; `added` may still be empty.
        SelectTPoint(added);
    }
}

void TEditOverlay::ReleaseTPoint() {
    // This requires tPointTo_ to be set, as mouseReleaseEvent checks.
    const pdedit::TDataPoint to = *tPointTo_;
    tPointTo_.reset();
    const bool moved = dragging_;
    dragging_ = false;
    // A release without movement keeps the point as it was and only repaints.
    if (!moved || !selectedTPoint_) {
        update();
        return;
    }
    const pdedit::TTPointRef point = *selectedTPoint_;
    std::optional<pdedit::TTPointRef> now;
    if (editor_.Edit(QStringLiteral("Перемещение температурной точки"),
                     [&](pdedit::TTernaryEditDocument& document) {
                         // Moving may change the point's reference, so the selection follows the
                         // reference MoveTPoint returns.
                         now = pdedit::MoveTPoint(document, point, to);
                     })) {
        SelectTPoint(now);
    }
    update();
}

void TEditOverlay::EditTPointTemperature(pdedit::TTPointRef point) {
    if (!TPointAt(point)) {
        return;
    }
    const int current = editor_.TernaryDocument().Diagram.Areas[point.Area].TPoints[point.Index].T;
    const std::optional<int> temperature = AskTemperature(this, current);
    if (!temperature) {
        return;
    }
    // Remembered so that the next new point starts from this temperature.
    lastTemperature_ = *temperature;
    editor_.Edit(QStringLiteral("Температура точки"), [&](pdedit::TTernaryEditDocument& document) {
        pdedit::SetTPointTemperature(document, point, *temperature);
    });
}

void TEditOverlay::PaintTPoints(QPainter& painter) const {
    if (!selectedTPoint_) {
        return;
    }
    const std::optional<pdedit::TDataPoint> place =
        tPointTo_ ? tPointTo_ : TPointAt(*selectedTPoint_);
    if (!place) {
        return;
    }
    // The control draws the points; the layer marks the one the keys and the dialog act on.
    const QPointF at = WidgetPoint(*place);
    DrawRing(painter, at, 7, SelectedColor, 2);
    const int temperature = editor_.TernaryDocument()
                                .Diagram.Areas[selectedTPoint_->Area]
                                .TPoints[selectedTPoint_->Index]
                                .T;
    painter.setPen(SelectedColor);
    painter.drawText(at + QPointF(9, -7), QStringLiteral("%1 °C").arg(temperature));
}

void TEditOverlay::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    if (passingDrag_) {
        PassToControl(event, true);
        return;
    }
    // Every move also reaches the control as a bare move, so its own pointer readout keeps up.
    PassToControl(event, false);
    if (tPointTo_ && event->buttons().testFlag(Qt::LeftButton)) {
        // A drag begins only once the pointer has gone the platform's drag distance from the
        // press, so a jittery click does not move anything. Once begun, it lasts until the
        // release.
        dragging_ = dragging_ || QLineF(pressAt_, event->position()).length() >=
                                     QApplication::startDragDistance();
        if (dragging_) {
            // Temperature points follow the pointer without snapping; vertices below snap.
            tPointTo_ = DataPoint(event->position());
        }
    }
    if (dragTo_ && event->buttons().testFlag(Qt::LeftButton)) {
        dragging_ = dragging_ || QLineF(pressAt_, event->position()).length() >=
                                     QApplication::startDragDistance();
        if (dragging_) {
            dragTo_ = SnapAt(event->position()).Point;
        }
    }
    update();
}

void TEditOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (passingDrag_) {
        passingDrag_ = false;
        PassToControl(event, true);
        return;
    }
    if (tPointTo_) {
        ReleaseTPoint();
        return;
    }
    // Without an armed vertex there is nothing to finish; any leftover dragTo_ is cleared.
    if (!dragTo_ || !selected_) {
        dragTo_.reset();
        return;
    }
    const pdedit::TVertexRef vertex = *selected_;
    const pdedit::TDataPoint to = *dragTo_;
    dragTo_.reset();
    // A press and release on a vertex without moving starts a line at the release point, which
    // snaps onto that vertex.
    if (!dragging_) {
        AddTracePoint(event->position());
        return;
    }
    dragging_ = false;
    const pd2c::TSplinePoint& from = editor_.Document().Lines[vertex.Line].Points[vertex.Index];
    // Vertices are stored as floats, so the comparison is made at float precision. An unmoved
    // vertex makes no edit and no undo step.
    if (static_cast<float>(to.C) == from.X && static_cast<float>(to.T) == from.Y) {
        update();
        return;
    }
    editor_.Edit(QStringLiteral("Перемещение вершины"), [&](pdedit::TEditDocument& document) {
        pdedit::MoveVertex(document, vertex, to);
    });
}

void TEditOverlay::leaveEvent(QEvent* event) {
    // Clearing the pointer hides the magnifier and the snap marks. The forwarded Leave lets the
    // control drop its own hover.
    pointer_.reset();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&host_, &leave);
    update();
    QWidget::leaveEvent(event);
}

void TEditOverlay::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndLine();
            return;
        // Escape undoes the innermost state first: a trace or drag, then the vertex selection,
        // then the temperature point. Only when none applies does it reach the host.
        case Qt::Key_Escape:
            if (!pending_.empty() || dragTo_) {
                dragging_ = false;
                CancelLine();
            } else if (selected_) {
                Select(std::nullopt);
            } else if (selectedTPoint_) {
                tPointTo_.reset();
                SelectTPoint(std::nullopt);
            } else {
                QApplication::sendEvent(&host_, event);
            }
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            DeleteSelected();
            return;
        case Qt::Key_Left:
            Arrow(-1, 0, event->modifiers());
            return;
        case Qt::Key_Right:
            Arrow(1, 0, event->modifiers());
            return;
        case Qt::Key_Up:
            Arrow(0, -1, event->modifiers());
            return;
        case Qt::Key_Down:
            Arrow(0, 1, event->modifiers());
            return;
        case Qt::Key_Space:
            KeyClick(event->modifiers());
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TEditOverlay::Arrow(int dx, int dy, Qt::KeyboardModifiers modifiers) {
    // Shift makes each step ten pixels.
    const int step = modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
    // Arrows move the selected vertex only in the Trace tool with no line in progress.
    if (selected_ && tool_ == TTool::Trace && pending_.empty()) {
        NudgeSelected(dx * step, dy * step);
        return;
    }
    // Without a vertex to move, the keys move the pointer of the layer, for clicks with Space.
    const QPointF at = pointer_.value_or(QRectF(rect()).center()) + QPointF(dx * step, dy * step);
    // The virtual pointer starts at the centre and stays within the widget. The control is sent a
    // bare move, as for the mouse.
    pointer_ =
        QPointF(std::clamp(at.x(), 0.0, width() - 1.0), std::clamp(at.y(), 0.0, height() - 1.0));
    QMouseEvent move(QEvent::MouseMove, *pointer_, mapToGlobal(*pointer_), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    PassToControl(&move, false);
    update();
}

void TEditOverlay::KeyClick(Qt::KeyboardModifiers modifiers) {
    // Space clicks at the layer's pointer, or at the centre if the pointer is outside.
    if (!pointer_) {
        pointer_ = QRectF(rect()).center();
    }
    Click(*pointer_, modifiers);
    // Space is a press and a release together, so an armed temperature-point drag that has not
    // moved is dropped at once.
    if (tPointTo_ && !dragging_) {
        tPointTo_.reset();
    }
    if (dragTo_ && !dragging_) {
        // A press on a vertex waits for its release; the key is both.
        dragTo_.reset();
        AddTracePoint(*pointer_);
    }
    update();
}

bool TEditOverlay::focusNextPrevChild(bool next) {
    // Tab walks the vertices instead of the focus chain.
    SelectNextVertex(next);
    // Returning true consumes Tab, so the focus never leaves the layer this way.
    return true;
}

}  // namespace app

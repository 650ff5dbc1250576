/*
 * Turns a digitizer project into import options while showing what the import makes of them. The
 * constructor lists every set of axes except akOther in `usable_` and builds the combo boxes and
 * checkbox. Each change of a choice runs `Rebuild`, which imports with the current `Options()` and
 * keeps either the diagram or the import's refusal message. It hands the result to `TWpdPreview`
 * and enables OK only when there is a diagram. `AskWpdImport` runs the dialog modally and reads
 * `Options()` back once the user accepts.
 */
#include "app/WpdImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <variant>

namespace app {

// The diagram the dialog's choices give, small: a binary one's lines in its frame, a ternary
// one's in the triangle as the ternary control stands it (A bottom left, B at the apex, C bottom
// right) with the corners' names.
class TWpdPreview : public QWidget {
  public:
    explicit TWpdPreview(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("WpdPreview"));
        setMinimumSize(220, 200);
    }

    // Keeps a copy of the diagram and schedules a repaint; nullopt leaves only the blank base
    // fill.
    void Show(const std::optional<pddata::TDiagramFile>& diagram) {
        diagram_ = diagram;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), palette().base());
        if (!diagram_) {
            return;
        }
        // The 18-pixel margin leaves room for the binary limit labels above and below the frame
        // and for the ternary corner names.
        const QRectF area = QRectF(rect()).adjusted(18, 18, -18, -18);
        if (const auto* binary = std::get_if<pddata::TBinaryDiagram>(&*diagram_)) {
            PaintBinary(painter, area, *binary);
        } else {
            PaintTernary(painter, area, std::get<pddata::TTernaryDiagram>(*diagram_));
        }
    }

  private:
    // Straight between the points: the preview shows where the lines go, not how the control
    // smooths them.
    template <class TPoint, class TPlace>
    static void DrawLines(QPainter& painter, const std::vector<std::vector<TPoint>>& lines,
                          const TPlace& at) {
        painter.setPen(QPen(Qt::black, 1.5));
        for (const auto& line : lines) {
            QPainterPath path;
            for (std::size_t i = 0; i < line.size(); ++i) {
                // The first point of each line starts the path and the rest join it, so an empty
                // line draws nothing.
                i == 0 ? path.moveTo(at(line[i])) : path.lineTo(at(line[i]));
            }
            painter.drawPath(path);
        }
    }

    void PaintBinary(QPainter& painter, const QRectF& area, const pddata::TBinaryDiagram& d) const {
        painter.setPen(QPen(Qt::gray, 1));
        painter.drawRect(area);
        // Composition maps linearly onto the width and temperature onto the height, with low
        // temperature at the bottom: with C limits 0…100, X = 25 lands a quarter of the way
        // across.
        const auto at = [&](const pd2c::TSplinePoint& p) {
            return QPointF(
                area.left() + area.width() * (p.X - d.LowCLimit) / (d.HighCLimit - d.LowCLimit),
                area.bottom() - area.height() * (p.Y - d.LowTLimit) / (d.HighTLimit - d.LowTLimit));
        };
        DrawLines(painter, d.Boundaries, at);
        painter.setPen(palette().text().color());
        painter.drawText(QRectF(area.left(), area.bottom(), area.width(), 18),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(d.LowCLimit));
        painter.drawText(QRectF(area.left(), area.bottom(), area.width(), 18),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(d.HighCLimit));
        painter.drawText(QRectF(area.left(), 0, area.width(), area.top()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1…%2 °C").arg(d.LowTLimit).arg(d.HighTLimit));
    }

    void PaintTernary(QPainter& painter, const QRectF& area,
                      const pddata::TTernaryDiagram& d) const {
        // An equilateral triangle's height is side·√3/2, so a side limited by the height is
        // height·2/√3. In a 200×160 area that is min(200, 184.8) = 184.8.
        const double side = std::min(area.width(), area.height() * 2 / std::sqrt(3.0));
        const double height = side * std::sqrt(3.0) / 2;
        // The triangle is centred: its base sits half its height below the area's centre.
        const QPointF left(area.center().x() - side / 2, area.center().y() + height / 2);
        const QPointF right(left.x() + side, left.y());
        const QPointF apex(area.center().x(), left.y() - height);
        painter.setPen(QPen(Qt::gray, 1));
        painter.drawPolygon(QPolygonF({left, apex, right}));
        const auto at = [&](const pd3c::TSplinePoint& p) {
            // A and B are percentages and C takes the remainder. A = 100 gives the left corner, A
            // = B = 0 the right one, and A = B = 50 the midpoint of the left side.
            const double a = p.A / 100.0;
            const double b = p.B / 100.0;
            return left * a + apex * b + right * (1 - a - b);
        };
        DrawLines(painter, d.Boundaries, at);
        painter.setPen(palette().text().color());
        // The corners are in A, B, C order (left, apex, right) to match `Substances[0..2]`, so the
        // diagram needs at least three substances.
        const std::array<std::pair<QPointF, Qt::Alignment>, 3> corners = {{
            {left + QPointF(-16, 0), Qt::AlignLeft},
            {apex + QPointF(0, -16), Qt::AlignHCenter},
            {right + QPointF(2, 0), Qt::AlignLeft},
        }};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            painter.drawText(QRectF(corners[i].first - QPointF(8, 0), QSizeF(30, 16)),
                             corners[i].second | Qt::AlignTop,
                             QString::fromStdString(d.Substances[i].Name));
        }
    }

    std::optional<pddata::TDiagramFile> diagram_;
};

namespace {

// `Options` casts the combo index straight to `pdedit::TCornerOrder`, so these entries must keep
// that enumeration's order.
constexpr std::array<const char*, 6> CornerOrders = {"ABC", "ACB", "BAC", "BCA", "CAB", "CBA"};

}  // namespace

TWpdImportDialog::TWpdImportDialog(const pddata::TWpdProject& project, const QString& source,
                                   QWidget* parent)
    : QDialog(parent), project_(project), source_(source.toStdString()) {
    setWindowTitle(QStringLiteral("Импорт проекта WebPlotDigitizer"));
    axesBox_ = new QComboBox(this);
    axesBox_->setObjectName(QStringLiteral("AxesBox"));
    // `usable_` maps a combo index to a project index. Axes [XY, other, ternary] give `usable_` =
    // {0, 2}.
    for (std::size_t i = 0; i < project_.Axes.size(); ++i) {
        const pddata::TWpdAxes& axes = project_.Axes[i];
        if (axes.Kind == pddata::akOther) {
            continue;
        }
        usable_.push_back(i);
        axesBox_->addItem(QStringLiteral("%1 (%2)").arg(
            QString::fromStdString(axes.Name),
            axes.Kind == pddata::akXY ? QStringLiteral("XY") : QStringLiteral("треугольник")));
    }
    swapBox_ = new QCheckBox(QStringLiteral("Состав по оси y, температура по оси x"), this);
    swapBox_->setObjectName(QStringLiteral("SwapAxesBox"));
    cornersBox_ = new QComboBox(this);
    cornersBox_->setObjectName(QStringLiteral("CornersBox"));
    for (const char* order : CornerOrders) {
        cornersBox_->addItem(QString::fromLatin1(order));
    }
    cornersBox_->setToolTip(
        QStringLiteral("Какие компоненты диаграммы — три значения проекта по порядку"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("ImportMessage"));
    message_->setWordWrap(true);
    preview_ = new TWpdPreview(this);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    QLabel* axesLabel = new QLabel(QStringLiteral("Оси:"), this);
    form->addRow(axesLabel, axesBox_);
    swapLabel_ = new QLabel(QStringLiteral("Оси XY:"), this);
    form->addRow(swapLabel_, swapBox_);
    cornersLabel_ = new QLabel(QStringLiteral("Порядок вершин:"), this);
    form->addRow(cornersLabel_, cornersBox_);
    // One set of axes needs no choice.
    axesLabel->setVisible(usable_.size() > 1);
    axesBox_->setVisible(usable_.size() > 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addWidget(message_);
    layout->addWidget(buttons_);

    // The signals are connected only after every widget exists. Filling `axesBox_` changes its
    // current index, and a `Rebuild` run then would touch labels not yet created.
    connect(axesBox_, &QComboBox::currentIndexChanged, this, &TWpdImportDialog::Rebuild);
    connect(swapBox_, &QCheckBox::toggled, this, &TWpdImportDialog::Rebuild);
    connect(cornersBox_, &QComboBox::currentIndexChanged, this, &TWpdImportDialog::Rebuild);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the first visibility, preview and OK state, since no signal has fired yet.
    Rebuild();
}

TWpdImportDialog::~TWpdImportDialog() = default;

pdedit::TWpdImportOptions TWpdImportDialog::Options() const {
    pdedit::TWpdImportOptions options;
    // The index is −1 when no axes are usable, and then `Axes` keeps its default.
    const int chosen = axesBox_->currentIndex();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < usable_.size()) {
        options.Axes = project_.Axes[usable_[static_cast<std::size_t>(chosen)]].Name;
    }
    options.SwapAxes = swapBox_->isChecked();
    // Clamps −1 (an empty box) to the first order.
    options.Corners = static_cast<pdedit::TCornerOrder>(std::max(0, cornersBox_->currentIndex()));
    return options;
}

void TWpdImportDialog::Rebuild() {
    const int chosen = axesBox_->currentIndex();
    // The combo items match `usable_` one to one, so any index ≥ 0 is valid. With no usable axes
    // `xy` is false and the corner choice shows.
    const bool xy = chosen >= 0 &&
                    project_.Axes[usable_[static_cast<std::size_t>(chosen)]].Kind == pddata::akXY;
    swapLabel_->setVisible(xy);
    swapBox_->setVisible(xy);
    cornersLabel_->setVisible(!xy);
    cornersBox_->setVisible(!xy);
    // Reset first: the assignment below happens only on success, so a refusal leaves nullopt
    // rather than the previous diagram.
    diagram_.reset();
    try {
        diagram_ = pdedit::ImportWpdProject(project_, Options(), source_);
        message_->clear();
    } catch (const pddata::EDataFile& refusal) {
        message_->setText(QString::fromStdString(refusal.what()));
    }
    preview_->Show(diagram_);
    // While the import refuses, OK stays disabled, so an accepted dialog always had a diagram.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(diagram_.has_value());
}

std::optional<pdedit::TWpdImportOptions> AskWpdImport(const pddata::TWpdProject& project,
                                                      const QString& source, QWidget* parent) {
    TWpdImportDialog dialog(project, source, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Read after `exec` returns, while the stack-held dialog and its widgets still exist.
    return dialog.Options();
}

}  // namespace app

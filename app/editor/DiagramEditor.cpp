#include "app/editor/DiagramEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QSaveFile>
#include <QUndoCommand>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "app/BinaryView.h"
#include "app/TernaryView.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"
#include "pd3c/Pd3cdig.h"

namespace app {

namespace {

// Steps beyond this are forgotten, oldest first: every step keeps a copy of the document, and a
// long session would otherwise hold thousands of them.
constexpr int UndoLimit = 1000;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Whether two diagrams agree in everything but their boundaries, field by field: far cheaper
// than comparing their texts, and asked on every edit.
bool SameSettings(const pddata::TBinaryDiagram& a, const pddata::TBinaryDiagram& b) {
    const auto substance = [](const pddata::TSubstanceRecord& s) {
        return std::tie(s.Name, s.Element, s.Atoms, s.MolMass);
    };
    const auto area = [](const pd2c::TPhaseArea& r) {
        return std::tie(r.Name, r.TwoPhase, r.SeedX, r.SeedY, r.Phase1Name, r.Phase2Name);
    };
    const auto display = [](const pddata::TBinaryDisplay& d) {
        return std::tie(d.Border, d.Legend, d.ValuesTable, d.CoPhasesTable, d.MarkMode, d.MouseGrid,
                        d.AllowZoom, d.GridType);
    };
    const auto point = [](const pddata::TCalibrationRecord& p) {
        return std::tie(p.PictureX, p.PictureY, p.C, p.T);
    };
    const auto limits = [](const pddata::TBinaryDiagram& d) {
        return std::tie(d.Basis, d.TUnits, d.LowTLimit, d.HighTLimit, d.LowCLimit, d.HighCLimit,
                        d.CAxisStep, d.TAxisStep);
    };
    const auto sameBackground = [&](const pddata::TBackgroundRecord& x,
                                    const pddata::TBackgroundRecord& y) {
        return x.Picture == y.Picture && x.Opacity == y.Opacity &&
               std::ranges::equal(x.Calibration, y.Calibration, {}, point, point);
    };
    return a.Title == b.Title && a.Description == b.Description &&
           std::ranges::equal(a.Substances, b.Substances, {}, substance, substance) &&
           limits(a) == limits(b) && std::ranges::equal(a.Areas, b.Areas, {}, area, area) &&
           display(a.Display) == display(b.Display) &&
           a.Background.has_value() == b.Background.has_value() &&
           (!a.Background || sameBackground(*a.Background, *b.Background));
}

// The ternary records are compared whole but for the boundaries, which the document keeps apart.
bool SameSettings(const pddata::TTernaryDiagram& a, const pddata::TTernaryDiagram& b) {
    return pdedit::SameDocument(pdedit::TTernaryEditDocument{.Diagram = a, .Lines = {}},
                                pdedit::TTernaryEditDocument{.Diagram = b, .Lines = {}});
}

}  // namespace

// One change: the documents before and after it.
class TDiagramEditor::TStep : public QUndoCommand {
  public:
    TStep(TDiagramEditor& editor, const QString& text, TDocument before, TDocument after)
        : QUndoCommand(text),
          editor_(editor),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { editor_.Show(before_); }
    void redo() override { editor_.Show(after_); }

  private:
    TDiagramEditor& editor_;
    TDocument before_;
    TDocument after_;
};

TDiagramEditor::TDiagramEditor(TBinaryView& view, QObject* parent)
    : QObject(parent), binaryView_(&view) {
    undoStack_.setUndoLimit(UndoLimit);
}

TDiagramEditor::TDiagramEditor(TTernaryView& view, QObject* parent)
    : QObject(parent),
      ternaryView_(&view),
      document_(pdedit::TTernaryEditDocument{}),
      drewTPoints_(view.Dig().DrawTPoints()) {
    undoStack_.setUndoLimit(UndoLimit);
}

TDiagramEditor::~TDiagramEditor() {
    // The temperature points were shown for the edit.
    if (ternaryView_ != nullptr) {
        ternaryView_->Dig().SetDrawTPoints(drewTPoints_);
    }
}

void TDiagramEditor::Start(const pddata::TBinaryDiagram& records, const QString& path,
                           const QString& pictureFolder) {
    Begin(pdedit::FromRecords(records), records.Background, path, pictureFolder);
}

void TDiagramEditor::Start(const pddata::TTernaryDiagram& records, const QString& path,
                           const QString& pictureFolder) {
    Begin(pdedit::FromRecords(records), records.Background, path, pictureFolder);
}

void TDiagramEditor::Begin(TDocument document,
                           const std::optional<pddata::TBackgroundRecord>& background,
                           const QString& path, const QString& pictureFolder) {
    undoStack_.clear();
    pictures_.clear();
    path_ = path;
    QString status;
    if (background && !background->Picture.empty()) {
        const QString name = Text(background->Picture);
        const QDir folder(pictureFolder.isEmpty() ? QFileInfo(path).absolutePath() : pictureFolder);
        QImageReader reader(folder.filePath(name));
        const QImage picture = reader.read();
        if (picture.isNull()) {
            status = tr("Подложка %1 не прочитана: %2").arg(name, reader.errorString());
        } else {
            pictures_[name] = picture;
        }
    }
    Show(document);
    undoStack_.setClean();
    SetStatus(status);
}

void TDiagramEditor::MarkModified() {
    undoStack_.resetClean();
}

const pdedit::TEditDocument& TDiagramEditor::Document() const {
    return std::get<pdedit::TEditDocument>(document_);
}

const pdedit::TTernaryEditDocument& TDiagramEditor::TernaryDocument() const {
    return std::get<pdedit::TTernaryEditDocument>(document_);
}

const std::vector<pdedit::TPolyline>& TDiagramEditor::Lines() const {
    return std::visit(
        [](const auto& document) -> const auto& { return document.Lines; }, document_);
}

const std::optional<pddata::TBackgroundRecord>& TDiagramEditor::Background() const {
    return std::visit(
        [](const auto& document) -> const auto& { return document.Diagram.Background; }, document_);
}

pddata::TDiagramFile TDiagramEditor::Records() const {
    return std::visit(
        [](const auto& document) { return pddata::TDiagramFile(ToRecords(document)); }, document_);
}

bool TDiagramEditor::Edit(const QString& text,
                          const std::function<void(pdedit::TEditDocument&)>& change) {
    return EditDocument(text, change);
}

bool TDiagramEditor::Edit(const QString& text,
                          const std::function<void(pdedit::TTernaryEditDocument&)>& change) {
    return EditDocument(text, change);
}

bool TDiagramEditor::EditBackground(
    const QString& text,
    const std::function<void(std::optional<pddata::TBackgroundRecord>&)>& change) {
    return EditAny(text, [&change](auto& document) { change(document.Diagram.Background); });
}

template <class TEdited>
bool TDiagramEditor::EditDocument(const QString& text,
                                  const std::function<void(TEdited&)>& change) {
    const auto* edited = std::get_if<TEdited>(&document_);
    if (edited == nullptr) {
        return false;
    }
    TEdited after = *edited;
    bool settingsChanged = false;
    try {
        change(after);
        // The edits of boundaries keep the records sound; any other change is held to the
        // reader's rules here, so that whatever the editor shows can be saved and read back.
        settingsChanged = !SameSettings(after.Diagram, edited->Diagram);
        if (settingsChanged) {
            pddata::Validate(pdedit::ToRecords(after));
        }
    } catch (const pdedit::EEdit& refusal) {
        SetStatus(Text(refusal.what()));
        return false;
    } catch (const pddata::EDataFile& refusal) {
        SetStatus(Text(refusal.what()));
        return false;
    }
    // The exact comparison, for what the fields above do not tell apart.
    if (!settingsChanged && after.Lines == edited->Lines && pdedit::SameDocument(after, *edited)) {
        return false;
    }
    // The stack owns its commands.
    undoStack_.push(
        std::make_unique<TStep>(*this, text, document_, TDocument(std::move(after))).release());
    return true;
}

QImage TDiagramEditor::Picture() const {
    const auto& background = Background();
    if (!background || background->Picture.empty()) {
        return {};
    }
    const auto found = pictures_.find(Text(background->Picture));
    return found == pictures_.end() ? QImage() : found->second;
}

bool TDiagramEditor::SetPicture(const QImage& picture, const QString& name) {
    if (picture.isNull() || name.isEmpty()) {
        return false;
    }
    // Another picture under the same name gets a name of its own, so that undo shows the old one.
    QString unique = name;
    for (int n = 2;; ++n) {
        const auto found = pictures_.find(unique);
        if (found == pictures_.end() || found->second == picture) {
            break;
        }
        const QFileInfo info(name);
        unique = QStringLiteral("%1-%2").arg(info.completeBaseName()).arg(n);
        if (!info.suffix().isEmpty()) {
            unique += QLatin1Char('.') + info.suffix();
        }
    }
    pictures_[unique] = picture;
    const std::string stored = unique.toStdString();
    return EditBackground(tr("Подложка"), [&stored](auto& background) {
        if (!background) {
            background.emplace();
        }
        background->Picture = stored;
    });
}

const pdedit::TRegionMap& TDiagramEditor::Regions() const {
    if (!regions_) {
        regions_.emplace(Document());
    }
    return *regions_;
}

const pdedit::TTernaryRegionMap& TDiagramEditor::TernaryRegions() const {
    if (!ternaryRegions_) {
        ternaryRegions_.emplace(TernaryDocument());
    }
    return *ternaryRegions_;
}

const std::vector<pdedit::TFinding>& TDiagramEditor::Findings() const {
    if (!findings_) {
        findings_ = Ternary() ? pdedit::CheckTernary(pdedit::ToRecords(TernaryDocument()))
                              : pdedit::CheckBinary(pdedit::ToRecords(Document()));
    }
    return *findings_;
}

bool TDiagramEditor::Save(const QString& path) {
    pddata::TDiagramFile records = Records();
    const QImage picture = Picture();
    const QFileInfo file(path);
    const QString pictureName = file.completeBaseName() + QStringLiteral(".background.png");
    if (!picture.isNull()) {
        std::visit([&pictureName](auto& r) { r.Background->Picture = pictureName.toStdString(); },
                   records);
    }
    QString failure;
    try {
        const std::string text = pddata::FormatDiagram(records, path.toStdString());
        // Both files go through a temporary that replaces the old one only when complete, so a
        // failure leaves whatever was there.
        if (!picture.isNull()) {
            QSaveFile pictureFile(file.dir().filePath(pictureName));
            if (!pictureFile.open(QIODevice::WriteOnly) || !picture.save(&pictureFile, "PNG") ||
                !pictureFile.commit()) {
                failure = tr("Подложка %1 не записана: %2")
                              .arg(pictureFile.fileName(), pictureFile.errorString());
            }
        }
        if (failure.isEmpty()) {
            QSaveFile diagramFile(path);
            if (!diagramFile.open(QIODevice::WriteOnly) ||
                diagramFile.write(text.data(), static_cast<qint64>(text.size())) !=
                    static_cast<qint64>(text.size()) ||
                !diagramFile.commit()) {
                failure = tr("Файл %1 не записан: %2").arg(path, diagramFile.errorString());
            }
        }
    } catch (const pddata::EDataFile& refusal) {
        failure = Text(refusal.what());
    }
    if (!failure.isEmpty()) {
        QMessageBox::warning(&ViewWidget(), tr("Сохранение диаграммы"), failure);
        return false;
    }
    path_ = path;
    undoStack_.setClean();
    return true;
}

QWidget& TDiagramEditor::ViewWidget() const {
    if (ternaryView_ != nullptr) {
        return *ternaryView_;
    }
    return *binaryView_;
}

void TDiagramEditor::Show(const TDocument& document) {
    document_ = document;
    ShowInControl();
    Recalibrate();
    regions_.reset();
    ternaryRegions_.reset();
    findings_.reset();
    emit Changed();
}

// The control refuses new records while zoomed in, and a change of boundaries changes what its
// zoom sampled along the window's edges. So the records go into the full view, and the same
// window is zoomed into again (the full view is painted for that). Limits changed so that the
// window no longer fits leave the full view. A window at a composition limit that is no whole ten
// was held there from whole tens, and is asked for as those.
void TDiagramEditor::ShowInControl() {
    if (ternaryView_ != nullptr) {
        ShowInTernaryControl();
        return;
    }
    pd2c::TPD2cDig& dig = binaryView_->Dig();
    std::optional<pd2c::TZoomRange> window;
    if (dig.Zoomed()) {
        window = pd2c::TZoomRange{.C = {std::floor(dig.LowCLimit() / 10) * 10,
                                        std::min(std::ceil(dig.HighCLimit() / 10) * 10, 100.0)},
                                  .T = {dig.LowTLimit(), dig.HighTLimit()}};
    }
    binaryView_->Load(pdedit::ToRecords(Document()));
    if (window) {
        dig.ZoomTo(*window);
    }
}

// As for binary diagrams, through the full view and back into the same window. Every load
// gives up the control's isotherm computation for the records it had; the next paint starts the
// one of the new records, which its view drives, so a run of edits leaves one computation going.
void TDiagramEditor::ShowInTernaryControl() {
    pd3c::TPD3cDig& dig = ternaryView_->Dig();
    std::optional<pd3c::TZoomCorners> window;
    if (dig.Zoom()) {
        window = pd3c::TZoomCorners{dig.ZoomCornerA(), dig.ZoomCornerB(), dig.ZoomCornerC()};
        dig.ZoomOut();
    }
    ternaryView_->Load(pdedit::ToRecords(TernaryDocument()));
    // The points the fields' temperatures come from are what the editor places.
    dig.SetDrawTPoints(true);
    if (window) {
        dig.ZoomTo(*window);
    }
}

void TDiagramEditor::Recalibrate() {
    calibration_.reset();
    calibrationProblem_.clear();
    const auto& background = Background();
    if (!background) {
        return;
    }
    try {
        calibration_ = pdedit::FitCalibration(pdedit::CalibrationPoints(*background));
    } catch (const pdedit::ECalibration& problem) {
        calibrationProblem_ = Text(problem.what());
    }
}

void TDiagramEditor::SetStatus(const QString& message) {
    status_ = message;
    emit StatusChanged(message);
}

}  // namespace app

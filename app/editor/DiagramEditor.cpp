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
#include <utility>

#include "app/BinaryView.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"

namespace app {

namespace {

// Steps beyond this are forgotten, oldest first: every step keeps a copy of the document, and a
// long session would otherwise hold thousands of them.
constexpr int UndoLimit = 1000;

using TSharedDocument = std::shared_ptr<const pdedit::TEditDocument>;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// One change: the documents before and after it. A step's "before" is the same object as the
// previous step's "after", so a stack of steps holds each document once.
class TDiagramEditor::TStep : public QUndoCommand {
  public:
    TStep(TDiagramEditor& editor, const QString& text, TSharedDocument before,
          TSharedDocument after)
        : QUndoCommand(text),
          editor_(editor),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { editor_.Show(*before_); }
    void redo() override { editor_.Show(*after_); }

  private:
    TDiagramEditor& editor_;
    TSharedDocument before_;
    TSharedDocument after_;
};

TDiagramEditor::TDiagramEditor(TBinaryView& view, QObject* parent) : QObject(parent), view_(view) {
    undoStack_.setUndoLimit(UndoLimit);
}

TDiagramEditor::~TDiagramEditor() = default;

void TDiagramEditor::Start(const pddata::TBinaryDiagram& records, const QString& path,
                           const QString& pictureFolder) {
    undoStack_.clear();
    pictures_.clear();
    path_ = path;
    QString status;
    if (records.Background && !records.Background->Picture.empty()) {
        const QString name = Text(records.Background->Picture);
        const QDir folder(pictureFolder.isEmpty() ? QFileInfo(path).absolutePath() : pictureFolder);
        QImageReader reader(folder.filePath(name));
        const QImage picture = reader.read();
        if (picture.isNull()) {
            status = tr("Подложка %1 не прочитана: %2").arg(name, reader.errorString());
        } else {
            pictures_[name] = picture;
        }
    }
    Show(pdedit::FromRecords(records));
    undoStack_.setClean();
    SetStatus(status);
}

void TDiagramEditor::MarkModified() {
    undoStack_.resetClean();
}

bool TDiagramEditor::Edit(const QString& text,
                          const std::function<void(pdedit::TEditDocument&)>& change) {
    auto after = std::make_shared<pdedit::TEditDocument>(document_);
    try {
        change(*after);
        // The edits keep the records sound; a change of properties is held to the reader's rules
        // here, so that whatever the editor shows can be saved and read back.
        pddata::Validate(pdedit::ToRecords(*after));
    } catch (const pdedit::EEdit& refusal) {
        SetStatus(Text(refusal.what()));
        return false;
    } catch (const pddata::EDataFile& refusal) {
        SetStatus(Text(refusal.what()));
        return false;
    }
    // Comparing the lines first spares the full comparison for the common edits of boundaries.
    if (after->Lines == document_.Lines && pdedit::SameDocument(*after, document_)) {
        return false;
    }
    auto before = std::make_shared<const pdedit::TEditDocument>(document_);
    // The stack owns its commands.
    undoStack_.push(
        std::make_unique<TStep>(*this, text, std::move(before), std::move(after)).release());
    return true;
}

QImage TDiagramEditor::Picture() const {
    const auto& background = document_.Diagram.Background;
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
        unique = QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    }
    pictures_[unique] = picture;
    const std::string stored = unique.toStdString();
    return Edit(tr("Подложка"), [&stored](pdedit::TEditDocument& document) {
        auto& background = document.Diagram.Background;
        if (!background) {
            background.emplace();
        }
        background->Picture = stored;
    });
}

const pdedit::TRegionMap& TDiagramEditor::Regions() const {
    if (!regions_) {
        regions_.emplace(document_);
    }
    return *regions_;
}

const std::vector<pdedit::TFinding>& TDiagramEditor::Findings() const {
    if (!findings_) {
        findings_ = pdedit::CheckBinary(pdedit::ToRecords(document_));
    }
    return *findings_;
}

bool TDiagramEditor::Save(const QString& path) {
    pddata::TBinaryDiagram records = pdedit::ToRecords(document_);
    const QImage picture = Picture();
    const QFileInfo file(path);
    const QString pictureName = file.completeBaseName() + QStringLiteral(".background.png");
    if (!picture.isNull()) {
        records.Background->Picture = pictureName.toStdString();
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
        QMessageBox::warning(&view_, tr("Сохранение диаграммы"), failure);
        return false;
    }
    path_ = path;
    undoStack_.setClean();
    return true;
}

void TDiagramEditor::Show(const pdedit::TEditDocument& document) {
    document_ = document;
    ShowInControl();
    Recalibrate();
    regions_.reset();
    findings_.reset();
    emit Changed();
}

// The control refuses new records while zoomed in, and a change of boundaries changes what its
// zoom sampled along the window's edges. So the records go into the full view, and the same
// window is zoomed into again (the full view is painted for that). Limits changed so that the
// window no longer fits leave the full view. A window at a composition limit that is no whole ten
// was held there from whole tens, and is asked for as those.
void TDiagramEditor::ShowInControl() {
    pd2c::TPD2cDig& dig = view_.Dig();
    std::optional<pd2c::TZoomRange> window;
    if (dig.Zoomed()) {
        window = pd2c::TZoomRange{.C = {std::floor(dig.LowCLimit() / 10) * 10,
                                        std::min(std::ceil(dig.HighCLimit() / 10) * 10, 100.0)},
                                  .T = {dig.LowTLimit(), dig.HighTLimit()}};
    }
    view_.Load(pdedit::ToRecords(document_));
    if (window) {
        dig.ZoomTo(*window);
    }
}

void TDiagramEditor::Recalibrate() {
    calibration_.reset();
    calibrationProblem_.clear();
    const auto& background = document_.Diagram.Background;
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

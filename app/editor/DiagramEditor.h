#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "edit/Calibration.h"
#include "edit/DiagramFindings.h"
#include "edit/EditDocument.h"
#include "edit/Regions.h"

namespace app {

class TBinaryView;

// The edit of one binary diagram: its document, the undo stack every change goes through, the
// background picture, and what the document's boundaries and seeds make of it (regions,
// findings). The binary view's control shows the document as it changes, with its readouts.
//
// Every change is a copy of the document changed by a pdedit edit; the stack keeps the copies
// before and after, so undo restores the records exactly. The background picture's pixels are
// kept by name beside the document, so undoing a change of picture shows the old one again.
class TDiagramEditor : public QObject {
    Q_OBJECT

  public:
    explicit TDiagramEditor(TBinaryView& view, QObject* parent = nullptr);
    ~TDiagramEditor() override;

    // Starts editing `records`, read from `path` (empty for a new diagram): a clean undo stack.
    // The background picture the records name is read from beside `path` (from `pictureFolder`
    // when given); one that cannot be read is reported and left out, nothing else lost.
    void Start(const pddata::TBinaryDiagram& records, const QString& path,
               const QString& pictureFolder = {});
    // Marks the edit as changed since it was saved, with nothing to undo (a restored copy).
    void MarkModified();

    const pdedit::TEditDocument& Document() const { return document_; }
    // Applies `change` to a copy of the document and, when it throws no pdedit::EEdit and the
    // copy differs, pushes it as one undoable step named `text`. A refused change is reported in
    // the status line (StatusMessage) and changes nothing. Answers whether the document changed.
    bool Edit(const QString& text, const std::function<void(pdedit::TEditDocument&)>& change);
    QUndoStack& UndoStack() { return undoStack_; }
    // Changed since it was opened or last saved.
    bool Modified() const { return !undoStack_.isClean(); }
    const QString& Path() const { return path_; }

    // The background picture, null when the document names none.
    QImage Picture() const;
    // The map fitted to the document's calibration points; nullopt while they fix none, and
    // CalibrationProblem then says why.
    const std::optional<pdedit::TCalibration>& Calibration() const { return calibration_; }
    const QString& CalibrationProblem() const { return calibrationProblem_; }
    // Takes a picture as the background (opened, pasted or dropped), named `name` (its file name,
    // or a made-up one for a pasted picture); one undoable step that keeps the calibration.
    bool SetPicture(const QImage& picture, const QString& name);

    // Worked out on first use after a change, so that a run of edits pays for them once.
    const pdedit::TRegionMap& Regions() const;
    const std::vector<pdedit::TFinding>& Findings() const;

    // Writes the records to `path` and the background picture beside it (PNG, named after the
    // diagram) so that the edit can be continued; marks the stack clean. A failure is shown in a
    // message box and leaves whatever was at `path`.
    bool Save(const QString& path);

    // The last refusal or note for the status bar.
    const QString& StatusMessage() const { return status_; }

  signals:
    // The document changed (an edit, undo or redo); the control shows it already.
    void Changed();
    void StatusChanged(const QString& message);

  private:
    class TStep;

    void Show(const pdedit::TEditDocument& document);
    void ShowInControl();
    void Recalibrate();
    void SetStatus(const QString& message);

    TBinaryView& view_;
    QUndoStack undoStack_;
    pdedit::TEditDocument document_;
    QString path_;
    std::map<QString, QImage> pictures_;
    std::optional<pdedit::TCalibration> calibration_;
    QString calibrationProblem_;
    mutable std::optional<pdedit::TRegionMap> regions_;
    mutable std::optional<std::vector<pdedit::TFinding>> findings_;
    QString status_;
};

}  // namespace app

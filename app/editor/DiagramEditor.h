#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "edit/Calibration.h"
#include "edit/DiagramFindings.h"
#include "edit/EditDocument.h"
#include "edit/Regions.h"
#include "edit/TernaryEditDocument.h"
#include "edit/TernaryRegions.h"

namespace app {

class TBinaryView;
class TTernaryView;

// The edit of one diagram, binary or ternary: its document, the undo stack every change goes
// through, the background picture, and what the document's boundaries and seeds make of it
// (regions, findings). The view's control shows the document as it changes, with its readouts;
// a ternary one shows the temperature points and computes the isotherms of every change.
//
// The pdedit edits have the same overloads for both kinds of document, so the layer over the
// control makes most changes through EditAny with a generic lambda, whatever it edits.
//
// Every change is a copy of the document changed by a pdedit edit; the stack keeps the copies
// before and after, so undo restores the records exactly. The background picture's pixels are
// kept by name beside the document, so undoing a change of picture shows the old one again.
class TDiagramEditor : public QObject {
    Q_OBJECT

  public:
    explicit TDiagramEditor(TBinaryView& view, QObject* parent = nullptr);
    explicit TDiagramEditor(TTernaryView& view, QObject* parent = nullptr);
    ~TDiagramEditor() override;

    // Starts editing `records`, read from `path` (empty for a new diagram): a clean undo stack.
    // The background picture the records name is read from beside `path` (from `pictureFolder`
    // when given); one that cannot be read is reported and left out, nothing else lost.
    void Start(const pddata::TBinaryDiagram& records, const QString& path,
               const QString& pictureFolder = {});
    // The same for a ternary editor (constructed on the ternary view).
    void Start(const pddata::TTernaryDiagram& records, const QString& path,
               const QString& pictureFolder = {});
    // Marks the edit as changed since it was saved, with nothing to undo (a restored copy).
    void MarkModified();

    bool Ternary() const { return ternaryView_ != nullptr; }
    // The document of a binary editor, or of a ternary one.
    const pdedit::TEditDocument& Document() const;
    const pdedit::TTernaryEditDocument& TernaryDocument() const;
    // What both kinds hold alike.
    const std::vector<pdedit::TPolyline>& Lines() const;
    const std::optional<pddata::TBackgroundRecord>& Background() const;
    // The records as they would be saved.
    pddata::TDiagramFile Records() const;
    // Applies `change` to a copy of the document and, when it throws no pdedit::EEdit and the
    // copy differs, pushes it as one undoable step named `text`. A refused change is reported in
    // the status line (StatusMessage) and changes nothing. Answers whether the document changed.
    // A change of the other kind of document than the one edited changes nothing.
    bool Edit(const QString& text, const std::function<void(pdedit::TEditDocument&)>& change);
    bool Edit(const QString& text,
              const std::function<void(pdedit::TTernaryEditDocument&)>& change);
    // `change` callable with either document (a generic lambda), applied to the edited one.
    template <class TChange>
    bool EditAny(const QString& text, const TChange& change) {
        if (Ternary()) {
            return Edit(text, std::function<void(pdedit::TTernaryEditDocument&)>(change));
        }
        return Edit(text, std::function<void(pdedit::TEditDocument&)>(change));
    }
    // Calls `visit` with the edited document, whichever kind it is.
    template <class TVisit>
    decltype(auto) VisitDocument(const TVisit& visit) const {
        return std::visit(visit, document_);
    }
    bool EditBackground(
        const QString& text,
        const std::function<void(std::optional<pddata::TBackgroundRecord>&)>& change);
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
    const pdedit::TTernaryRegionMap& TernaryRegions() const;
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
    using TDocument = std::variant<pdedit::TEditDocument, pdedit::TTernaryEditDocument>;

    template <class TEdited>
    bool EditDocument(const QString& text, const std::function<void(TEdited&)>& change);
    void Begin(TDocument document, const std::optional<pddata::TBackgroundRecord>& background,
               const QString& path, const QString& pictureFolder);
    QWidget& ViewWidget() const;
    void Show(const TDocument& document);
    void ShowInControl();
    void ShowInTernaryControl();
    void Recalibrate();
    void SetStatus(const QString& message);

    // The view the document shows in: one of the two.
    TBinaryView* binaryView_ = nullptr;
    TTernaryView* ternaryView_ = nullptr;
    QUndoStack undoStack_;
    TDocument document_;
    QString path_;
    std::map<QString, QImage> pictures_;
    std::optional<pdedit::TCalibration> calibration_;
    QString calibrationProblem_;
    mutable std::optional<pdedit::TRegionMap> regions_;
    mutable std::optional<pdedit::TTernaryRegionMap> ternaryRegions_;
    mutable std::optional<std::vector<pdedit::TFinding>> findings_;
    QString status_;
    // Whether the ternary control showed its temperature points before the edit.
    bool drewTPoints_ = false;
};

}  // namespace app

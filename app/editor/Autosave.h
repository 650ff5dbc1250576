#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "data/DiagramFile.h"

namespace app {

class TDiagramEditor;

// Keeps a copy of the edit in progress in the user's data folder (QStandardPaths), written a
// moment after each change, so that a crash loses at most that moment. The folder is locked
// (QLockFile) while this process edits; a lock whose process has died is stale, and its copy is
// what a later start offers to restore. A save or a clean end of editing removes the copy.
class TAutosave : public QObject {
    Q_OBJECT

  public:
    explicit TAutosave(TDiagramEditor& editor, QObject* parent = nullptr);
    ~TAutosave() override;

    // Writes the copy now instead of a moment later.
    void WriteNow();
    // Removes the copy (the edit was saved or given up).
    void Discard();

    // What a crashed edit left: its records (background picture beside them, copied) and the
    // path of the file it was editing (empty for a new diagram). Nullopt when there is none or
    // when another running pdview still owns it.
    struct TLeftOver {
        pddata::TBinaryDiagram Records;
        QString Path;
        QString Folder;  // where the copy's picture lies
        // The records of a ternary edit (Records then stays empty).
        std::optional<pddata::TTernaryDiagram> TernaryRecords;

        // The records, of whichever kind.
        pddata::TDiagramFile Diagram() const;
    };
    static std::optional<TLeftOver> FindLeftOver();
    // Removes a left-over copy the user did not restore (the one FindLeftOver answers).
    static void DiscardLeftOver();
    static void DiscardLeftOver(const TLeftOver& leftOver);

    // This process's folder; empty when it could not be set up (nothing is kept then).
    QString Folder() const;

  private:
    TDiagramEditor& editor_;
    QTimer timer_;
    std::unique_ptr<QLockFile> lock_;
    qint64 pictureKey_ = 0;  // of the picture last written
};

}  // namespace app

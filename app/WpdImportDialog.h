#pragma once

#include <QDialog>
#include <optional>

#include "data/DiagramFile.h"
#include "data/WpdProject.h"
#include "edit/WpdImport.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace app {

class TWpdPreview;

// How a digitizer project becomes a diagram in the window: which of its sets of XY or ternary
// axes (asked only when there are several), for XY axes whether the composition is on y, for
// ternary axes which corner each of the project's three values is (ABC ... CBA), with a small
// picture of the diagram the choices give: its lines in the frame or the triangle, with the
// corners' names. Choices the import refuses show its message and cannot be taken.
class TWpdImportDialog : public QDialog {
    Q_OBJECT

  public:
    TWpdImportDialog(const pddata::TWpdProject& project, const QString& source,
                     QWidget* parent = nullptr);
    ~TWpdImportDialog() override;

    pdedit::TWpdImportOptions Options() const;
    // The diagram the choices give; nullopt while the import refuses them.
    const std::optional<pddata::TDiagramFile>& Diagram() const { return diagram_; }

  private:
    void Rebuild();

    pddata::TWpdProject project_;
    std::string source_;
    std::vector<std::size_t> usable_;  // the axes offered, indices into the project's
    QComboBox* axesBox_ = nullptr;
    QCheckBox* swapBox_ = nullptr;
    QComboBox* cornersBox_ = nullptr;
    QLabel* swapLabel_ = nullptr;
    QLabel* cornersLabel_ = nullptr;
    QLabel* message_ = nullptr;
    TWpdPreview* preview_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::optional<pddata::TDiagramFile> diagram_;
};

// The choices for `project` (read from `source`, named in messages); nullopt when the user
// cancels. A project with one set of XY axes is asked about too, for the swap.
std::optional<pdedit::TWpdImportOptions> AskWpdImport(const pddata::TWpdProject& project,
                                                      const QString& source, QWidget* parent);

}  // namespace app

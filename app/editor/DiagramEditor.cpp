#include "app/editor/DiagramEditor.h"

#include "app/BinaryView.h"

namespace app {

TDiagramEditor::TDiagramEditor(TBinaryView& view, QObject* parent) : QObject(parent), view_(view) {}

TDiagramEditor::~TDiagramEditor() = default;

}  // namespace app

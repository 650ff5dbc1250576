#pragma once

#include <optional>

#include "data/DiagramFile.h"
#include "edit/Calibration.h"
#include "edit/Fields.h"

class QWidget;

// The editor's small modal dialogs. Each answers nullopt when cancelled. Their widgets carry
// object names ("CompositionEdit", "TemperatureEdit", "FieldNameEdit", "CornerCombo",
// "ContentAEdit", "ContentBEdit", "TPointTemperatureSpin", ...) for tests.
namespace app {

// The values of a calibration point clicked on the picture, `suggested` filled in.
std::optional<pdedit::TDataPoint> AskCalibrationValues(QWidget* parent,
                                                       pdedit::TDataPoint suggested);
// The contents of A and B (percent) of a calibration point clicked on a ternary diagram's picture:
// one of the triangle's corners, or any composition. The corner nearest to `suggested` is offered.
std::optional<pdedit::TDataPoint> AskTernaryCalibrationValues(QWidget* parent,
                                                              pdedit::TDataPoint suggested);
// The temperature of a ternary diagram's temperature point, whole degrees Celsius within what a
// data file takes.
std::optional<int> AskTemperature(QWidget* parent, int current);
// The name of a field and whether it holds two phases (with their optional names).
std::optional<pdedit::TFieldName> AskFieldName(QWidget* parent, const pdedit::TFieldName& current);
// A new binary diagram: components' names and molar masses, composition basis, temperature unit,
// limits and axis steps, validated as the reader validates; no areas, no boundaries.
std::optional<pddata::TBinaryDiagram> AskNewDiagram(QWidget* parent);
// A new ternary diagram: a title, the three components (name, characteristic element, molar
// mass) and the composition basis, validated as the reader validates; no areas, no boundaries.
std::optional<pddata::TTernaryDiagram> AskNewTernaryDiagram(QWidget* parent);

}  // namespace app

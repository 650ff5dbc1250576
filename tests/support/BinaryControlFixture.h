#pragma once

// Shared by the tests of the binary control: a fixture that records the messages the control
// shows, the built-in SiO2-Al2O3 diagram as the main window sets it up, and the gestures that
// zoom in and out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "support/RecordedMessages.h"

namespace pd2c_test {

using RecordedMessages = pd_test::RecordedMessages;

inline constexpr float MolMassSiO2 = 60.0843f;
inline constexpr float MolMassAl2O3 = 101.9613f;

inline pd2c::TSplinesData BuiltinSplines() {
    return app::BuiltinSplinesData();
}

// The diagram exactly as the main window shows it.
inline void LoadBuiltinDiagram(pd2c::TPD2cDig& dig) {
    app::SetUpBuiltinDiagram(dig);
}

// Paints the control now and answers the mapping of that paint.
inline const pd2c::TPlotMapping& PaintedMapping(pd2c::TPD2cDig& dig) {
    dig.Repaint();
    return dig.Mapping();
}

// A left-button drag over the plot from (c1, t1) to (c2, t2) in the current view, as a user
// zooms in; the control is painted first, as it is on a screen.
inline void DragZoom(pd2c::TPD2cDig& dig, double c1, double t1, double c2, double t2) {
    const pd2c::TPlotMapping& m = PaintedMapping(dig);
    const int x1 = m.X(c1);
    const int y1 = m.Y(t1);
    const int x2 = m.X(c2);
    const int y2 = m.Y(t2);
    dig.MouseDown(platform::mbLeft, platform::ssLeft, x1, y1);
    dig.MouseMove(platform::ssLeft, x2, y2);
    dig.MouseUp(platform::mbLeft, {}, x2, y2);
}

// Zooms into lowC..highC x lowT..highT, whole tens of percent and hundreds of degrees inside
// the current view, as a drag there does; the control is painted first, as it is on a screen.
inline void ZoomInTo(pd2c::TPD2cDig& dig, double lowC, double highC, double lowT, double highT) {
    dig.Repaint();
    EXPECT_TRUE(dig.ZoomTo({{lowC, highC}, {lowT, highT}}));
}

// A left click on the control's corner, which zooms out (and removes a mark).
inline void ClickToZoomOut(pd2c::TPD2cDig& dig) {
    dig.Update();
    dig.MouseDown(platform::mbLeft, platform::ssLeft, 0, 0);
    dig.MouseUp(platform::mbLeft, {}, 0, 0);
}

}  // namespace pd2c_test

#pragma once

// Shared by the model, units, layout and paint tests of the binary control: a fixture that
// records the messages the control shows, a control that exposes the zoom seams, and the
// built-in SiO2-Al2O3 data set loaded as the main window loads it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "platform/Format.h"
#include "platform/Messages.h"

namespace pd2c_test {

// Records every ShowMessage text; the number format uses '.' as the decimal separator.
class RecordedMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSettings_ = platform::FormatSettings();
        platform::FormatSettings().DecimalSeparator = '.';
        platform::SetShowMessageHandler(
            [this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override {
        platform::SetShowMessageHandler({});
        platform::FormatSettings() = savedSettings_;
    }

    std::vector<std::string> messages;

  private:
    platform::TFormatSettings savedSettings_;
};

// The control with the seams a zoom uses, so tests can put it into the zoomed state the way
// zooming in does: Zoomed first, then the limits through their setters, then the window.
class ZoomableDig : public pd2c::TPD2cDig {
  public:
    using TPD2c::SetZoomed;
    using TPD2cDig::DoMarkPoint;
    using TPD2cDig::DoZoomIn;
    using TPD2cDig::DoZoomOut;
    using TPD2cDig::SetZoomWindow;

    void ZoomInTo(double lowC, double highC, double lowT, double highT) {
        SetZoomed(true);
        if (lowT > LowTLimit()) {
            SetLowTLimit(lowT);
        }
        if (highT < HighTLimit()) {
            SetHighTLimit(highT);
        }
        SetLowCLimit(lowC);
        SetHighCLimit(highC);
        SetZoomWindow(LowCLimit(), HighCLimit(), LowTLimit(), HighTLimit());
    }

    void ZoomOut() {
        SetZoomed(false);
        SetLowTLimit(FullLowT());
        SetHighTLimit(FullHighT());
        SetLowCLimit(FullLowC());
        SetHighCLimit(FullHighC());
    }
};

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

}  // namespace pd2c_test

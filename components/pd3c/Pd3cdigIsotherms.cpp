// The ternary control's temperatures and isotherms: the temperature inside an area, the area
// under a pixel, and the isotherm computation that a paint runs when its cached chains are
// stale, row by row, with the host's messages processed between rows.

#include <algorithm>

#include "pd3c/Pd3cIsothermScan.h"
#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Messages.h"
#include "platform/Screen.h"

namespace pd3c {

namespace {

bool ValidArea(int k) {
    return k >= 0 && static_cast<std::size_t>(k) < pd::MaxAreas;
}

// The application shows the hourglass while a computation runs, and its own cursors again
// however the computation ends; the progress reads 0 of 0 again then too.
class TBusyComputing {
  public:
    TBusyComputing(bool& computing, int& row, int& rows)
        : computing_(computing), row_(row), rows_(rows) {
        computing_ = true;
        platform::SetScreenCursor(platform::crHourGlass);
    }
    ~TBusyComputing() {
        platform::SetScreenCursor(platform::crDefault);
        row_ = 0;
        rows_ = 0;
        computing_ = false;
    }
    TBusyComputing(const TBusyComputing&) = delete;
    TBusyComputing& operator=(const TBusyComputing&) = delete;

  private:
    bool& computing_;
    int& row_;
    int& rows_;
};

}  // namespace

double TPD3cDig::AltitudeTemperature(int k, double a, double b) {
    if (!ValidArea(k)) {
        return 0;
    }
    temperatures_.Update(k, AreaList()[static_cast<std::size_t>(k)]);
    return temperatures_.Altitude(k, a, b);
}

std::optional<double> TPD3cDig::PolynomialTemperature(int k, double a, double b) {
    if (!ValidArea(k)) {
        return std::nullopt;
    }
    temperatures_.Update(k, AreaList()[static_cast<std::size_t>(k)]);
    return temperatures_.Polynomial(k, a, b);
}

int TPD3cDig::AreaAtPixel(int x, int y, platform::TColor c) {
    const pd::TAreaRecognition recognition = pd::RecognizeArea(
        Screen(), x, y, c, pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_));
    divisionPoint_ = recognition.Division;
    divisionText_ = recognition.Division ? pd::DivisionPointText : "";
    return recognition.Area;
}

void TPD3cDig::PaintIsotherms(platform::TBitmap& drawing, const TTriangleMapping& mapping) {
    // The isotherms belong to the full view; the cache outlives a zoom and shows again after it.
    if (Areas() == 0 || zoom_) {
        return;
    }
    if (!isotherms_.Calculated() && !computingIsotherms_) {
        ComputeIsotherms(drawing, mapping);
    }
    const TIsothermLevels levels{isotherms_.LowLevel(), isotherms_.HighLevel(),
                                 isotherms_.LevelCount()};
    const TIsothermStyle style{isotherms_.Color(),     hotIsothermColor_,   isotherms_.Width(),
                               isotherms_.GraphType(), isotherms_.Signed(), isotherms_.SignStep(),
                               isotherms_.Step()};
    pd3c::DrawIsotherms(drawing.Canvas(), mapping, isothermChains_, levels, hotIsotherm_, style);
}

void TPD3cDig::ComputeIsotherms(const platform::TBitmap& drawing, const TTriangleMapping& mapping) {
    const TBusyComputing busy(computingIsotherms_, isothermCalcRow_, isothermCalcRows_);
    const TIsothermLevels levels = IsothermLevels(AreaList(), tUnits_);
    isotherms_.SetLevels(levels.Low, levels.High, levels.Count);
    // Set before the scan: a paint in the middle of it draws the chains as far as they have
    // grown instead of starting over.
    isotherms_.SetCalculated(true);
    isothermChains_.assign(static_cast<std::size_t>(levels.Count) + 1, TIsothermChain{});

    TIsothermScan scan(drawing, Screen(), mapping, isotherms_.MethodStep());
    isothermCalcRows_ = scan.Rows();
    for (int row = 1; row <= scan.Rows(); ++row) {
        isothermCalcRow_ = row;
        DoIsothermCalcStep();
        platform::ProcessMessages();
        // A setting changed in the meantime asks for a new computation; this one is moot.
        if (!isotherms_.Calculated()) {
            return;
        }
        // The settings are read afresh for every row, as the events in between may change them.
        const TRowSettings settings{
            pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_), tCalcMethod_,
            tUnits_};
        temperatures_.Update(std::span<const TTernaryArea>(AreaList()));
        const std::span<const TGridSample> samples = scan.EvaluateRow(row, settings, temperatures_);
        const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                       [](const TGridSample& s) { return s.Recognised; });
        if (last != samples.rend()) {
            divisionPoint_ = last->Division;
            divisionText_ = last->Division ? pd::DivisionPointText : "";
        }
        AddRowToChains(scan, row, samples, levels, hotIsotherm_, isotherms_.Error(),
                       isothermChains_);
    }

    const TChainCleaning cleaning{isotherms_.Smoothed() ? isotherms_.SmoothedTimes() : 0,
                                  isotherms_.Simplified() ? isotherms_.SimplifiedTimes() : 0};
    for (TIsothermChain& chain : isothermChains_) {
        CleanChain(chain, cleaning);
    }
}

}  // namespace pd3c

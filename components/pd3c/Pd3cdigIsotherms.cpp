// The ternary control's temperatures and isotherms: the temperature inside an area, the area
// under a pixel, and the isotherms: made again from the kept grid temperatures when only how
// they are made changed, or computed by a job that a paint starts when the grid is stale and the
// host advances row by row (Pd3cIsothermJob).

#include <algorithm>

#include "pd3c/Pd3cIsothermJob.h"
#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Screen.h"

namespace pd3c {

namespace {

bool ValidArea(int k) {
    return k >= 0 && static_cast<std::size_t>(k) < pd::MaxAreas;
}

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

std::optional<double> TPD3cDig::TriangulatedTemperature(int k, double a, double b) {
    if (!ValidArea(k)) {
        return std::nullopt;
    }
    temperatures_.Update(k, AreaList()[static_cast<std::size_t>(k)]);
    return temperatures_.Triangulated(k, a, b);
}

int TPD3cDig::AreaAtPixel(int x, int y, platform::TColor c) {
    return AreaOn(Screen(), x, y, c);
}

int TPD3cDig::AreaOn(const platform::TBitmap& picture, int x, int y, platform::TColor c) {
    const pd::TAreaRecognition recognition = pd::RecognizeArea(
        picture, x, y, c, pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_));
    divisionPoint_ = recognition.Division;
    divisionText_ = recognition.Division ? pd::DivisionPointText : "";
    return recognition.Area;
}

void TPD3cDig::DrawIsothermChains(platform::TCanvas& canvas,
                                  const TTriangleMapping& mapping) const {
    // Computed in full-view compositions, they are drawn in the zoomed view too.
    if (Areas() == 0) {
        return;
    }
    const TIsothermLevels levels{isotherms_.LowLevel(), isotherms_.HighLevel(),
                                 isotherms_.LevelCount()};
    const TIsothermStyle style{
        isotherms_.Color(),  hotIsothermColor_,     isotherms_.Width(), isotherms_.GraphType(),
        isotherms_.Signed(), isotherms_.SignStep(), isotherms_.Step(),  isotherms_.MethodStep()};
    const std::span<const TTernaryArea> tpointAreas =
        DrawTPoints() ? std::span<const TTernaryArea>(AreaList().data(), Areas())
                      : std::span<const TTernaryArea>();
    isothermPicture_->Draw(canvas, mapping, IsothermPoints(), levels, hotIsotherm_, style,
                           tpointAreas);
}

void TPD3cDig::RefreshIsotherms(const platform::TBitmap& drawing, const TTriangleMapping& mapping) {
    if (LiveIsothermJob() != nullptr) {
        // Its end makes the chains with the settings as they stand then.
        isotherms_.SetCalculated(true);
        return;
    }
    if (IsothermGrid() != nullptr) {
        MakeIsothermChains();
        return;
    }
    if (!mapping.Window) {
        // The division probes read the screen as it stands before this paint reaches it.
        // At another scale than 1 the screen's pixels are not the drawing's: the drawing stands in.
        StartIsothermJob(drawing, DeviceScale() == 1.0 ? Screen() : drawing, mapping);
        return;
    }
    // The grid lies over the full view, which the zoomed picture does not show: the computation
    // scans a full-view picture of its own.
    TTriangleMapping full;
    full.Tri = mapping.Tri;
    platform::TBitmap picture(Width(), Height());
    TRenderScene scene;
    scene.Paper = PaperColor();
    scene.Border = Border();
    scene.OnFilled = [this](const platform::TBitmap& filled,
                            const TTriangleMapping& filledMapping) {
        StartIsothermJob(filled, filled, filledMapping);
    };
    Render(picture.Canvas(), full, scene);
}

void TPD3cDig::StartIsothermJob(const platform::TBitmap& drawing, const platform::TBitmap& screen,
                                const TTriangleMapping& mapping) {
    const TIsothermLevels levels = IsothermLevels(AreaList(), tUnits_);
    isotherms_.SetLevels(levels.Low, levels.High, levels.Count);
    isothermChains_.assign(static_cast<std::size_t>(levels.Count) + 1, TIsothermChain{});
    isothermGrid_.reset();
    temperatures_.Update(std::span<const TTernaryArea>(AreaList()));
    const TIsothermJobSettings settings{
        levels,
        hotIsotherm_,
        isotherms_.Error(),
        isotherms_.MethodStep(),
        isotherms_.GraphType() != itPoints,
        {pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_), tCalcMethod_,
         tUnits_}};
    isothermJob_ = std::make_unique<TIsothermJob>(drawing, screen, mapping, settings, temperatures_,
                                                  isothermGeneration_);
    isotherms_.SetCalculated(true);
    // The hourglass shows for as long as a computation exists, however it ends.
    platform::SetScreenCursor(platform::crHourGlass);
    if (!isothermJob_->Done()) {
        DoIsothermCalcStep();
    }
}

const TIsothermJob* TPD3cDig::LiveIsothermJob() const {
    if (isothermJob_ && isothermJob_->Generation() == isothermGeneration_) {
        return isothermJob_.get();
    }
    return nullptr;
}

void TPD3cDig::DropIsothermJob() {
    if (isothermJob_) {
        isothermJob_.reset();
        platform::SetScreenCursor(platform::crDefault);
    }
}

int TPD3cDig::IsothermCalcRow() const {
    const TIsothermJob* job = LiveIsothermJob();
    return job != nullptr ? job->NextRow() : 0;
}

int TPD3cDig::IsothermCalcRows() const {
    const TIsothermJob* job = LiveIsothermJob();
    return job != nullptr ? job->Rows() : 0;
}

const TIsothermGrid* TPD3cDig::IsothermGrid() const {
    if (isothermGrid_ && gridGeneration_ == isothermGeneration_) {
        return isothermGrid_.get();
    }
    return nullptr;
}

void TPD3cDig::MakeIsothermChains() {
    const TIsothermLevels levels{isotherms_.LowLevel(), isotherms_.HighLevel(),
                                 isotherms_.LevelCount()};
    const TChainMaking making{isotherms_.GraphType() != itPoints,
                              isotherms_.Error(),
                              {isotherms_.Smoothed() ? isotherms_.SmoothedTimes() : 0,
                               isotherms_.Simplified() ? isotherms_.SimplifiedTimes() : 0}};
    isothermChains_ = MakeChains(*isothermGrid_, levels, hotIsotherm_, making);
    isotherms_.SetCalculated(true);
}

std::span<const TIsothermChain> TPD3cDig::IsothermPoints() const {
    if (const TIsothermJob* job = LiveIsothermJob()) {
        return job->Chains();
    }
    return isothermChains_;
}

void TPD3cDig::AdvanceIsotherms() {
    if (!isothermJob_) {
        return;
    }
    if (LiveIsothermJob() == nullptr) {
        DropIsothermJob();
        return;
    }
    isothermJob_->Step();
    if (isothermJob_->LastRowRecognised()) {
        divisionPoint_ = isothermJob_->LastRowDivision();
        divisionText_ = divisionPoint_ ? pd::DivisionPointText : "";
    }
    if (!isothermJob_->Done()) {
        // Last: the handler may change a setting, which makes this computation stale.
        DoIsothermCalcStep();
        return;
    }
    isothermGrid_ = std::make_unique<TIsothermGrid>(isothermJob_->TakeGrid());
    gridGeneration_ = isothermJob_->Generation();
    DropIsothermJob();
    MakeIsothermChains();
    Invalidate();
}

void TPD3cDig::FinishIsotherms() {
    Update();
    while (isothermJob_) {
        AdvanceIsotherms();
    }
    Update();
}

}  // namespace pd3c

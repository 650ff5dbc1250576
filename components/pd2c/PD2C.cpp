#include "pd2c/PD2C.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "diagram/Units.h"
#include "pd2c/PD2cLimits.h"
#include "platform/Format.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

// The range a temperature limit may take in one unit, with the messages of its clamps.
struct TTemperatureRange {
    double Lowest;
    double Highest;
    const char* LowestMessage;
    const char* HighestMessage;
};

TTemperatureRange RangeOf(pd::TTUnits unit) {
    const TTemperatureLimitRange limits = TemperatureLimitRange(unit);
    switch (unit) {
        case pd::tuF:
            return {limits.Lowest, limits.Highest, "The lowest temperature limit is 32F degrees",
                    "The highest temperature limit is 5432F degrees"};
        case pd::tuK:
            return {limits.Lowest, limits.Highest,
                    "The lowest temperature limit is 273.15K degrees",
                    "The highest temperature limit is 3273.15K degrees"};
        case pd::tuC:
            break;
    }
    return {limits.Lowest, limits.Highest, "The lowest temperature limit is 0C degrees",
            "The highest temperature limit is 3000C degrees"};
}

double ClampToUnit(double value, pd::TTUnits unit) {
    const TTemperatureRange range = RangeOf(unit);
    if (value < range.Lowest) {
        platform::ShowMessage(range.LowestMessage);
        return range.Lowest;
    }
    if (value > range.Highest) {
        platform::ShowMessage(range.HighestMessage);
        return range.Highest;
    }
    return value;
}

}  // namespace

TPD2c::TPD2c() {
    for (std::size_t i = 0; i < areaList_.size(); ++i) {
        areaList_[i].Name = "Identifier for Area" + std::to_string(i + 1);
    }
}

void TPD2c::SetGraphKind(TGraphKind value) {
    if (value <= gkVertical) {
        StoreAndRepaint(graphKind_, value);
    }
}

void TPD2c::SetBorder(bool value) {
    StoreAndRepaint(border_, value);
}

void TPD2c::SetPaperColor(platform::TColor value) {
    StoreAndRepaint(paperColor_, value);
}

void TPD2c::SetDrawSplines(bool value) {
    StoreAndRepaint(drawSplines_, value);
}

void TPD2c::SetDrawAreas(bool value) {
    StoreAndRepaint(drawAreas_, value);
}

void TPD2c::SetAreas(std::uint8_t value) {
    if (value != areas_) {
        areas_ = std::min<std::uint8_t>(value, static_cast<std::uint8_t>(areaList_.size()));
        Invalidate();
    }
}

void TPD2c::SetLowTLimit(double value) {
    if (std::isnan(value)) {
        return;
    }
    const auto refuse = [&] {
        platform::ShowMessage(
            "Low temperature limit must be lower then high one:" + platform::FloatToStr(value) +
            " not < " + platform::FloatToStr(highTLimit_));
    };
    if (value > highTLimit_ - MinTLimitSpan) {
        refuse();
        return;
    }
    if (zoomed_) {
        value = std::max(value, fullLowT_);
    }
    if (value == lowTLimit_) {
        return;
    }
    const double clamped = ClampToUnit(value, tUnits_);
    // The clamp may bring a limit closer than 100 to the other, but never onto or past it.
    if (clamped >= highTLimit_) {
        refuse();
        return;
    }
    lowTLimit_ = clamped;
    if (!zoomed_) {
        fullLowT_ = lowTLimit_;
    }
    Invalidate();
}

void TPD2c::SetHighTLimit(double value) {
    if (std::isnan(value)) {
        return;
    }
    const auto refuse = [&] {
        platform::ShowMessage(
            "High temperature limit must be higher then low one:" + platform::FloatToStr(value) +
            " not > " + platform::FloatToStr(lowTLimit_));
    };
    if (value < lowTLimit_ + MinTLimitSpan) {
        refuse();
        return;
    }
    if (zoomed_) {
        value = std::min(value, fullHighT_);
    }
    if (value == highTLimit_) {
        return;
    }
    const double clamped = ClampToUnit(value, tUnits_);
    if (clamped <= lowTLimit_) {
        refuse();
        return;
    }
    highTLimit_ = clamped;
    if (!zoomed_) {
        fullHighT_ = highTLimit_;
    }
    Invalidate();
}

void TPD2c::ShowFullTRange() {
    lowTLimit_ = fullLowT_;
    highTLimit_ = fullHighT_;
    Invalidate();
}

void TPD2c::SetTUnits(pd::TTUnits value) {
    // While zoomed in the full-view range could not follow the unit, so a later zoom-out would
    // bring back numbers of the old unit; the unit stays as it is, as CUnits does.
    if (zoomed_ || value == tUnits_ || value > pd::tuF) {
        return;
    }
    const pd::TTUnits from = tUnits_;
    tUnits_ = value;

    // The limits are converted as a pair and stored as converted: going through the setters
    // could refuse one of them (a pair of Fahrenheit limits less than 180 apart ends less than
    // 100 apart in Celsius) and leave it a number of the old unit. Both stay in the new unit's
    // range, which the conversion maps onto itself; the clamp only absorbs rounding.
    // Celsius limits are whole degrees after a conversion, unless that would make them meet.
    const TTemperatureRange range = RangeOf(value);
    const auto convert = [&](double t) {
        return std::clamp(pd::ConvertTemperature(t, from, value), range.Lowest, range.Highest);
    };
    double low = convert(lowTLimit_);
    double high = convert(highTLimit_);
    if (value == pd::tuC && platform::RoundEven(low) < platform::RoundEven(high)) {
        low = platform::RoundEven(low);
        high = platform::RoundEven(high);
    }
    lowTLimit_ = fullLowT_ = low;
    highTLimit_ = fullHighT_ = high;

    const std::size_t curveCount = CurvePointCount();
    for (std::size_t i = 0; i < curveCount; ++i) {
        if (curveX_[i] >= 0 && curveX_[i] <= 100) {
            curveY_[i] = pd::ConvertTemperature(curveY_[i], from, value);
        }
    }
    for (std::size_t i = 0; i < areas_; ++i) {
        TPhaseArea& area = areaList_[i];
        area.SeedY = static_cast<float>(pd::ConvertTemperature(area.SeedY, from, value));
    }
    Invalidate();
}

void TPD2c::SetSplinesData(const TSplinesData& data) {
    const std::size_t available = data.Points.size();
    const std::size_t lastIndex =
        available == 0 ? 0 : std::min<std::size_t>(data.LastIndex, available - 1);
    curveLastIndex_ = static_cast<std::int32_t>(lastIndex);
    curveX_.assign(lastIndex + 2, 0.0);
    curveY_.assign(lastIndex + 2, 0.0);
    if (available != 0) {
        for (std::size_t i = 0; i <= lastIndex; ++i) {
            const TSplinePoint& p = data.Points[i];
            const bool usable = std::isfinite(p.X) && std::isfinite(p.Y);
            curveX_[i] = usable ? p.X : SeparatorX;
            curveY_[i] = usable ? p.Y : SeparatorY;
        }
    }
    Invalidate();
}

std::size_t TPD2c::CurvePointCount() const {
    if (curveLastIndex_ < 0) {
        return 0;
    }
    const auto wanted = static_cast<std::size_t>(curveLastIndex_) + 1;
    return std::min({wanted, curveX_.size(), curveY_.size()});
}

}  // namespace pd2c

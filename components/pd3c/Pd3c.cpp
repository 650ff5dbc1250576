/*
 * Implements the ternary control's constructor and setters. Most setters go through
 * StoreAndRepaint, so they store and repaint only on a change, while SetDrawTPoints repaints every
 * time. SetSplinesData rebuilds curveA_ and curveB_ together, and CurvePointCount bounds readers
 * by both arrays and the stored last index.
 */
#include "pd3c/Pd3c.h"

#include <algorithm>
#include <cmath>

namespace pd3c {

TPD3c::TPD3c() {
    for (std::size_t i = 0; i < areaList_.size(); ++i) {
        // The default names number the records from 1, so record 0 gets "Identifier for Area1".
        areaList_[i].Name = "Identifier for Area" + std::to_string(i + 1);
    }
}

void TPD3c::SetGraphType(TGraphType value) {
    // Values beyond gtMelting are ignored and leave the graph type as it was.
    if (value <= gtMelting) {
        StoreAndRepaint(graphType_, value);
    }
}

void TPD3c::SetBorder(bool value) {
    StoreAndRepaint(border_, value);
}

void TPD3c::SetPaperColor(platform::TColor value) {
    StoreAndRepaint(paperColor_, value);
}

void TPD3c::SetDrawSplines(bool value) {
    StoreAndRepaint(drawSplines_, value);
}

void TPD3c::SetDrawAreas(bool value) {
    StoreAndRepaint(drawAreas_, value);
}

void TPD3c::SetDrawTPoints(bool value) {
    drawTPoints_ = value;
    Invalidate();
}

void TPD3c::SetAreas(std::uint8_t value) {
    if (value != areas_) {
        areas_ = std::min<std::uint8_t>(value, static_cast<std::uint8_t>(areaList_.size()));
        Invalidate();
    }
}

void TPD3c::SetSplinesData(const TSplinesData& data) {
    const std::size_t available = data.Points.size();
    const std::size_t lastIndex =
        available == 0 ? 0 : std::min<std::size_t>(data.LastIndex, available - 1);
    curveLastIndex_ = static_cast<std::int32_t>(lastIndex);
    // Any entry that the loop below does not overwrite stays a separator.
    curveA_.assign(lastIndex + 1, SeparatorA);
    curveB_.assign(lastIndex + 1, SeparatorA);
    for (std::size_t i = 0; i < std::min(available, lastIndex + 1); ++i) {
        const TSplinePoint& p = data.Points[i];
        if (std::isfinite(p.A) && std::isfinite(p.B)) {
            curveA_[i] = p.A;
            curveB_[i] = p.B;
        }
    }
    Invalidate();
}

std::size_t TPD3c::CurvePointCount() const {
    // A negative index means there are no curve points.
    if (curveLastIndex_ < 0) {
        return 0;
    }
    const auto wanted = static_cast<std::size_t>(curveLastIndex_) + 1;
    // The arrays are protected and can differ in length from the index, so the count is capped by
    // each of them.
    return std::min({wanted, curveA_.size(), curveB_.size()});
}

}  // namespace pd3c

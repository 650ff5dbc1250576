#include "data/DiagramFile.h"

namespace pddata {

namespace {

// Every polyline preceded by a separator entry, as both controls take their boundaries.
template <class TData, class TPoint>
TData SeparatedSplinesData(const std::vector<std::vector<TPoint>>& lines, TPoint separator) {
    TData data;
    for (const auto& line : lines) {
        data.Points.push_back(separator);
        data.Points.insert(data.Points.end(), line.begin(), line.end());
    }
    if (data.Points.empty()) {
        data.Points.push_back(separator);  // no boundaries: nothing to draw, not a stray point
    }
    data.LastIndex = static_cast<std::uint16_t>(data.Points.size() - 1);
    return data;
}

}  // namespace

pd2c::TSplinesData BinarySplinesData(const std::vector<std::vector<pd2c::TSplinePoint>>& lines) {
    return SeparatedSplinesData<pd2c::TSplinesData>(
        lines, pd2c::TSplinePoint{static_cast<float>(pd2c::SeparatorX),
                                  static_cast<float>(pd2c::SeparatorY)});
}

pd3c::TSplinesData TernarySplinesData(const std::vector<std::vector<pd3c::TSplinePoint>>& lines) {
    return SeparatedSplinesData<pd3c::TSplinesData>(
        lines, pd3c::TSplinePoint{static_cast<float>(pd3c::SeparatorA),
                                  static_cast<float>(pd3c::SeparatorA)});
}

}  // namespace pddata

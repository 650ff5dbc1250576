#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pd2c/PD2cDig.h"

// The built-in SiO2-Al2O3 diagram: compositions are mass percent of Al2O3, temperatures degrees
// Celsius. Kept free of Qt so that the control's tests and benchmarks draw exactly the diagram
// of the main window.

namespace app {

struct TBuiltinArea {
    std::string_view Name;  // full name; the control keeps at most 25 characters
    bool TwoPhase;
    float SeedX;
    float SeedY;
};

// The first letter of row 3 is the Cyrillic "а", the "a" of row 4 is Latin: they are as the
// diagram's authors wrote them. Rows 2 and 8 are the same field on both sides of mullite.
inline constexpr std::array<TBuiltinArea, 8> BuiltinAreas = {{
    {"Жидкость", false, 40, 1900},
    {"Муллит тв.р-р. + Жидкость", true, 40, 1700},
    {"а-Al2O3 + Жидкость", true, 90, 1950},
    {"Муллит тв.р-р. + a-Al2O3", true, 90, 1650},
    {"Кристобалит + Муллит тв.р-р.", true, 40, 1500},
    {"Кристобалит + Жидкость", true, 3, 1600},
    {"Муллит тв.р-р.", false, 75, 1650},
    {"Муллит тв.р-р. + Жидкость", true, 75, 1885},
}};

struct TBuiltinPoint {
    float X;
    float Y;
};

// Nine boundary polylines, each preceded by a (-1, -1) separator; the end of the table closes
// the last one.
inline constexpr std::array<TBuiltinPoint, 48> BuiltinBoundaries = {{
    {-1, -1},    {0, 1720},   {2.5, 1670}, {3.75, 1630}, {5, 1585},  {-1, -1},   {5, 1585},
    {7.5, 1635}, {10, 1665},  {15, 1700},  {20, 1728},   {25, 1753}, {30, 1775}, {65, 1900},
    {-1, -1},    {65, 1900},  {69, 1910},  {72, 1910},   {73, 1908}, {75, 1900}, {79, 1850},
    {-1, -1},    {79, 1850},  {80, 1880},  {82, 1925},   {85, 1970}, {87, 1990}, {90, 2010},
    {95, 2035},  {100, 2050}, {-1, -1},    {0, 1585},    {72, 1585}, {-1, -1},   {72, 1910},
    {72, 1400},  {-1, -1},    {72, 1910},  {73, 1890},   {75, 1865}, {77, 1852}, {78, 1850},
    {-1, -1},    {78, 1850},  {100, 1850}, {-1, -1},     {78, 1850}, {78, 1400},
}};

// The main window's design-time settings of its diagram control, in the order the window
// applies them. CUnits is set before any data arrive, so the data are taken as mass percent.
void ApplyDesignProperties(pd2c::TPD2cDig& dig);

// What the main window's creation handler hands over: the eight phase fields, the boundary
// polylines, and the switches that draw them.
void LoadBuiltinData(pd2c::TPD2cDig& dig);

// Both of the above, in order: the diagram exactly as the main window shows it.
void SetUpBuiltinDiagram(pd2c::TPD2cDig& dig);

// The boundary table as the control takes it: all 48 entries, LastIndex 47.
pd2c::TSplinesData BuiltinSplinesData();

// The nine polylines of the boundary table, in order, without separators.
std::vector<std::vector<pd2c::TSplinePoint>> BuiltinPolylines();

}  // namespace app

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/Units.h"

// The user's own measured points, read from comma-, semicolon- or tab-separated text: the text
// split into a table, then the columns the user chose turned into points on a diagram's basis.
// Reading never depends on the user's locale: the separators are detected from the text itself.

namespace pdedit {

// What went wrong, where: Line is the text's line (from 1), Column the table's column (from 1),
// 0 where the fault belongs to no single line or column. Cell is the text found there.
// what() words it in English ("line 7, column 2: "1.2.3" is not a number"); the application
// words it from the kind and the place.
class EPointsTable : public std::runtime_error {
  public:
    enum TKind : std::uint8_t {
        pkUnclosedQuote,  // a quoted cell runs to the end of the text
        pkNotANumber,     // a cell of a number column is not a number
        pkMissingCell,    // a row ends before a chosen column
        pkNoComposition,  // no composition column chosen
        pkNoSuchColumn,   // a chosen column lies beyond every row
        pkNoMolMass,      // a change of basis meets a molar mass it cannot divide by
        pkEmpty,          // the text holds no data row
    };
    EPointsTable(TKind kind, int line, int column, std::string cell);
    TKind Kind() const { return kind_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Cell() const { return cell_; }

  private:
    TKind kind_;
    int line_;
    int column_;
    std::string cell_;
};

struct TTableRow {
    int Line = 0;  // the text's line the row starts on, from 1
    std::vector<std::string> Cells;
};

// Text split into rows and cells. Blank lines are left out.
struct TTextTable {
    char FieldSeparator = ',';  // a line break where each line is a single cell
    char DecimalSeparator = '.';
    // The first row's cells where they name the columns rather than hold values; else empty.
    std::vector<std::string> Header;
    std::vector<TTableRow> Rows;
    // The cells of the widest row (the header included).
    std::size_t ColumnCount() const;
};

// Splits text into a table. The field separator is the first of tab, semicolon and comma that
// splits every non-blank line outside quotes, else the one that splits most lines (a row may lack
// its last cells); where none splits any, each line is a single cell. The decimal
// separator is a point unless the field separator is not a comma and more number cells read with
// a decimal comma than with a point ("1,5;2,5"). The first row is a header where a column holds
// no number there but one in the next row (or, for a lone row, where no cell is a number).
// Cells in double quotes may hold separators, line breaks and doubled quotes. A byte order mark,
// CR LF line ends and spaces around unquoted cells are skipped. Throws EPointsTable on an
// unclosed quote.
TTextTable ReadTextTable(std::string_view text);

// A whole cell as a number with the given decimal separator, strictly: an optional sign, digits
// with at most one decimal separator, an optional exponent, spaces around; nothing else (no
// thousands separators, no "inf" or "nan"). Never depends on the locale.
std::optional<double> ParseNumber(std::string_view cell, char decimalSeparator);

// Which column (from 0, -1 for none) holds what, and in which units.
struct TColumnChoice {
    int CompositionA = -1;  // ternary diagrams only: the content of A
    int CompositionB = -1;  // the content of B
    pd::TCUnits CUnits = pd::cuMolPercents;
    int Temperature = -1;
    pd::TTUnits TUnits = pd::tuC;
    int Label = -1;
};

// The diagram the points are put on.
struct TPointsBasis {
    bool Ternary = false;
    // The unit the diagram shows compositions in; its basis (mole or mass) is the points'.
    pd::TCUnits CUnits = pd::cuMolPercents;
    std::array<float, 3> MolMasses{1, 1, 1};  // of A, B and C
    pd::TTUnits TUnits = pd::tuC;
    // The temperature range the diagram covers, in TUnits; none where it has no limits.
    std::optional<double> LowT{};
    std::optional<double> HighT{};
};

// One point: on a binary diagram C is the content of B; on a ternary one A and B are those of
// A and B (C the rest). Compositions are percent on the diagram's basis, the temperature in the
// diagram's unit. Line is the text's line the point came from.
struct TUserPoint {
    double C = 0;
    double A = 0;
    double B = 0;
    std::optional<double> T{};
    std::string Label;
    int Line = 0;
};

// Points inside the diagram, and those outside it (a content below 0 or above 100 percent, a
// temperature beyond the diagram's range), each in the order of the text.
struct TUserPoints {
    std::vector<TUserPoint> Inside;
    std::vector<TUserPoint> Outside;
};

// Turns a table into points by the column choice: all of them or, on the first fault, none
// (throws EPointsTable). An empty temperature cell leaves the point without a temperature; an
// empty composition cell is a fault.
TUserPoints ReadUserPoints(const TTextTable& table, const TColumnChoice& choice,
                           const TPointsBasis& basis);

}  // namespace pdedit

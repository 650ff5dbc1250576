/*
 * Reads delimited text into a table and then into user points. ReadTextTable strips a UTF-8 byte
 * order mark and tries tab, semicolon and comma as field separators with SplitRows. It then picks
 * the decimal separator by counting the cells that parse each way, and takes the first row as the
 * header when IsHeader says so. ReadUserPoints checks the chosen columns against that table,
 * parses each row's composition and temperature with ParseNumber, and converts them to the
 * diagram's basis and units. It then sorts the points into those inside and those outside the
 * diagram's range. Every problem is thrown as EPointsTable, whose message Describe builds.
 */
#include "edit/PointsTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace pdedit {

namespace {

std::string Describe(EPointsTable::TKind kind, int line, int column, const std::string& cell) {
    std::string place;
    if (line > 0) {
        place += "line " + std::to_string(line);
    }
    if (column > 0) {
        place += (place.empty() ? "column " : ", column ") + std::to_string(column);
    }
    std::string what;
    switch (kind) {
        case EPointsTable::pkUnclosedQuote:
            what = "a quoted cell is not closed";
            break;
        case EPointsTable::pkNotANumber:
            what = "\"" + cell + "\" is not a number";
            break;
        case EPointsTable::pkMissingCell:
            what = "the row has no such column";
            break;
        case EPointsTable::pkNoComposition:
            what = "no composition column is chosen";
            break;
        case EPointsTable::pkNoSuchColumn:
            what = "no row has such a column";
            break;
        case EPointsTable::pkNoMolMass:
            what = "a molar mass cannot convert between mole and mass";
            break;
        case EPointsTable::pkEmpty:
            what = "the text holds no points";
            break;
    }
    return place.empty() ? what : place + ": " + what;
}

// Spaces and tabs before a cell are skipped unless they are the separator themselves, so empty
// tab-separated cells are not swallowed.
bool IsSpace(char c, char separator) {
    return (c == ' ' || c == '\t') && c != separator;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits text into rows at line breaks outside quotes and into cells at the separator.
std::vector<TTableRow> SplitRows(std::string_view text, char separator) {
    std::vector<TTableRow> rows;
    std::size_t i = 0;
    // This counts physical lines, including those inside quoted cells, so each row records the
    // line it starts on.
    int line = 1;
    const auto atRowEnd = [&] { return i >= text.size() || text[i] == '\n'; };
    while (i < text.size()) {
        TTableRow row{line, {}};
        bool anyQuoted = false;
        while (true) {
            while (i < text.size() && IsSpace(text[i], separator)) {
                ++i;
            }
            std::string cell;
            // Inside quotes, "" becomes one quote, and line breaks are kept in the cell and
            // counted, with CR dropped. Reaching the end of the text throws with the line on which
            // the quote opened.
            if (i < text.size() && text[i] == '"') {
                anyQuoted = true;
                const int opened = line;
                ++i;
                while (true) {
                    if (i >= text.size()) {
                        throw EPointsTable(EPointsTable::pkUnclosedQuote, opened, 0, "");
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') {
                        ++line;
                    }
                    if (text[i] != '\r') {
                        cell += text[i];
                    }
                    ++i;
                }
            }
            // Unquoted text, or what follows a closing quote up to the separator.
            const std::size_t start = i;
            // Text after a closing quote, up to the separator, is appended trimmed, so "a"b gives
            // ab.
            while (!atRowEnd() && text[i] != separator) {
                ++i;
            }
            std::string_view rest = text.substr(start, i - start);
            // This drops the CR of a CRLF line end.
            if (!rest.empty() && rest.back() == '\r') {
                rest.remove_suffix(1);
            }
            cell += Trimmed(rest);
            row.Cells.push_back(std::move(cell));
            // A row ends at a line break or at the end of the text; anything else here is the
            // separator.
            if (atRowEnd()) {
                break;
            }
            ++i;  // the separator
        }
        if (i < text.size()) {
            ++i;  // the line break
            ++line;
        }
        // A line of nothing but spaces yields one empty cell and is dropped. A line holding just
        // "" is kept, because it was quoted.
        const bool blank = row.Cells.size() == 1 && row.Cells.front().empty() && !anyQuoted;
        if (!blank) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// With comma-separated fields the decimal mark must be a point. Otherwise a cell counts for the
// comma if it holds one and parses with it, and else for the point. Ties go to the point, so
// "1,5;2,5" gives ','.
char DetectDecimalSeparator(const std::vector<TTableRow>& rows, char fieldSeparator) {
    if (fieldSeparator == ',') {
        return '.';
    }
    int commas = 0;
    int points = 0;
    for (const TTableRow& row : rows) {
        for (const std::string& cell : row.Cells) {
            if (cell.find(',') != std::string::npos && ParseNumber(cell, ',')) {
                ++commas;
            } else if (cell.find('.') != std::string::npos && ParseNumber(cell, '.')) {
                ++points;
            }
        }
    }
    return commas > points ? ',' : '.';
}

// The caller ensures rows is not empty. A lone row is a header only if none of its cells is a
// number. Otherwise the first row is a header if some column is text in it but a number in the
// second row: "x;y" over "1;2" is a header, while "1;2" over "3;4" is not.
bool IsHeader(const std::vector<TTableRow>& rows, char decimal) {
    const auto number = [&](const TTableRow& row, std::size_t column) {
        return column < row.Cells.size() && ParseNumber(row.Cells[column], decimal).has_value();
    };
    const TTableRow& first = rows.front();
    if (rows.size() == 1) {
        for (std::size_t column = 0; column < first.Cells.size(); ++column) {
            if (number(first, column)) {
                return false;
            }
        }
        return true;
    }
    for (std::size_t column = 0; column < first.Cells.size(); ++column) {
        if (!number(first, column) && number(rows[1], column)) {
            return true;
        }
    }
    return false;
}

}  // namespace

EPointsTable::EPointsTable(TKind kind, int line, int column, std::string cell)
    : std::runtime_error(Describe(kind, line, column, cell)),
      kind_(kind),
      line_(line),
      column_(column),
      cell_(std::move(cell)) {}

// The count comes from the widest row or the header, so shorter rows may lack cells.
std::size_t TTextTable::ColumnCount() const {
    std::size_t count = Header.size();
    for (const TTableRow& row : Rows) {
        count = std::max(count, row.Cells.size());
    }
    return count;
}

TTextTable ReadTextTable(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    TTextTable table;
    // The first separator that splits every line, else the one that splits most (a row may
    // lack its last cells), else none: a lone column.
    std::vector<TTableRow> rows;
    // This counts the rows that a candidate separator splits into more than one cell.
    std::size_t bestSplit = 0;
    // '\n' stands for no separator: SplitRows then ends each cell at the line break, giving one
    // cell per line.
    table.FieldSeparator = '\n';
    for (const char separator : {'\t', ';', ','}) {
        std::vector<TTableRow> candidate = SplitRows(text, separator);
        const auto split = static_cast<std::size_t>(
            std::count_if(candidate.begin(), candidate.end(),
                          [](const TTableRow& row) { return row.Cells.size() > 1; }));
        // The comparison is strict, so on a tie the earlier candidate wins: tab, then semicolon,
        // then comma.
        if (split > bestSplit) {
            bestSplit = split;
            table.FieldSeparator = separator;
            rows = std::move(candidate);
            if (split == rows.size()) {
                break;
            }
        }
    }
    // Here rows is still empty, because no candidate was ever taken. FieldSeparator stays '\n', so
    // DetectDecimalSeparator may still choose ','.
    if (bestSplit == 0) {
        // Nothing separates the cells, so a comma in one is a decimal comma.
        rows = SplitRows(text, '\n');
    }
    table.DecimalSeparator = DetectDecimalSeparator(rows, table.FieldSeparator);
    if (!rows.empty() && IsHeader(rows, table.DecimalSeparator)) {
        table.Header = std::move(rows.front().Cells);
        rows.erase(rows.begin());
    }
    table.Rows = std::move(rows);
    return table;
}

// After trimming, a cell may hold only digits, signs, e or E and the decimal separator, which is
// rewritten as '.' for from_chars. The whole text must be consumed and the value must be finite.
// For example, "1,5e3" with ',' reads 1500, while "1.5" with ',', "1 000" and "" read nothing.
std::optional<double> ParseNumber(std::string_view cell, char decimalSeparator) {
    const std::string_view trimmed = Trimmed(cell);
    std::string normal;
    normal.reserve(trimmed.size());
    for (const char c : trimmed) {
        if (c == decimalSeparator) {
            normal += '.';
        } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E') {
            normal += c;
        } else {
            return std::nullopt;  // a point where the comma is decimal, a letter, a space
        }
    }
    std::string_view digits = normal;
    // from_chars takes no leading '+', so one is removed, but "+-5" is refused.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

// Shares out of 1 and the slack allowed for rounding at the ends of the range.
constexpr double ShareSlack = 1e-9;

// The column is 0-based, but the error reports it 1-based.
const std::string& CellAt(const TTableRow& row, int column) {
    if (static_cast<std::size_t>(column) >= row.Cells.size()) {
        throw EPointsTable(EPointsTable::pkMissingCell, row.Line, column + 1, "");
    }
    return row.Cells[static_cast<std::size_t>(column)];
}

double NumberAt(const TTableRow& row, int column, char decimal) {
    const std::string& cell = CellAt(row, column);
    const std::optional<double> value = ParseNumber(cell, decimal);
    if (!value) {
        throw EPointsTable(EPointsTable::pkNotANumber, row.Line, column + 1, cell);
    }
    return *value;
}

// Shares (out of 1) on the given basis converted to percent on the diagram's basis.
template <std::size_t N>
std::array<double, N> OnDiagramBasis(const std::array<double, N>& shares,
                                     const std::array<float, N>& molMasses,
                                     pd::TBasisChange change) {
    // Each share is weighted by pd::BasisWeight with its molar mass, and the weights are
    // normalised to 100 in long double. If the weights sum to zero or less, every percent is 0.
    std::array<long double, N> weighted{};
    long double sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
        weighted[k] = pd::BasisWeight(shares[k], molMasses[k], change);
        sum += weighted[k];
    }
    std::array<double, N> percents{};
    for (std::size_t k = 0; k < N; ++k) {
        percents[k] = static_cast<double>(sum > 0 ? weighted[k] / sum * 100 : 0);
    }
    return percents;
}

bool ShareInside(double share) {
    // This accepts shares from -1e-9 to 1 + 1e-9.
    return share >= -ShareSlack && share <= 1 + ShareSlack;
}

}  // namespace

TUserPoints ReadUserPoints(const TTextTable& table, const TColumnChoice& choice,
                           const TPointsBasis& basis) {
    // A negative column means none is chosen. A binary diagram needs CompositionB, and a ternary
    // one also needs CompositionA.
    if (choice.CompositionB < 0 || (basis.Ternary && choice.CompositionA < 0)) {
        throw EPointsTable(EPointsTable::pkNoComposition, 0, 0, "");
    }
    const int columns = static_cast<int>(table.ColumnCount());
    // Unchosen columns (-1) pass this check. The check is against the widest row, so a short row
    // fails later, in CellAt, with its own line.
    for (const int column : {basis.Ternary ? choice.CompositionA : -1, choice.CompositionB,
                             choice.Temperature, choice.Label}) {
        if (column >= columns) {
            throw EPointsTable(EPointsTable::pkNoSuchColumn, 0, column + 1, "");
        }
    }
    if (table.Rows.empty()) {
        throw EPointsTable(EPointsTable::pkEmpty, 0, 0, "");
    }
    const pd::TBasisChange change = pd::BasisChange(choice.CUnits, basis.CUnits);
    const std::size_t components = basis.Ternary ? 3 : 2;
    // A change between mole and mass needs a convertible molar mass for each of the diagram's
    // components, and only those components are checked.
    if (change != pd::bcNone &&
        !std::all_of(basis.MolMasses.begin(), basis.MolMasses.begin() + components,
                     pd::ConvertibleMolMass)) {
        throw EPointsTable(EPointsTable::pkNoMolMass, 0, 0, "");
    }
    // Cell values are divided by this scale to become shares out of 1.
    const double scale = pd::CScaleOf(choice.CUnits);
    const char decimal = table.DecimalSeparator;
    // A little slack keeps a limit converted between units (1273.15 K) inside.
    const double tSlack =
        1e-9 * std::max({1.0, std::abs(basis.LowT.value_or(0)), std::abs(basis.HighT.value_or(0))});

    TUserPoints points;
    for (const TTableRow& row : table.Rows) {
        TUserPoint point;
        point.Line = row.Line;
        // The composition check and then the temperature check decide whether the point goes to
        // Inside or to Outside. Both lists keep the table's order.
        bool inside = true;
        const double b = NumberAt(row, choice.CompositionB, decimal) / scale;
        if (basis.Ternary) {
            const double a = NumberAt(row, choice.CompositionA, decimal) / scale;
            // The third share is the remainder. For example, a = 0.6 and b = 0.5 give -0.1, so the
            // point is outside.
            const std::array<double, 3> shares{a, b, 1 - a - b};
            inside = std::all_of(shares.begin(), shares.end(), ShareInside);
            // Outside the triangle a change of basis means nothing: the values stay as given.
            const std::array<double, 3> percents =
                inside ? OnDiagramBasis(shares, basis.MolMasses, change)
                       : std::array<double, 3>{a * 100, b * 100, 0};
            point.A = percents[0];
            point.B = percents[1];
        } else {
            inside = ShareInside(b);
            // On a binary diagram the shares are {1 - b, b}, and C keeps the second component's
            // percent.
            point.C = inside ? OnDiagramBasis(std::array<double, 2>{1 - b, b},
                                              {basis.MolMasses[0], basis.MolMasses[1]}, change)[1]
                             : b * 100;
        }
        // The temperature is optional per row. An empty cell leaves T unset and does not affect
        // `inside`. Otherwise the value is converted and checked against LowT and HighT, widened
        // by tSlack (about 1.27e-6 for a limit of 1273.15).
        if (choice.Temperature >= 0) {
            const std::string& cell = CellAt(row, choice.Temperature);
            if (!Trimmed(cell).empty()) {
                const double t = pd::ConvertTemperature(NumberAt(row, choice.Temperature, decimal),
                                                        choice.TUnits, basis.TUnits);
                point.T = t;
                inside = inside && !(basis.LowT && t < *basis.LowT - tSlack) &&
                         !(basis.HighT && t > *basis.HighT + tSlack);
            }
        }
        // A missing label cell is not an error, unlike the composition and temperature columns.
        if (choice.Label >= 0 && static_cast<std::size_t>(choice.Label) < row.Cells.size()) {
            point.Label = row.Cells[static_cast<std::size_t>(choice.Label)];
        }
        (inside ? points.Inside : points.Outside).push_back(std::move(point));
    }
    return points;
}

}  // namespace pdedit

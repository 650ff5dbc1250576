/*
 * Tests how pasted point tables are read. ReadTextTable splits text into an optional header and
 * rows that keep their source line, and it guesses the field and decimal separators. ParseNumber
 * converts one cell strictly. ReadUserPoints takes a table, a TColumnChoice naming the
 * composition, temperature and label columns with their units, and a TPointsBasis giving the
 * diagram's units, molar masses, limits and ternary flag; it returns the points split into Inside
 * and Outside. Faults arrive as EPointsTable with a kind, line and column, and each case runs
 * under SCOPED_TRACE so a failure names its case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "edit/PointsTable.h"

namespace {

using namespace pdedit;

using Cells = std::vector<std::vector<std::string>>;

// Keeps only the cells and drops line numbers, so that rows compare as plain nested vectors; a
// table without rows gives an empty vector.
Cells CellsOf(const TTextTable& table) {
    Cells cells;
    for (const TTableRow& row : table.Rows) {
        cells.push_back(row.Cells);
    }
    return cells;
}

// Gives each point's source line in order, so a test can check which rows landed in Inside or
// Outside, and in what order, by line alone.
std::vector<int> LinesOf(const std::vector<TUserPoint>& points) {
    std::vector<int> lines;
    for (const TUserPoint& point : points) {
        lines.push_back(point.Line);
    }
    return lines;
}

TEST(TextTable, DetectsSeparatorsHeaderQuotesAndLines) {
    // The header is empty where the first row is taken as data; lines are each row's source line,
    // counted from 1.
    struct Case {
        const char* name;
        std::string text;
        char field;
        char decimal;
        std::vector<std::string> header;
        Cells rows;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"comma, header",
         "C,T\n10,1500\n20.5,1600\n",
         ',',
         '.',
         {"C", "T"},
         {{"10", "1500"}, {"20.5", "1600"}},
         {2, 3}},
        {"semicolon makes the comma decimal",
         "1,5;2,5\n3,5;4\n",
         ';',
         ',',
         {},
         {{"1,5", "2,5"}, {"3,5", "4"}},
         {1, 2}},
        {"semicolon with decimal points",
         "C;T\n1.5;2\n",
         ';',
         '.',
         {"C", "T"},
         {{"1.5", "2"}},
         {2}},
        {"tab before the others",
         "name\tC\tT\nx, y; z\t1,25\t1000\n",
         '\t',
         ',',
         {"name", "C", "T"},
         {{"x, y; z", "1,25", "1000"}},
         {2}},
        {"quoted cells",
         "\"x, y\",1\n\"say \"\"hi\"\"\",2\n",
         ',',
         '.',
         {},
         {{"x, y", "1"}, {"say \"hi\"", "2"}},
         {1, 2}},
        {"a quoted line break",
         "name,C\n\"two\nlines\",5\nlast,6\n",
         ',',
         '.',
         {"name", "C"},
         {{"two\nlines", "5"}, {"last", "6"}},
         {2, 4}},
        {"mark, CR LF, blanks, spaces",
         "\xEF\xBB\xBF C ; T \r\n\r\n 1,5 ; 1000\r\n\r\n",
         ';',
         ',',
         {"C", "T"},
         {{"1,5", "1000"}},
         {3}},
        {"a short row", "C,T\n1,2\n3\n", ',', '.', {"C", "T"}, {{"1", "2"}, {"3"}}, {2, 3}},
        {"a lone column", "C\n1.5\n2\n", '\n', '.', {"C"}, {{"1.5"}, {"2"}}, {2, 3}},
        {"a lone header", "C;T\n", ';', '.', {"C", "T"}, {}, {}},
        {"labels are no header", "a,1\nb,2\n", ',', '.', {}, {{"a", "1"}, {"b", "2"}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTextTable table = ReadTextTable(c.text);
        EXPECT_EQ(table.FieldSeparator, c.field);
        EXPECT_EQ(table.DecimalSeparator, c.decimal);
        EXPECT_EQ(table.Header, c.header);
        EXPECT_EQ(CellsOf(table), c.rows);
        // CellsOf discards line numbers, so they are gathered here separately.
        std::vector<int> lines;
        for (const TTableRow& row : table.Rows) {
            lines.push_back(row.Line);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TextTable, AnUnclosedQuoteNamesTheLineItOpensOn) {
    try {
        ReadTextTable("a,1\n\"b,2\nc,3\n");
        FAIL() << "no fault";
    } catch (const EPointsTable& fault) {
        EXPECT_EQ(fault.Kind(), EPointsTable::pkUnclosedQuote);
        EXPECT_EQ(fault.Line(), 2);
    }
}

TEST(ParseNumber, IsStrictAndKnowsOnlyItsDecimalSeparator) {
    struct Case {
        const char* cell;
        char decimal;
        std::optional<double> value;
    };
    // Only the given decimal separator is accepted. Surrounding spaces, a leading '+' and a
    // missing integer part pass. Thousands gaps, inf, nan, hex, two signs, a bare exponent, an
    // empty cell, trailing letters, overflow (1e999) and a non-ASCII minus all give no value;
    // std::nullopt and {} both mean no value here.
    const std::vector<Case> cases = {
        {"1.5", '.', 1.5},  {"1,5", ',', 1.5},  {" -2e3 ", '.', -2000},
        {"+4", '.', 4},     {",25", ',', 0.25}, {"1.5", ',', std::nullopt},
        {"1,5", '.', {}},   {"1.2.3", '.', {}}, {"1 000", '.', {}},
        {"inf", '.', {}},   {"nan", '.', {}},   {"0x10", '.', {}},
        {"+-1", '.', {}},   {"1e", '.', {}},    {"", '.', {}},
        {"12abc", '.', {}}, {"1e999", '.', {}}, {"−1", '.', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " with " + c.decimal);
        EXPECT_EQ(ParseNumber(c.cell, c.decimal), c.value);
    }
}

// Molar masses 10 and 30: 50 mol. % of B weigh 50 * 30 against 50 * 10, so 75 mass %.
TEST(UserPoints, ConvertCompositionsAndTemperaturesToTheDiagramsUnits) {
    // C is expected in percent even where the diagram uses fractions, as the mass fraction case
    // onto mole parts shows with 50. Every temperature case is the same 1500 °C: 1773.15 − 273.15,
    // and (2732 − 32) · 5 / 9.
    struct Case {
        const char* name;
        std::string text;
        pd::TCUnits given;
        pd::TTUnits givenT;
        pd::TCUnits diagram;
        double c;
        double t;
    };
    // Mass to mole: 75 mass % B with masses 10 and 30 gives 25/10 = 2.5 and 75/30 = 2.5 moles, so
    // 50 mol %.
    const std::vector<Case> cases = {
        {"mole percent", "50;1500", pd::cuMolPercents, pd::tuC, pd::cuMolPercents, 50, 1500},
        {"mole fraction", "0,5;1773,15", pd::cuMolParts, pd::tuK, pd::cuMolPercents, 50, 1500},
        {"mass percent", "75;2732", pd::cuMassPercents, pd::tuF, pd::cuMolPercents, 50, 1500},
        {"mass fraction", "0.75,1500", pd::cuMassParts, pd::tuC, pd::cuMolParts, 50, 1500},
        {"onto a mass basis", "50,1500", pd::cuMolPercents, pd::tuC, pd::cuMassPercents, 75, 1500},
        {"mass onto mass", "0.75,1500", pd::cuMassParts, pd::tuC, pd::cuMassPercents, 75, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTextTable table = ReadTextTable(c.text);
        const TColumnChoice choice{
            .CompositionB = 0, .CUnits = c.given, .Temperature = 1, .TUnits = c.givenT};
        const TPointsBasis basis{.CUnits = c.diagram, .MolMasses = {10, 30, 1}};
        const TUserPoints points = ReadUserPoints(table, choice, basis);
        ASSERT_EQ(points.Inside.size(), 1u);
        EXPECT_NEAR(points.Inside[0].C, c.c, 1e-9);
        ASSERT_TRUE(points.Inside[0].T.has_value());
        EXPECT_NEAR(*points.Inside[0].T, c.t, 1e-9);
        EXPECT_EQ(points.Inside[0].Line, 1);
    }
}

// Molar masses 10, 20 and 40: 20, 30 and 50 mol. % weigh 200, 600 and 2000 of 2800.
TEST(UserPoints, TernaryCompositionsConvertWithAllThreeMolarMasses) {
    const TTextTable table = ReadTextTable("A\tB\tname\n20\t30\tP1\n");
    const TColumnChoice choice{
        .CompositionA = 0, .CompositionB = 1, .CUnits = pd::cuMolPercents, .Label = 2};
    const TPointsBasis basis{.Ternary = true, .CUnits = pd::cuMassParts, .MolMasses = {10, 20, 40}};
    const TUserPoints points = ReadUserPoints(table, choice, basis);
    ASSERT_EQ(points.Inside.size(), 1u);
    // The basis is mass parts, but A and B are still compared in percent.
    EXPECT_NEAR(points.Inside[0].A, 200.0 / 2800 * 100, 1e-9);
    EXPECT_NEAR(points.Inside[0].B, 600.0 / 2800 * 100, 1e-9);
    EXPECT_FALSE(points.Inside[0].T.has_value());
    EXPECT_EQ(points.Inside[0].Label, "P1");
}

TEST(UserPoints, PointsBeyondTheDiagramAreListedApart) {
    const TTextTable table = ReadTextTable(
        "C,T,label\n"
        "50,1500,inside\n"   // 2
        "-5,1500,below\n"    // 3
        "105,1500,above\n"   // 4
        "50,2500,hot\n"      // 5
        "50,500,cold\n"      // 6
        "50,,no T\n"         // 7
        "100,2000,edge\n");  // 8
    const TColumnChoice choice{.CompositionB = 0, .Temperature = 1, .Label = 2};
    // Only the temperature limits are set here, yet −5 and 105 fall outside, so compositions are
    // held to 0..100. The row at 100 and 2000 stays inside, which shows the limits are inclusive.
    const TPointsBasis basis{.LowT = 1000, .HighT = 2000};
    const TUserPoints points = ReadUserPoints(table, choice, basis);
    EXPECT_EQ(LinesOf(points.Inside), (std::vector<int>{2, 7, 8}));
    EXPECT_EQ(LinesOf(points.Outside), (std::vector<int>{3, 4, 5, 6}));
    // A missing temperature does not move a point outside; an outside point keeps its values as
    // read.
    EXPECT_FALSE(points.Inside[1].T.has_value());
    EXPECT_EQ(points.Outside[1].Label, "above");
    EXPECT_DOUBLE_EQ(points.Outside[1].C, 105);
    // The ternary triangle: a negative content, or two that add up beyond the whole.
    const TUserPoints ternary =
        ReadUserPoints(ReadTextTable("30;30\n-1;50\n60;50\n"),
                       {.CompositionA = 0, .CompositionB = 1}, {.Ternary = true});
    EXPECT_EQ(LinesOf(ternary.Inside), (std::vector<int>{1}));
    EXPECT_EQ(LinesOf(ternary.Outside), (std::vector<int>{2, 3}));
}

// A fault names its place and nothing is imported.
TEST(UserPoints, FaultsNameTheirPlace) {
    struct Case {
        const char* name;
        std::string text;
        TColumnChoice choice;
        TPointsBasis basis;
        EPointsTable::TKind kind;
        // Line and column are 1-based, and 0 where a fault concerns the choice or the table as a
        // whole.
        int line;
        int column;
        std::string message;
    };
    const TColumnChoice binary{.CompositionB = 0, .Temperature = 1};
    const std::vector<Case> cases = {
        {"a bad number",
         "C,T\n10,1500\n\n20,1.2.3\n30,1600\n",
         binary,
         {},
         EPointsTable::pkNotANumber,
         4,
         2,
         "line 4, column 2: \"1.2.3\" is not a number"},
        {"a decimal point among decimal commas",
         "1,5;1000\n2,5;1000\n2.5;1000\n",
         binary,
         {},
         EPointsTable::pkNotANumber,
         3,
         1,
         "line 3, column 1: \"2.5\" is not a number"},
        {"an empty composition",
         "C,T\n10,1500\n,1500\n",
         binary,
         {},
         EPointsTable::pkNotANumber,
         3,
         1,
         "line 3, column 1: \"\" is not a number"},
        {"a missing cell",
         "C,T\n10,1500\n20\n",
         binary,
         {},
         EPointsTable::pkMissingCell,
         3,
         2,
         "line 3, column 2: the row has no such column"},
        {"no composition",
         "1,2\n",
         {.Temperature = 1},
         {},
         EPointsTable::pkNoComposition,
         0,
         0,
         "no composition column is chosen"},
        {"no A on a ternary diagram",
         "1,2\n",
         {.CompositionB = 0},
         {.Ternary = true},
         EPointsTable::pkNoComposition,
         0,
         0,
         "no composition column is chosen"},
        {"a column beyond the table",
         "1,2\n",
         {.CompositionB = 0, .Label = 2},
         {},
         EPointsTable::pkNoSuchColumn,
         0,
         3,
         "column 3: no row has such a column"},
        {"a molar mass that cannot convert",
         "1,2\n",
         {.CompositionB = 0, .CUnits = pd::cuMassPercents},
         {.MolMasses = {0, 1, 1}},
         EPointsTable::pkNoMolMass,
         0,
         0,
         "a molar mass cannot convert between mole and mass"},
        {"only a header",
         "C,T\n",
         binary,
         {},
         EPointsTable::pkEmpty,
         0,
         0,
         "the text holds no points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays empty if ReadUserPoints throws, so the check below confirms that a fault imports
        // nothing.
        std::optional<TUserPoints> points;
        try {
            points = ReadUserPoints(ReadTextTable(c.text), c.choice, c.basis);
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the loop still runs the
            // remaining cases.
            ADD_FAILURE() << "no fault";
        } catch (const EPointsTable& fault) {
            EXPECT_EQ(fault.Kind(), c.kind);
            EXPECT_EQ(fault.Line(), c.line);
            EXPECT_EQ(fault.Column(), c.column);
            EXPECT_EQ(std::string(fault.what()), c.message);
        }
        EXPECT_FALSE(points.has_value());
    }
}

}  // namespace

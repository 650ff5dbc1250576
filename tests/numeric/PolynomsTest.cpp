#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numeric/Polynoms.h"

namespace {

using numeric::PolyDeterminant;
using numeric::PolyFit;
using numeric::PolyInverse;
using numeric::PolyMinor;
using numeric::PolyMultiply;
using numeric::PolyValue;
using numeric::TPolyMatrix;
using numeric::TPolyVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSentinel = -12345.5;

using Rows = std::vector<std::vector<double>>;

TPolyMatrix Matrix(const Rows& rows) {
    TPolyMatrix m;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            m.Cells[r][c] = rows[r][c];
        }
    }
    m.RowHigh = static_cast<int>(rows.size()) - 1;
    m.ColHigh = rows.empty() ? -1 : static_cast<int>(rows[0].size()) - 1;
    return m;
}

// Values past the record's room are dropped; ColHigh still counts them.
TPolyVector Vector(const std::vector<double>& values) {
    TPolyVector v;
    for (std::size_t i = 0; i < values.size() && i < numeric::PolyMaxValues; ++i) {
        v.Values[i] = values[i];
    }
    v.ColHigh = static_cast<int>(values.size()) - 1;
    return v;
}

// Every cell of m: the meaningful ones equal to expected, the others 0.
void ExpectCells(const TPolyMatrix& m, const Rows& expected, double tolerance) {
    ASSERT_EQ(m.RowHigh, static_cast<int>(expected.size()) - 1);
    ASSERT_EQ(m.ColHigh, expected.empty() ? -1 : static_cast<int>(expected[0].size()) - 1);
    for (int r = 0; r < numeric::PolyMaxRows; ++r) {
        for (int c = 0; c < numeric::PolyMaxCols; ++c) {
            const bool meaningful = r <= m.RowHigh && c <= m.ColHigh;
            const double want = meaningful ? expected[r][c] : 0;
            EXPECT_NEAR(m.Cells[r][c], want, tolerance) << "cell [" << r << "][" << c << "]";
        }
    }
}

// The elimination worked by hand:
//   [3 8; 4 6]: f = 4/3, 6 - 8 * 4/3 = -14/3, det = 3 * -14/3 = -14.
//   [2 -3 1; 2 0 -1; 1 4 5]: rows 1, 2 minus 1 and 1/2 times row 0 give [0 3 -2], [0 5.5 4.5];
//     then 4.5 - (-2) * 5.5/3 = 49/6; det = 2 * 3 * 49/6 = 49.
//   [0 2; 3 4]: zero pivot, row 1 exchanged up: [3 4; 0 2] gives 6, one exchange: -6.
//   [0 1 0; 0 0 1; 1 0 0]: row 2 comes up, then row 2 (now [0 1 0]) goes to row 1: two
//     exchanges, the product of the diagonal 1 stays 1 (a cyclic permutation is even).
//   [0 1; 0 2]: no row below with a non-zero first cell: 0.
//   [1 2 3; 2 4 5; 3 6 7]: after the first column, rows 1 and 2 are [0 0 -1], [0 0 -2], the
//     second pivot is 0 with nothing below it: 0 (the second column is twice the first).
//   [1e-20 1; 1 1]: the tiny pivot is used as it is, no exchange: 1 - 1e20 = -1e20 in doubles,
//     det = 1e-20 * -1e20 = -1, the true 1e-20 - 1 within rounding.
//   [1e-20 1 1; 1 1 2; 1 2 1]: f = 1e20 for both rows below, and 1 - f and 2 - f round to the
//     same -f: rows 1 and 2 become the same [0 -f -f], the second pivot clears row 2 to zeros
//     and the determinant is 0, where the true one is -3e-20 + 1 + 1 = 2. No pivot search means
//     no rescue.
TEST(PolyDeterminant, MatchesHandWorkedEliminations) {
    struct Row {
        std::string name;
        Rows cells;
        int high;
        double expected;
    };
    const std::vector<Row> rows = {
        {"empty", {}, -1, 1},
        {"1 x 1", {{7}}, 0, 7},
        {"2 x 2", {{3, 8}, {4, 6}}, 1, -14},
        {"3 x 3", {{2, -3, 1}, {2, 0, -1}, {1, 4, 5}}, 2, 49},
        {"zero pivot: one exchange", {{0, 2}, {3, 4}}, 1, -6},
        {"two exchanges", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, 2, 1},
        {"zero first column", {{0, 1}, {0, 2}}, 1, 0},
        {"dependent columns", {{1, 2, 3}, {2, 4, 5}, {3, 6, 7}}, 2, 0},
        {"tiny pivot used as it is", {{1e-20, 1}, {1, 1}}, 1, -1},
        {"tiny pivot swamps the rest", {{1e-20, 1, 1}, {1, 1, 2}, {1, 2, 1}}, 2, 0},
        {"top-left 2 x 2 of a 3 x 3", {{2, -3, 1}, {2, 0, -1}, {1, 4, 5}}, 1, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(PolyDeterminant(Matrix(row.cells), row.high), row.expected, 1e-12);
    }
}

// Order 10 fills the record's columns; the identity's determinant is 1. Beyond the record or
// below the empty order there is no determinant.
TEST(PolyDeterminant, OrdersTheRecordCannotHoldHaveNone) {
    TPolyMatrix identity;
    for (int k = 0; k < numeric::PolyMaxCols; ++k) {
        identity.Cells[k][k] = 1;
    }
    EXPECT_EQ(PolyDeterminant(identity, numeric::PolyMaxCols - 1), 1);
    EXPECT_TRUE(std::isnan(PolyDeterminant(identity, numeric::PolyMaxCols)));
    EXPECT_TRUE(std::isnan(PolyDeterminant(identity, -2)));
}

TEST(PolyMinor, DropsOneRowAndOneColumn) {
    const TPolyMatrix m = Matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    struct Row {
        std::string name;
        int row;
        int col;
        Rows expected;
    };
    const std::vector<Row> rows = {
        {"middle", 1, 1, {{1, 3}, {7, 9}}},
        {"first", 0, 0, {{5, 6}, {8, 9}}},
        {"last", 2, 2, {{1, 2}, {4, 5}}},
        {"row 0, column 2", 0, 2, {{4, 5}, {7, 8}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TPolyMatrix minor = PolyMinor(m, row.row, row.col);
        EXPECT_EQ(minor.Err, numeric::PolyOk);
        ExpectCells(minor, row.expected, 0);
    }

    const TPolyMatrix empty = PolyMinor(Matrix({{4}}), 0, 0);
    EXPECT_EQ(empty.Err, numeric::PolyOk);
    EXPECT_EQ(empty.RowHigh, -1);
    EXPECT_EQ(empty.ColHigh, -1);
    EXPECT_EQ(PolyDeterminant(empty, empty.RowHigh), 1);
}

TEST(PolyMinor, RefusesCellsThatAreNotMeaningful) {
    const TPolyMatrix m = Matrix({{1, 2, 3}, {4, 5, 6}});
    TPolyMatrix tooTall = m;
    tooTall.RowHigh = numeric::PolyMaxRows;
    TPolyMatrix tooWide = m;
    tooWide.ColHigh = numeric::PolyMaxCols;
    struct Row {
        std::string name;
        TPolyMatrix m;
        int row;
        int col;
    };
    const std::vector<Row> rows = {
        {"row past RowHigh", m, 2, 0},
        {"column past ColHigh", m, 0, 3},
        {"negative row", m, -1, 0},
        {"negative column", m, 0, -1},
        {"empty matrix", TPolyMatrix{}, 0, 0},
        {"RowHigh beyond the record", tooTall, 0, 0},
        {"ColHigh beyond the record", tooWide, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TPolyMatrix minor = PolyMinor(row.m, row.row, row.col);
        EXPECT_EQ(minor.Err, numeric::PolyMinorNoSuchCell);
        ExpectCells(minor, {}, 0);
    }
}

// [1 2 3; 4 5 6] x [7 8; 9 10; 11 12]:
//   row 0: 7 + 18 + 33 = 58, 8 + 20 + 36 = 64;  row 1: 28 + 45 + 66 = 139, 32 + 50 + 72 = 154.
// [1 2 3] x [4; 5; 6] = [32];  [4; 5] x [1 2] = [4 8; 5 10].
// The high indices passed decide, not those the records carry: rows 0..0 of the first product.
// With no inner column (-1) every sum is the empty 0.
TEST(PolyMultiply, MatchesHandWorkedProducts) {
    const TPolyMatrix a = Matrix({{1, 2, 3}, {4, 5, 6}});
    const TPolyMatrix b = Matrix({{7, 8}, {9, 10}, {11, 12}});
    ExpectCells(PolyMultiply(1, 2, 2, 1, a, b), {{58, 64}, {139, 154}}, 0);
    ExpectCells(PolyMultiply(0, 2, 2, 1, a, b), {{58, 64}}, 0);
    ExpectCells(PolyMultiply(0, 2, 2, 0, Matrix({{1, 2, 3}}), Matrix({{4}, {5}, {6}})), {{32}}, 0);
    ExpectCells(PolyMultiply(1, 0, 0, 1, Matrix({{4}, {5}}), Matrix({{1, 2}})), {{4, 8}, {5, 10}},
                0);
    ExpectCells(PolyMultiply(1, -1, -1, 1, a, b), {{0, 0}, {0, 0}}, 0);
    EXPECT_EQ(PolyMultiply(1, 2, 2, 1, a, b).Err, numeric::PolyOk);
}

TEST(PolyMultiply, RefusesSizesThatDoNotFit) {
    const TPolyMatrix a = Matrix({{1, 2, 3}, {4, 5, 6}});
    const TPolyMatrix b = Matrix({{7, 8}, {9, 10}, {11, 12}});
    struct Row {
        std::string name;
        int aRowHigh;
        int aColHigh;
        int bRowHigh;
        int bColHigh;
    };
    const std::vector<Row> rows = {
        {"inner sizes differ", 1, 2, 1, 1},
        {"inner sizes differ the other way", 1, 1, 2, 1},
        {"A taller than the record", numeric::PolyMaxRows, 2, 2, 1},
        {"inner size beyond the record", 1, numeric::PolyMaxCols, numeric::PolyMaxCols, 1},
        {"B wider than the record", 1, 2, 2, numeric::PolyMaxCols},
        {"negative row high", -2, 2, 2, 1},
        {"negative inner high", 1, -2, -2, 1},
        {"negative column high", 1, 2, 2, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TPolyMatrix product =
            PolyMultiply(row.aRowHigh, row.aColHigh, row.bRowHigh, row.bColHigh, a, b);
        EXPECT_EQ(product.Err, numeric::PolyMultiplySizes);
        ExpectCells(product, {}, 0);
    }
}

// Symmetric [4 2 2; 2 2 1; 2 1 2]: det = 4 (4 - 1) - 2 (4 - 2) + 2 (2 - 4) = 4; cofactors
//   C00 = 3, C01 = -(4 - 2) = -2, C02 = 2 - 4 = -2, C11 = 8 - 4 = 4, C12 = -(4 - 4) = 0,
//   C22 = 8 - 4 = 4, so the inverse is [3 -2 -2; -2 4 0; -2 0 4] / 4.
// [4]: 1 / 4 (the cofactor is the empty determinant 1).
// Not symmetric: [1 2; 3 4] has det -2 and inverse [4 -2; -3 1] / -2 = [-2 1; 1.5 -0.5]; the
// cofactor of [i][j] itself would give its transpose [-2 1.5; 1 -0.5].
TEST(PolyInverse, MatchesHandWorkedInverses) {
    struct Row {
        std::string name;
        Rows cells;
        Rows expected;
    };
    const std::vector<Row> rows = {
        {"symmetric 3 x 3",
         {{4, 2, 2}, {2, 2, 1}, {2, 1, 2}},
         {{0.75, -0.5, -0.5}, {-0.5, 1, 0}, {-0.5, 0, 1}}},
        {"1 x 1", {{4}}, {{0.25}}},
        {"not symmetric", {{1, 2}, {3, 4}}, {{-2, 1}, {1.5, -0.5}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TPolyMatrix m = Matrix(row.cells);
        const TPolyMatrix inverse = PolyInverse(m, m.RowHigh);
        EXPECT_EQ(inverse.Err, numeric::PolyOk);
        ExpectCells(inverse, row.expected, 1e-15);
    }
}

// M x inverse(M) is the identity for a matrix that is neither symmetric nor small.
TEST(PolyInverse, TimesTheMatrixGivesTheIdentity) {
    const TPolyMatrix m = Matrix(
        {{2, -1, 0, 3, 1}, {1, 4, -2, 0, 5}, {0, 3, 6, -1, 2}, {7, 0, 1, 2, -3}, {-2, 5, 0, 1, 4}});
    const TPolyMatrix inverse = PolyInverse(m, 4);
    ASSERT_EQ(inverse.Err, numeric::PolyOk);
    ExpectCells(
        PolyMultiply(4, 4, 4, 4, m, inverse),
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}},
        1e-13);
}

// The fit's digits come from the cofactor of cell [i][j] itself: on the normal matrix of ten
// points for the quadratic surface most of the 36 cofactors differ in their last bits from
// those of [j][i], although the two are equal in exact arithmetic.
TEST(PolyInverse, OfASymmetricMatrixTakesTheCofactorOfEachCellItself) {
    const double x[] = {0.1, 0.7, 0.2, 0.5, 0.3, 0.15, 0.33, 0.6, 0.05, 0.45};
    const double y[] = {0.1, 0.2, 0.6, 0.4, 0.05, 0.35, 0.33, 0.1, 0.8, 0.25};
    TPolyMatrix design;
    for (int i = 0; i < 10; ++i) {
        const double terms[] = {1, x[i], y[i], x[i] * x[i], x[i] * y[i], y[i] * y[i]};
        for (int t = 0; t < 6; ++t) {
            design.Cells[i][t] = terms[t];
        }
    }
    TPolyMatrix transposed;
    for (int i = 0; i < 10; ++i) {
        for (int t = 0; t < 6; ++t) {
            transposed.Cells[t][i] = design.Cells[i][t];
        }
    }
    const TPolyMatrix normal = PolyMultiply(5, 9, 9, 5, transposed, design);
    const TPolyMatrix inverse = PolyInverse(normal, 5);
    ASSERT_EQ(inverse.Err, numeric::PolyOk);

    const double det = PolyDeterminant(normal, 5);
    int differing = 0;
    for (int i = 0; i <= 5; ++i) {
        for (int j = 0; j <= 5; ++j) {
            const double sign = (i + j) % 2 == 0 ? 1 : -1;
            const double own = sign * PolyDeterminant(PolyMinor(normal, i, j), 4) / det;
            const double mirrored = sign * PolyDeterminant(PolyMinor(normal, j, i), 4) / det;
            EXPECT_EQ(inverse.Cells[i][j], own) << "cell [" << i << "][" << j << "]";
            differing += own != mirrored ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 0) << "the matrix no longer tells the two cofactors apart";
}

// Singular means a determinant of exactly 0 by the elimination, which is what the fit's -3 rests
// on; the tiny-pivot matrix of the determinant test (true determinant 2) counts as singular too.
TEST(PolyInverse, RefusesSingularAndUnsuitableMatrices) {
    TPolyMatrix wide = Matrix({{1, 2, 3}, {4, 5, 6}});
    struct Row {
        std::string name;
        TPolyMatrix m;
        int high;
    };
    const std::vector<Row> rows = {
        {"singular", Matrix({{1, 2}, {2, 4}}), 1},
        {"zero", Matrix({{0, 0}, {0, 0}}), 1},
        {"zero 1 x 1", Matrix({{0}}), 0},
        {"a tiny pivot swamps an invertible matrix", Matrix({{1e-20, 1, 1}, {1, 1, 2}, {1, 2, 1}}),
         2},
        {"not square", wide, 1},
        {"High is not RowHigh", Matrix({{4, 2, 2}, {2, 2, 1}, {2, 1, 2}}), 1},
        {"order beyond the record", TPolyMatrix{.RowHigh = 10, .ColHigh = 10}, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TPolyMatrix inverse = PolyInverse(row.m, row.high);
        EXPECT_EQ(inverse.Err, numeric::PolyInverseSingular);
        ExpectCells(inverse, {}, 0);
    }
}

struct Point {
    double X;
    double Y;
    double Z;
};

// PolyFit over the points, with Coef starting from sentinel cells so that what the fit writes
// and what it leaves can be told apart.
struct FitRun {
    TPolyVector X;
    TPolyVector Y;
    TPolyVector Z;
    TPolyMatrix Coef;

    explicit FitRun(const std::vector<Point>& points) {
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> z;
        for (const Point& p : points) {
            x.push_back(p.X);
            y.push_back(p.Y);
            z.push_back(p.Z);
        }
        X = Vector(x);
        Y = Vector(y);
        Z = Vector(z);
        for (auto& row : Coef.Cells) {
            for (double& cell : row) {
                cell = kSentinel;
            }
        }
        Coef.Err = 99;
        Coef.RowHigh = 7;
        Coef.ColHigh = 7;
    }

    FitRun& Fit(int n, int termHigh) {
        PolyFit(X, Y, Z, n, termHigh, Coef);
        return *this;
    }
};

// Least squares worked by hand.
// - Constant (term 1) through Z = 3, 5, 10: the normal equation 3 c = 18 gives the mean 6.
// - Line (terms 1, X) through (0,1), (1,3), (2,2), (3,5): mean X 1.5, mean Z 2.75,
//   Sxx = 2.25 + 0.25 + 0.25 + 2.25 = 5, Sxz = 2.625 - 0.125 - 0.375 + 3.375 = 5.5: slope 1.1,
//   intercept 2.75 - 1.1 * 1.5 = 1.1. Y plays no part.
// - Plane (1, X, Y) through the unit square's corners with Z = X Y = 0, 0, 0, 1: the normal
//   equations [4 2 2; 2 2 1; 2 1 2] c = [1 1 1] give, with b = c by symmetry, 4a + 4b = 1 and
//   2a + 3b = 1: b = c = 0.5, a = -0.25. (Residuals 0.25, -0.25, -0.25, 0.25 are orthogonal to
//   1, X and Y.)
// - Plane through five points of Z = 2 + 3X - Y: exactly those coefficients.
// - No term at all (TermHigh = -1): an empty fit, every coefficient 0.
TEST(PolyFit, MatchesHandWorkedLeastSquares) {
    struct Row {
        std::string name;
        std::vector<Point> points;
        int termHigh;
        std::vector<double> expected;
    };
    const std::vector<Row> rows = {
        {"mean", {{0, 0, 3}, {1, 0, 5}, {2, 0, 10}}, 0, {6}},
        {"line", {{0, 7, 1}, {1, 7, 3}, {2, 7, 2}, {3, 7, 5}}, 1, {1.1, 1.1}},
        {"plane through a saddle",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}},
         2,
         {-0.25, 0.5, 0.5}},
        {"plane through a plane",
         {{0, 0, 2}, {1, 0, 5}, {0, 1, 1}, {1, 1, 4}, {0.5, 0.25, 3.25}},
         2,
         {2, 3, -1}},
        {"no term", {{0, 0, 3}, {1, 0, 5}}, -1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FitRun run(row.points);
        run.Fit(static_cast<int>(row.points.size()), row.termHigh);
        ASSERT_EQ(run.Coef.Err, numeric::PolyOk);
        Rows column;
        for (double c : row.expected) {
            column.push_back({c});
        }
        EXPECT_EQ(run.Coef.RowHigh, row.termHigh);
        EXPECT_EQ(run.Coef.ColHigh, 0);
        if (!column.empty()) {
            ExpectCells(run.Coef, column, 1e-12);
        } else {
            for (int k = 0; k < numeric::PolyMaxTerms; ++k) {
                EXPECT_EQ(run.Coef.Cells[k][0], 0);
            }
        }
    }
}

double Quadratic(double x, double y) {
    return 1 + 2 * x + 3 * y + 4 * x * x + 5 * x * y + 6 * y * y;
}

double Cubic(double x, double y) {
    return Quadratic(x, y) + 7 * x * x * x + 8 * x * x * y + 9 * y * y * x + 10 * y * y * y;
}

// Points from a surface of the fitted terms come back as that surface. The normal equations
// square the condition of the design matrix: for the quadratic at these points (compositions,
// X + Y < 1) the normal matrix's 1-norm condition is about 1.5e4, so of the 16 digits about 4
// may go and the coefficients (up to 10) are good to about 1.5e4 * 2.2e-16 * 10 = 3e-11: the
// tolerance 1e-8 leaves room for how the rounding adds up and still flags any wrong term, sign
// or order, which are off by units. The full cubic through ten points is conditioned at about
// 2e8, so there 1e-4.
TEST(PolyFit, ReproducesASurfaceOfItsTermsFromEnoughPoints) {
    const std::vector<Point> six = {{0.1, 0.1, 0}, {0.7, 0.2, 0},  {0.2, 0.6, 0},
                                    {0.5, 0.4, 0}, {0.3, 0.05, 0}, {0.15, 0.35, 0}};
    std::vector<Point> ten = six;
    ten.insert(ten.end(), {{0.33, 0.33, 0}, {0.6, 0.1, 0}, {0.05, 0.8, 0}, {0.45, 0.25, 0}});
    struct Row {
        std::string name;
        std::vector<Point> points;
        int termHigh;
        double (*surface)(double, double);
        double tolerance;
    };
    const std::vector<Row> rows = {
        {"quadratic by six points", six, 5, Quadratic, 1e-8},
        {"quadratic by ten points", ten, 5, Quadratic, 1e-8},
        {"cubic by ten points", ten, 9, Cubic, 1e-4},
    };
    const Point queries[] = {{0, 0, 0}, {0.25, 0.25, 0}, {0.8, 0.1, 0}, {0.1, 0.9, 0}, {1, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FitRun run(row.points);
        for (int i = 0; i < static_cast<int>(row.points.size()); ++i) {
            run.Z.Values[i] = row.surface(row.points[i].X, row.points[i].Y);
        }
        run.Fit(static_cast<int>(row.points.size()), row.termHigh);
        ASSERT_EQ(run.Coef.Err, numeric::PolyOk);
        for (int k = 0; k <= row.termHigh; ++k) {
            EXPECT_NEAR(run.Coef.Cells[k][0], k + 1, row.tolerance) << "term " << k;
        }
        for (const Point& q : queries) {
            EXPECT_NEAR(PolyValue(run.Coef, q.X, q.Y), row.surface(q.X, q.Y), 10 * row.tolerance)
                << "at (" << q.X << ", " << q.Y << ")";
        }
    }
}

// Refusals write Err and nothing else.
// - Collinear points (0,0), (0.5,0.5), (1,1) for a plane: the X and Y columns are equal, the
//   normal matrix [3 1.5 1.5; 1.5 1.25 1.25; 1.5 1.25 1.25] eliminates in exact binary
//   fractions to a zero third pivot: determinant exactly 0.
// - Two points with the same X for a line: [2 1; 1 0.5], 0.5 - 1 * 0.5 = 0 exactly.
// - Five points of the grid (0, 0.5, 1) x (0, 0.5) for the six quadratic terms: fewer points
//   than terms, and here the elimination stays exact (binary fractions) and finds the zero.
TEST(PolyFit, RefusesWithTheDocumentedCodesAndWritesOnlyErr) {
    const std::vector<Point> three = {{0, 0, 1}, {0.5, 0.5, 2}, {1, 1, 3}};
    const std::vector<Point> six = {{0.1, 0.1, 1}, {0.7, 0.2, 2},  {0.2, 0.6, 3},
                                    {0.5, 0.4, 4}, {0.3, 0.05, 5}, {0.15, 0.35, 6}};
    std::vector<Point> eleven;
    for (int i = 0; i < numeric::PolyMaxPoints + 1; ++i) {
        eleven.push_back({0.05 * i, 0.9 - 0.07 * i, 100.0 + i});
    }
    struct Row {
        std::string name;
        std::vector<Point> points;
        int n;
        int termHigh;
        int zColHigh;
        int expected;
    };
    const std::vector<Row> rows = {
        {"no point", six, 0, 5, -1, numeric::PolyFitNoPoints},
        {"negative count", six, -3, 5, 5, numeric::PolyFitNoPoints},
        {"one Z value short", six, 6, 5, 4, numeric::PolyFitSizes},
        {"one Z value too many", six, 6, 5, 6, numeric::PolyFitSizes},
        {"Z without values", six, 6, 5, -1, numeric::PolyFitSizes},
        {"Z beyond its record", six, 6, 5, numeric::PolyMaxValues, numeric::PolyFitSizes},
        {"Z far below", six, 6, 5, -7, numeric::PolyFitSizes},
        {"more points than the vectors hold", eleven, numeric::PolyMaxPoints + 1, 5,
         numeric::PolyMaxPoints, numeric::PolyFitSizes},
        {"a term past the cubic", six, 6, numeric::PolyMaxTerms, 5, numeric::PolyFitSizes},
        {"TermHigh below -1", six, 6, -2, 5, numeric::PolyFitSizes},
        {"collinear points for a plane", three, 3, 2, 2, numeric::PolyFitSingular},
        {"one X for a line", {{0.5, 0, 1}, {0.5, 1, 2}}, 2, 1, 1, numeric::PolyFitSingular},
        {"five grid points for six terms",
         {{0, 0, 1}, {0.5, 0, 2}, {1, 0, 3}, {0, 0.5, 4}, {0.5, 0.5, 5}},
         5,
         5,
         4,
         numeric::PolyFitSingular},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FitRun run(row.points);
        run.Z.ColHigh = row.zColHigh;
        run.Fit(row.n, row.termHigh);
        EXPECT_EQ(run.Coef.Err, row.expected);
        EXPECT_EQ(run.Coef.RowHigh, 7);
        EXPECT_EQ(run.Coef.ColHigh, 7);
        for (const auto& cells : run.Coef.Cells) {
            for (double cell : cells) {
                ASSERT_EQ(cell, kSentinel);
            }
        }
    }
}

// All ten terms in their order at (2, 3): 1, 2, 3, 4, 6, 9, 8, 12, 18, 27; with coefficients
// 1..10 the sum is 1 + 4 + 9 + 16 + 30 + 54 + 56 + 96 + 162 + 270 = 698. Terms 7 and 8 (X^2 Y = 12
// and Y^2 X = 18) tell their order apart. Negative X or Y give 0 whatever the coefficients;
// -0 is not negative.
TEST(PolyValue, SumsTheTenTermsAndGivesZeroForNegativeCoordinates) {
    TPolyMatrix all;
    for (int k = 0; k < numeric::PolyMaxTerms; ++k) {
        all.Cells[k][0] = k + 1;
    }
    all.RowHigh = 9;
    all.ColHigh = 0;
    TPolyMatrix onlyTerm8;
    onlyTerm8.Cells[8][0] = 1;
    onlyTerm8.RowHigh = 9;
    onlyTerm8.ColHigh = 0;

    struct Row {
        std::string name;
        const TPolyMatrix& coef;
        double x;
        double y;
        double expected;
    };
    const std::vector<Row> rows = {
        {"all terms", all, 2, 3, 698},     {"origin", all, 0, 0, 1},
        {"minus zero", all, -0.0, 0, 1},   {"Y^2 X alone", onlyTerm8, 2, 3, 18},
        {"X = -0.01", all, -0.01, 0.5, 0}, {"Y = -0.01", all, 0.5, -0.01, 0},
        {"both negative", all, -1, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PolyValue(row.coef, row.x, row.y), row.expected);
    }
    EXPECT_TRUE(std::isnan(PolyValue(all, kNaN, 0.5)));
    EXPECT_TRUE(std::isnan(PolyValue(all, 0.5, kNaN)));
}

}  // namespace

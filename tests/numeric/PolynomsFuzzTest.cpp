#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

#include "numeric/Polynoms.h"

namespace {

using numeric::PolyMaxCols;
using numeric::PolyMaxPoints;
using numeric::PolyMaxRows;
using numeric::PolyMaxTerms;
using numeric::PolyMaxValues;
using numeric::TPolyMatrix;
using numeric::TPolyVector;

// Seeded hostile cells and sizes for every routine: NaN, infinities, huge and tiny values,
// repeated values (singular matrices), and every high index from below -1 to one past the
// record. Each routine must answer the code its sizes call for, leave a refused result empty,
// keep the cells a result does not mean at 0, and stay in its records (UndefinedBehaviorSanitizer
// checks every cell index against the record's bounds; guards around PolyFit's Coef tell a
// write beside it).
class PolynomsFuzz : public ::testing::Test {
  protected:
    std::mt19937 random{20261217};

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    double Cell(double previous) {
        static const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::lowest(),
                                          std::numeric_limits<double>::denorm_min(),
                                          0.0,
                                          -0.0,
                                          1e-300,
                                          1e300};
        switch (Pick(0, 19)) {
            case 0:
                return specials[Pick(0, 9)];
            case 1:
            case 2:
                return previous;  // repeats make equal rows and columns
            case 3:
                return 0;
            default:
                return std::uniform_real_distribution<double>(-10, 10)(random);
        }
    }

    TPolyMatrix Matrix() {
        TPolyMatrix m;
        double previous = 1;
        for (auto& row : m.Cells) {
            for (double& cell : row) {
                cell = previous = Cell(previous);
            }
        }
        m.Err = Pick(-3, 3);
        m.RowHigh = Pick(-2, PolyMaxRows);
        m.ColHigh = Pick(-2, PolyMaxCols);
        return m;
    }

    // Valid results hold 0 outside rows 0..RowHigh and columns 0..ColHigh; refused ones are
    // entirely 0 with no meaningful cell.
    static ::testing::AssertionResult WellFormed(const TPolyMatrix& m) {
        if (m.Err != numeric::PolyOk && (m.RowHigh != -1 || m.ColHigh != -1)) {
            return ::testing::AssertionFailure() << "a refused result has meaningful cells";
        }
        for (int r = 0; r < PolyMaxRows; ++r) {
            for (int c = 0; c < PolyMaxCols; ++c) {
                if ((r > m.RowHigh || c > m.ColHigh) && m.Cells[r][c] != 0) {
                    return ::testing::AssertionFailure() << "cell [" << r << "][" << c << "] is "
                                                         << m.Cells[r][c] << " outside the result";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PolynomsFuzz, DeterminantIsNaNExactlyForOrdersTheRecordCannotHold) {
    for (int round = 0; round < 20000; ++round) {
        const TPolyMatrix m = Matrix();
        const int high = Pick(-3, PolyMaxCols + 1);
        const double det = numeric::PolyDeterminant(m, high);
        if (high < -1 || high >= PolyMaxCols) {
            ASSERT_TRUE(std::isnan(det)) << "round " << round << ", High " << high;
        } else if (high == -1) {
            ASSERT_EQ(det, 1) << "round " << round;
        }
    }
}

TEST_F(PolynomsFuzz, MinorAnswersItsCodeAndShrinksByOne) {
    for (int round = 0; round < 20000; ++round) {
        const TPolyMatrix m = Matrix();
        const int row = Pick(-2, PolyMaxRows);
        const int col = Pick(-2, PolyMaxCols);
        const TPolyMatrix minor = numeric::PolyMinor(m, row, col);
        const bool meaningful = m.RowHigh >= -1 && m.RowHigh < PolyMaxRows && m.ColHigh >= -1 &&
                                m.ColHigh < PolyMaxCols && row >= 0 && row <= m.RowHigh &&
                                col >= 0 && col <= m.ColHigh;
        ASSERT_EQ(minor.Err, meaningful ? numeric::PolyOk : numeric::PolyMinorNoSuchCell)
            << "round " << round;
        ASSERT_TRUE(WellFormed(minor)) << "round " << round;
        if (meaningful) {
            ASSERT_EQ(minor.RowHigh, m.RowHigh - 1) << "round " << round;
            ASSERT_EQ(minor.ColHigh, m.ColHigh - 1) << "round " << round;
        }
    }
}

TEST_F(PolynomsFuzz, ProductAnswersItsCodeForEverySize) {
    for (int round = 0; round < 20000; ++round) {
        const TPolyMatrix a = Matrix();
        const TPolyMatrix b = Matrix();
        const int aRowHigh = Pick(-2, PolyMaxRows);
        const int aColHigh = Pick(-2, PolyMaxCols);
        const int bRowHigh = Pick(0, 3) == 0 ? Pick(-2, PolyMaxRows) : aColHigh;
        const int bColHigh = Pick(-2, PolyMaxCols);
        const TPolyMatrix r = numeric::PolyMultiply(aRowHigh, aColHigh, bRowHigh, bColHigh, a, b);
        const bool fits = bRowHigh == aColHigh && aRowHigh >= -1 && aRowHigh < PolyMaxRows &&
                          aColHigh >= -1 && aColHigh < PolyMaxCols && bColHigh >= -1 &&
                          bColHigh < PolyMaxCols;
        ASSERT_EQ(r.Err, fits ? numeric::PolyOk : numeric::PolyMultiplySizes) << "round " << round;
        ASSERT_TRUE(WellFormed(r)) << "round " << round;
        if (fits) {
            ASSERT_EQ(r.RowHigh, aRowHigh) << "round " << round;
            ASSERT_EQ(r.ColHigh, bColHigh) << "round " << round;
        }
    }
}

// The inverse answers -1 for anything but a square of the order asked for that the record can
// hold, and for a determinant of exactly 0; it does not promise an accurate inverse of hostile
// cells: the elimination uses a tiny pivot (1e-300, a denormal) as it is, by design.
TEST_F(PolynomsFuzz, InverseAnswersItsCodeForEveryShapeAndOrder) {
    for (int round = 0; round < 4000; ++round) {
        TPolyMatrix m = Matrix();
        const int high = Pick(-2, PolyMaxCols);
        if (Pick(0, 3) != 0) {
            m.RowHigh = m.ColHigh = high;  // mostly square of the order asked for
        }
        const TPolyMatrix inverse = numeric::PolyInverse(m, high);
        const bool square =
            high >= -1 && high < PolyMaxCols && m.RowHigh == high && m.ColHigh == high;
        if (!square || numeric::PolyDeterminant(m, high) == 0) {
            ASSERT_EQ(inverse.Err, numeric::PolyInverseSingular) << "round " << round;
        } else {
            ASSERT_EQ(inverse.Err, numeric::PolyOk) << "round " << round;
            ASSERT_EQ(inverse.RowHigh, high) << "round " << round;
            ASSERT_EQ(inverse.ColHigh, high) << "round " << round;
        }
        ASSERT_TRUE(WellFormed(inverse)) << "round " << round;
    }
}

// Coef between guard cells; what the fit may write and what it must leave depends on its code.
struct GuardedCoef {
    double Before[4];
    TPolyMatrix Coef;
    double After[4];
};

TEST_F(PolynomsFuzz, FitAnswersItsCodeAndWritesOnlyWhatItShould) {
    constexpr double kGuard = 12345.678;
    for (int round = 0; round < 6000; ++round) {
        TPolyVector x;
        TPolyVector y;
        TPolyVector z;
        double px = 0.3;
        double py = 0.3;
        double pz = 1000;
        for (int i = 0; i < PolyMaxValues; ++i) {
            // Compositions, mostly: fractions, now and then a hostile value.
            x.Values[i] = px = Pick(0, 9) == 0 ? Cell(px) : std::ldexp(Pick(0, 64), -6);
            y.Values[i] = py = Pick(0, 9) == 0 ? Cell(py) : std::ldexp(Pick(0, 64), -6);
            z.Values[i] = pz = Pick(0, 9) == 0 ? Cell(pz) : 1000 + Pick(-300, 300);
        }
        const int n = Pick(-2, PolyMaxPoints + 1);
        const int termHigh = Pick(-3, PolyMaxTerms);
        x.ColHigh = Pick(-2, PolyMaxValues);  // not consulted
        y.ColHigh = n - 1;
        z.ColHigh = Pick(0, 4) == 0 ? Pick(-2, PolyMaxValues) : n - 1;

        GuardedCoef guarded;
        std::fill(std::begin(guarded.Before), std::end(guarded.Before), kGuard);
        std::fill(std::begin(guarded.After), std::end(guarded.After), kGuard);
        guarded.Coef = Matrix();
        const TPolyMatrix before = guarded.Coef;

        numeric::PolyFit(x, y, z, n, termHigh, guarded.Coef);
        const TPolyMatrix& coef = guarded.Coef;

        for (int g = 0; g < 4; ++g) {
            ASSERT_EQ(guarded.Before[g], kGuard) << "round " << round;
            ASSERT_EQ(guarded.After[g], kGuard) << "round " << round;
        }
        if (n <= 0) {
            ASSERT_EQ(coef.Err, numeric::PolyFitNoPoints) << "round " << round;
        } else if (n > PolyMaxPoints || termHigh < -1 || termHigh >= PolyMaxTerms) {
            ASSERT_EQ(coef.Err, numeric::PolyFitSizes) << "round " << round;
        } else if (z.ColHigh != n - 1) {
            ASSERT_TRUE(coef.Err == numeric::PolyFitSizes || coef.Err == numeric::PolyFitSingular)
                << "round " << round << ": " << coef.Err;
        } else {
            ASSERT_TRUE(coef.Err == numeric::PolyOk || coef.Err == numeric::PolyFitSingular)
                << "round " << round << ": " << coef.Err;
        }

        if (coef.Err != numeric::PolyOk) {
            // Bit for bit: NaN cells included.
            ASSERT_EQ(std::memcmp(before.Cells, coef.Cells, sizeof coef.Cells), 0)
                << "round " << round << ": a refused fit wrote cells";
            ASSERT_EQ(coef.RowHigh, before.RowHigh) << "round " << round;
            ASSERT_EQ(coef.ColHigh, before.ColHigh) << "round " << round;
            continue;
        }
        ASSERT_EQ(coef.RowHigh, termHigh) << "round " << round;
        ASSERT_EQ(coef.ColHigh, 0) << "round " << round;
        ASSERT_TRUE(WellFormed(coef)) << "round " << round;
        ASSERT_EQ(numeric::PolyValue(coef, -0.01, 0.5), 0) << "round " << round;
    }
}

TEST_F(PolynomsFuzz, ValueIsZeroForNegativeCoordinatesWhateverTheCoefficients) {
    for (int round = 0; round < 20000; ++round) {
        const TPolyMatrix coef = Matrix();
        const double x = Cell(0.5);
        const double y = Cell(0.5);
        const double value = numeric::PolyValue(coef, x, y);
        if (x < 0 || y < 0) {
            ASSERT_EQ(value, 0) << "round " << round;
        }
    }
}

}  // namespace

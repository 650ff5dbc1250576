#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numeric/Spl.h"

namespace {

using numeric::CubicSpline;
using numeric::SplineMaxKnots;

constexpr double kSentinel = -12345.5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Knot {
    double X;
    double Y;
};

// One call of CubicSpline over 1-based copies of the knots and abscissas; Out starts filled with
// kSentinel so that untouched results can be seen.
struct SplineRun {
    double X[SplineMaxKnots + 1] = {};
    double Y[SplineMaxKnots + 1] = {};
    std::vector<double> T;
    std::vector<double> Out;
    std::uint8_t Err = 255;

    // Knots past the working storage are dropped; n may still claim them.
    SplineRun(const std::vector<Knot>& knots, const std::vector<double>& at) {
        int i = 1;
        for (const Knot& k : knots) {
            if (i > SplineMaxKnots) {
                break;
            }
            X[i] = k.X;
            Y[i] = k.Y;
            ++i;
        }
        T.push_back(0);
        T.insert(T.end(), at.begin(), at.end());
        Out.assign(T.size(), kSentinel);
    }

    SplineRun& Fit(int n) {
        CubicSpline(n, X, Y, Err, Out.data(), T.data(), static_cast<int>(T.size()) - 1);
        return *this;
    }
};

// Reference values worked by hand.
//
// Arch (0,0), (1,1), (2,0); h_1 = h_2 = 1; the same knots right to left give the same curve.
//   alpha_2 = 3 * ((0 - 1) / 1 - (1 - 0) / 1) = -6;  l_2 = 2 * (2 - 0) = 4;  z_2 = -6 / 4
//   c_2 = z_2 = -1.5, c_1 = c_3 = 0
//   b_1 = 1 - (c_2 + 0) / 3 = 1.5,  d_1 = c_2 / 3 = -0.5
//   b_2 = -1 - (0 + 2 c_2) / 3 = 0,  d_2 = (0 - c_2) / 3 = 0.5
//   S(0.5) = 1.5 * 0.5 - 0.5 * 0.125 = 0.6875
//   S(1.5) = 1 + 0 - 1.5 * 0.25 + 0.5 * 0.125 = 0.6875
//   S(-1) = -1.5 + 0.5 = -1 (first cubic),  S(3) = 1 - 1.5 * 4 + 0.5 * 8 = -1 (last cubic)
//   c_2 itself shows as the curvature at the middle knot: S(1 + e) = 1 + c_2 e^2 + d_2 e^3.
//
// (0,0), (1,1), (3,0): h_1 = 1, h_2 = 2; alpha_2 = 3 * (-1/2 - 1) = -4.5; l_2 = 2 * 3 = 6;
//   c_2 = -0.75; b_1 = 1 - c_2 / 3 = 1.25, d_1 = -0.25; b_2 = -1/2 - 2 (2 c_2) / 3 = 0.5,
//   d_2 = 0.75 / 6 = 0.125.  S(0.5) = 0.625 - 0.03125 = 0.59375;
//   S(2) = 1 + 0.5 - 0.75 + 0.125 = 0.875.
//
// (0,0), (1,1), (2,0), (3,1), unit steps: 4 c_2 + c_3 = -6, c_2 + 4 c_3 = 6, so c_2 = -2,
//   c_3 = 2. b_1 = 5/3, d_1 = -2/3: S(0.5) = 5/6 - 1/12 = 0.75. b_2 = -1/3, d_2 = 4/3:
//   S(1.5) = 1 - 1/6 - 1/2 + 1/6 = 0.5. b_3 = -1/3, d_3 = -2/3: S(2.5) = -1/6 + 1/2 - 1/12 = 0.25,
//   S(4) = -2/3 + 8 - 16/3 = 2, and S(-1) = -5/3 + 2/3 = -1 on the first cubic.
//
// Knots on a line carry no curvature: every c is 0 and the spline is the line itself.
TEST(CubicSpline, MatchesHandWorkedReferenceValues) {
    struct Row {
        std::string name;
        std::vector<Knot> knots;
        std::vector<double> at;
        std::vector<double> expected;
    };
    const std::vector<Row> rows = {
        {"arch",
         {{0, 0}, {1, 1}, {2, 0}},
         {0.5, 1.5, 1, 0, 2, -1, 3, 1.1},
         {0.6875, 0.6875, 1, 0, 0, -1, -1, 1 - 1.5 * 0.01 + 0.5 * 0.001}},
        {"arch right to left", {{2, 0}, {1, 1}, {0, 0}}, {0.5, 1.5, 3}, {0.6875, 0.6875, -1}},
        {"unequal steps", {{0, 0}, {1, 1}, {3, 0}}, {0.5, 2, 3}, {0.59375, 0.875, 0}},
        {"four knots",
         {{0, 0}, {1, 1}, {2, 0}, {3, 1}},
         {0.5, 1.5, 2.5, 4, -1},
         {0.75, 0.5, 0.25, 2, -1}},
        {"collinear knots",
         {{0, 1}, {0.5, 2}, {2, 5}, {7, 15}},
         {-2, 0.25, 1, 3, 10},
         {-3, 1.5, 3, 7, 21}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SplineRun run(row.knots, row.at);
        run.Fit(static_cast<int>(row.knots.size()));
        ASSERT_EQ(run.Err, numeric::SplineOk);
        for (std::size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_NEAR(run.Out[i + 1], row.expected[i], 1e-12) << "at x = " << row.at[i];
        }
    }
}

TEST(CubicSpline, PassesThroughEveryKnotOfTenKnots) {
    SplineRun run({{0, 3},
                   {1.5, -2},
                   {2, 7},
                   {4, 0.5},
                   {4.2, 1},
                   {6, 10},
                   {7, -4},
                   {9.5, 2},
                   {10, 2.5},
                   {12, 0}},
                  {0, 1.5, 2, 4, 4.2, 6, 7, 9.5, 10, 12});
    run.Fit(SplineMaxKnots);
    ASSERT_EQ(run.Err, numeric::SplineOk);
    for (int i = 1; i <= SplineMaxKnots; ++i) {
        EXPECT_NEAR(run.Out[i], run.Y[i], 1e-9) << "knot " << i;
    }
}

TEST(CubicSpline, ReversedKnotsGiveTheSameCurveAndComeBackInTheirOrder) {
    const std::vector<double> at = {-0.5, 0.3, 1, 1.7, 2.9, 4.4, 6};
    SplineRun forward({{0, 0}, {1, 2}, {2.5, 1}, {5, 4}}, at);
    forward.Fit(4);
    SplineRun reversed({{5, 4}, {2.5, 1}, {1, 2}, {0, 0}}, at);
    reversed.Fit(4);

    ASSERT_EQ(forward.Err, numeric::SplineOk);
    ASSERT_EQ(reversed.Err, numeric::SplineOk);
    for (std::size_t i = 1; i < forward.Out.size(); ++i) {
        EXPECT_DOUBLE_EQ(reversed.Out[i], forward.Out[i]) << "at x = " << forward.T[i];
    }
    const double givenX[] = {0, 5, 2.5, 1, 0};
    const double givenY[] = {0, 4, 1, 2, 0};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(reversed.X[i], givenX[i]);
        EXPECT_EQ(reversed.Y[i], givenY[i]);
    }
}

// Each interval may overwrite the code, so the last offending one decides; a decreasing run is
// retried reversed and then answers what the reversed knots give.
TEST(CubicSpline, RefusesUnsuitableKnotsWithTheirCodeAndLeavesOutUntouched) {
    struct Row {
        std::string name;
        std::vector<Knot> knots;
        int n;
        std::uint8_t expected;
    };
    const std::vector<Row> rows = {
        {"single knot", {{1, 1}}, 1, numeric::SplineTooFewKnots},
        {"no knot", {}, 0, numeric::SplineTooFewKnots},
        {"negative count", {}, -4, numeric::SplineTooFewKnots},
        {"up then down", {{0, 0}, {1, 1}, {0.5, 2}}, 3, numeric::SplineNotMonotonic},
        {"down then up", {{3, 0}, {1, 1}, {2, 2}}, 3, numeric::SplineNotMonotonic},
        {"0.05 apart", {{0, 0}, {0.05, 1}}, 2, numeric::SplineKnotsTooClose},
        {"vertical pair", {{3, 0}, {3, 5}}, 2, numeric::SplineKnotsTooClose},
        {"vertical step inside", {{0, 0}, {4, 1}, {4, 3}, {6, 2}}, 4, numeric::SplineKnotsTooClose},
        {"short decreasing step is both", {{0.05, 0}, {0, 1}}, 2, numeric::SplineKnotsTooClose},
        {"last interval short after a turn",
         {{0, 0}, {1, 1}, {0.5, 2}, {0.55, 3}},
         4,
         numeric::SplineKnotsTooClose},
        {"short then turning", {{0, 0}, {0.05, 1}, {-1, 2}}, 3, numeric::SplineNotMonotonic},
        {"turning then short, short when reversed",
         {{0, 0}, {-1, 1}, {-1.05, 2}},
         3,
         numeric::SplineKnotsTooClose},
        {"more knots than storage",
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}},
         SplineMaxKnots + 1,
         numeric::SplineNotMonotonic},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SplineRun run(row.knots, {0.25, 1, 2});
        run.Fit(row.n);
        EXPECT_EQ(run.Err, row.expected);
        for (double v : run.Out) {
            EXPECT_EQ(v, kSentinel);
        }
    }
}

TEST(CubicSpline, KnotsComeBackInTheirOrderWhenTheReversedAttemptFails) {
    SplineRun run({{0, 10}, {1, 11}, {0.5, 12}}, {0.2});
    run.Fit(3);
    ASSERT_EQ(run.Err, numeric::SplineNotMonotonic);
    EXPECT_EQ(run.X[1], 0);
    EXPECT_EQ(run.X[3], 0.5);
    EXPECT_EQ(run.Y[1], 10);
    EXPECT_EQ(run.Y[3], 12);
}

// Two knots leave every c and d at 0: the straight line through them, also beyond them.
TEST(CubicSpline, TwoKnotsInterpolateAndExtrapolateLinearly) {
    SplineRun run({{1, 2}, {3, 6}}, {0, 1, 2, 3, 5, -1.5});
    run.Fit(2);
    ASSERT_EQ(run.Err, numeric::SplineOk);
    const double expected[] = {0, 0, 2, 4, 6, 10, -3};
    for (std::size_t i = 1; i < run.Out.size(); ++i) {
        EXPECT_DOUBLE_EQ(run.Out[i], expected[i]) << "at x = " << run.T[i];
    }
}

TEST(CubicSpline, NoAbscissasEvaluatesNothing) {
    SplineRun run({{0, 0}, {1, 1}, {2, 0}}, {});
    CubicSpline(3, run.X, run.Y, run.Err, run.Out.data(), run.T.data(), 0);
    EXPECT_EQ(run.Err, numeric::SplineOk);
    EXPECT_EQ(run.Out[0], kSentinel);
}

// A NaN abscissa fails every width test as "not >= 0"; NaN or infinite ordinates and
// abscissas reach the values as NaN instead of crashing.
TEST(CubicSpline, NonFiniteInputGivesACodeOrNonFiniteValuesWithoutCrashing) {
    {
        SplineRun run({{0, 0}, {kNaN, 1}, {2, 0}}, {0.5});
        run.Fit(3);
        EXPECT_EQ(run.Err, numeric::SplineNotMonotonic);
        EXPECT_EQ(run.Out[1], kSentinel);
        EXPECT_EQ(run.X[1], 0);
        EXPECT_TRUE(std::isnan(run.X[2]));
        EXPECT_EQ(run.X[3], 2);
    }
    {
        SplineRun run({{0, 0}, {1, kNaN}, {2, 0}}, {0.5, 1.5});
        run.Fit(3);
        EXPECT_EQ(run.Err, numeric::SplineOk);
        EXPECT_TRUE(std::isnan(run.Out[1]));
        EXPECT_TRUE(std::isnan(run.Out[2]));
    }
    {
        SplineRun run({{0, 0}, {1, 1}, {kInf, 0}}, {0.5, kNaN});
        run.Fit(3);
        EXPECT_EQ(run.Err, numeric::SplineOk);
        EXPECT_FALSE(std::isfinite(run.Out[1]));
        EXPECT_FALSE(std::isfinite(run.Out[2]));
    }
    {
        SplineRun run({{0, 0}, {kInf, 1}, {kInf, 2}}, {0.5});
        run.Fit(3);
        EXPECT_EQ(run.Err, numeric::SplineNotMonotonic);
        EXPECT_EQ(run.Out[1], kSentinel);
    }
}

}  // namespace

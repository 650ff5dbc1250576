#include "numeric/Spl.h"

#include <algorithm>
#include <cmath>

// The spline on [X_j, X_(j+1)] is a_j + b_j*u + c_j*u^2 + d_j*u^3 with u = x - X_j. The c_j
// are half the second derivatives at the knots; "natural" pins c_1 = c_n = 0.

namespace numeric {

namespace {

using KnotArray = double[SplineMaxKnots + 1];

// Widths h_i = X_(i+1) - X_i of the knot intervals and the verdict on them. Every offending
// interval overwrites the code, so the last one decides; a negative width reports 2 even when
// it is also short. A NaN width is "not >= 0" and therefore reports 2.
std::uint8_t CheckIntervals(int n, const KnotArray& X, KnotArray& h) {
    std::uint8_t err = SplineOk;
    for (int i = 1; i <= n - 1; ++i) {
        h[i] = X[i + 1] - X[i];
        if (std::fabs(h[i]) < 0.1) {
            err = SplineKnotsTooClose;
        }
        if (!(h[i] >= 0)) {
            err = SplineNotMonotonic;
        }
    }
    return err;
}

void ReverseKnots(int n, KnotArray& X, KnotArray& Y) {
    std::reverse(X + 1, X + n + 1);
    std::reverse(Y + 1, Y + n + 1);
}

// Fits the natural spline through knots whose widths h passed CheckIntervals and evaluates it.
void FitAndEvaluate(int n, const KnotArray& X, const KnotArray& Y, const KnotArray& h, double* Out,
                    const double* T, int m) {
    KnotArray a{};
    KnotArray b{};
    KnotArray c{};
    KnotArray d{};
    KnotArray alpha{};
    KnotArray l{};
    KnotArray mu{};
    KnotArray z{};

    for (int i = 1; i <= n; ++i) {
        a[i] = Y[i];
    }
    for (int i = 2; i <= n - 1; ++i) {
        alpha[i] = 3 * (a[i + 1] * h[i - 1] - a[i] * (X[i + 1] - X[i - 1]) + a[i - 1] * h[i]) /
                   (h[i - 1] * h[i]);
    }

    // Forward sweep of the tridiagonal system for c_2 .. c_(n-1).
    l[1] = 1;
    mu[1] = 0;
    z[1] = 0;
    for (int i = 2; i <= n - 1; ++i) {
        l[i] = 2 * (X[i + 1] - X[i - 1]) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }

    c[n] = 0;
    for (int j = n - 1; j >= 1; --j) {
        c[j] = z[j] - mu[j] * c[j + 1];
    }
    for (int j = n - 1; j >= 1; --j) {
        b[j] = (a[j + 1] - a[j]) / h[j] - h[j] * (c[j + 1] + 2 * c[j]) / 3;
        d[j] = (c[j + 1] - c[j]) / (3 * h[j]);
    }

    for (int i = 1; i <= m; ++i) {
        // An abscissa on a knot belongs to the interval on its left; before the first knot the
        // first cubic extrapolates, after the last knot the last one.
        int j = 1;
        for (int k = n - 1; k >= 1; --k) {
            if (X[k] < T[i]) {
                j = k;
                break;
            }
        }
        const double u = T[i] - X[j];
        Out[i] = a[j] + u * (b[j] + u * (c[j] + u * d[j]));
    }
}

}  // namespace

void CubicSpline(int n, double (&X)[SplineMaxKnots + 1], double (&Y)[SplineMaxKnots + 1],
                 std::uint8_t& Err, double* Out, const double* T, int m) {
    if (n <= 1) {
        Err = SplineTooFewKnots;
        return;
    }
    if (n > SplineMaxKnots) {
        Err = SplineNotMonotonic;
        return;
    }

    KnotArray h{};
    Err = CheckIntervals(n, X, h);
    if (Err == SplineNotMonotonic) {
        ReverseKnots(n, X, Y);
        Err = CheckIntervals(n, X, h);
        if (Err == SplineOk) {
            FitAndEvaluate(n, X, Y, h, Out, T, m);
        }
        ReverseKnots(n, X, Y);
        return;
    }
    if (Err == SplineOk) {
        FitAndEvaluate(n, X, Y, h, Out, T, m);
    }
}

}  // namespace numeric

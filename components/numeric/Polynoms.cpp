#include "numeric/Polynoms.h"

#include <cmath>
#include <limits>
#include <utility>

namespace numeric {

namespace {

bool HoldsRowHigh(int high) {
    return high >= -1 && high < PolyMaxRows;
}
bool HoldsColHigh(int high) {
    return high >= -1 && high < PolyMaxCols;
}

TPolyMatrix Refused(int err) {
    TPolyMatrix refused;
    refused.Err = err;
    return refused;
}

// Term k of the fixed order 1, X, Y, X^2, X*Y, Y^2, X^3, X^2*Y, Y^2*X, Y^3. The powers go through
// pow, as the fitted digits were designed with.
double Term(int k, double x, double y) {
    switch (k) {
        case 0:
            return 1;
        case 1:
            return x;
        case 2:
            return y;
        case 3:
            return std::pow(x, 2);
        case 4:
            return x * y;
        case 5:
            return std::pow(y, 2);
        case 6:
            return std::pow(x, 3);
        case 7:
            return std::pow(x, 2) * y;
        case 8:
            return std::pow(y, 2) * x;
        default:
            return std::pow(y, 3);
    }
}

// Exactly symmetric, as every normal matrix Xt Xd is: both cells sum the same products in the
// same order. NaN cells pair with NaN cells there.
bool IsSymmetric(const TPolyMatrix& M, int high) {
    for (int i = 0; i <= high; ++i) {
        for (int j = i + 1; j <= high; ++j) {
            const double upper = M.Cells[i][j];
            const double lower = M.Cells[j][i];
            if (!(upper == lower || (std::isnan(upper) && std::isnan(lower)))) {
                return false;
            }
        }
    }
    return true;
}

// For the design matrix: at most 10 rows (points), so the transpose fits the record's columns.
TPolyMatrix Transpose(const TPolyMatrix& M) {
    TPolyMatrix T;
    for (int r = 0; r <= M.RowHigh; ++r) {
        for (int c = 0; c <= M.ColHigh; ++c) {
            T.Cells[c][r] = M.Cells[r][c];
        }
    }
    T.RowHigh = M.ColHigh;
    T.ColHigh = M.RowHigh;
    return T;
}

}  // namespace

double PolyDeterminant(TPolyMatrix M, int High) {
    if (High < -1 || High >= PolyMaxCols) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    int swaps = 0;
    for (int k = 0; k <= High; ++k) {
        if (M.Cells[k][k] == 0) {
            int r = k + 1;
            while (r <= High && M.Cells[r][k] == 0) {
                ++r;
            }
            if (r > High) {
                return 0;
            }
            std::swap(M.Cells[r], M.Cells[k]);
            ++swaps;
        }
        for (int r = k + 1; r <= High; ++r) {
            const double f = M.Cells[r][k] / M.Cells[k][k];
            for (int c = k; c <= High; ++c) {
                M.Cells[r][c] = M.Cells[r][c] - M.Cells[k][c] * f;
            }
        }
    }
    double det = 1;
    for (int k = 0; k <= High; ++k) {
        det *= M.Cells[k][k];
    }
    return swaps % 2 == 0 ? det : -det;
}

TPolyMatrix PolyMinor(const TPolyMatrix& M, int Row, int Col) {
    if (!HoldsRowHigh(M.RowHigh) || !HoldsColHigh(M.ColHigh) || Row < 0 || Row > M.RowHigh ||
        Col < 0 || Col > M.ColHigh) {
        return Refused(PolyMinorNoSuchCell);
    }
    TPolyMatrix minor;
    for (int r = 0; r < M.RowHigh; ++r) {
        const int from = r < Row ? r : r + 1;
        for (int c = 0; c < M.ColHigh; ++c) {
            minor.Cells[r][c] = M.Cells[from][c < Col ? c : c + 1];
        }
    }
    minor.RowHigh = M.RowHigh - 1;
    minor.ColHigh = M.ColHigh - 1;
    return minor;
}

TPolyMatrix PolyMultiply(int ARowHigh, int AColHigh, int BRowHigh, int BColHigh,
                         const TPolyMatrix& A, const TPolyMatrix& B) {
    if (BRowHigh != AColHigh || !HoldsRowHigh(ARowHigh) || !HoldsColHigh(AColHigh) ||
        !HoldsColHigh(BColHigh)) {
        return Refused(PolyMultiplySizes);
    }
    TPolyMatrix R;
    for (int i = 0; i <= ARowHigh; ++i) {
        for (int k = 0; k <= BColHigh; ++k) {
            double sum = 0;
            for (int j = 0; j <= AColHigh; ++j) {
                sum += A.Cells[i][j] * B.Cells[j][k];
            }
            R.Cells[i][k] = sum;
        }
    }
    R.RowHigh = ARowHigh;
    R.ColHigh = BColHigh;
    return R;
}

TPolyMatrix PolyInverse(const TPolyMatrix& M, int High) {
    if (!HoldsColHigh(High) || M.RowHigh != High || M.ColHigh != High) {
        return Refused(PolyInverseSingular);
    }
    const double D = PolyDeterminant(M, M.RowHigh);
    if (D == 0) {
        return Refused(PolyInverseSingular);
    }
    // Cell [i][j] of the inverse is the cofactor of [j][i]. On a symmetric M the cofactor of
    // [i][j] is the same number in exact arithmetic, and it is the one the fit's digits come from.
    const bool symmetric = IsSymmetric(M, High);
    TPolyMatrix R;
    for (int i = 0; i <= M.RowHigh; ++i) {
        for (int j = 0; j <= M.ColHigh; ++j) {
            const TPolyMatrix minor = symmetric ? PolyMinor(M, i, j) : PolyMinor(M, j, i);
            const double sign = (i + j) % 2 == 0 ? 1 : -1;
            R.Cells[i][j] = sign * PolyDeterminant(minor, High - 1) / D;
        }
    }
    R.RowHigh = M.RowHigh;
    R.ColHigh = M.ColHigh;
    return R;
}

void PolyFit(const TPolyVector& X, const TPolyVector& Y, const TPolyVector& Z, int N, int TermHigh,
             TPolyMatrix& Coef) {
    if (N <= 0) {
        Coef.Err = PolyFitNoPoints;
        return;
    }
    if (N > PolyMaxPoints || TermHigh < -1 || TermHigh >= PolyMaxTerms) {
        Coef.Err = PolyFitSizes;
        return;
    }
    const int terms = TermHigh + 1;

    // The design matrix: one row per point, one column per term.
    TPolyMatrix Xd;
    for (int i = 0; i < N; ++i) {
        for (int t = 0; t < terms; ++t) {
            Xd.Cells[i][t] = Term(t, X.Values[i], Y.Values[i]);
        }
    }
    Xd.RowHigh = N - 1;
    Xd.ColHigh = terms - 1;
    const TPolyMatrix Xt = Transpose(Xd);

    const TPolyMatrix normal = PolyMultiply(Xt.RowHigh, Xt.ColHigh, Xd.RowHigh, Xd.ColHigh, Xt, Xd);
    if (normal.Err != PolyOk) {
        Coef.Err = PolyFitSizes;
        return;
    }
    const TPolyMatrix inverse = PolyInverse(normal, terms - 1);
    if (inverse.Err != PolyOk) {
        Coef.Err = PolyFitSingular;
        return;
    }
    const TPolyMatrix P =
        PolyMultiply(inverse.RowHigh, inverse.ColHigh, Xt.RowHigh, Xt.ColHigh, inverse, Xt);
    if (P.Err != PolyOk) {
        Coef.Err = PolyFitSizes;
        return;
    }

    // Z as a column of Z.ColHigh + 1 values; the product refuses it unless that is N.
    if (Z.ColHigh < -1 || Z.ColHigh >= PolyMaxValues) {
        Coef.Err = PolyFitSizes;
        return;
    }
    TPolyMatrix Zc;
    for (int r = 0; r <= Z.ColHigh; ++r) {
        Zc.Cells[r][0] = Z.Values[r];
    }
    Zc.RowHigh = Z.ColHigh;
    Zc.ColHigh = 0;
    const TPolyMatrix C = PolyMultiply(P.RowHigh, P.ColHigh, Zc.RowHigh, Zc.ColHigh, P, Zc);
    if (C.Err != PolyOk) {
        Coef.Err = PolyFitSizes;
        return;
    }

    Coef = TPolyMatrix{};
    for (int k = 0; k < terms; ++k) {
        Coef.Cells[k][0] = C.Cells[k][0];
    }
    Coef.RowHigh = terms - 1;
    Coef.ColHigh = 0;
    Coef.Err = PolyOk;
}

double PolyValue(const TPolyMatrix& Coef, double X, double Y) {
    if (X < 0 || Y < 0) {
        return 0;
    }
    double sum = 0;
    for (int k = 0; k < PolyMaxTerms; ++k) {
        sum += Coef.Cells[k][0] * Term(k, X, Y);
    }
    return sum;
}

}  // namespace numeric

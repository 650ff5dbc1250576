#pragma once

// A polynomial surface Z = f(X, Y) of up to third degree fitted by least squares to at most ten
// scattered points, and the small fixed-size matrix arithmetic it is built on. The ternary
// control fits the first six terms (a full quadratic surface) to the temperature points of an
// area, with X and Y as composition fractions, and evaluates the fit at one composition.
//
// The fit solves the normal equations (Xt Xd) C = Xt Z, where Xd holds one row per point with
// the terms evaluated there and Xt is its transpose, as C = (inverse(Xt Xd) Xt) Z. The inverse
// is the cofactor matrix over the determinant, and every determinant comes from Gaussian
// elimination that exchanges rows only on an exact zero pivot. That is neither the most accurate
// nor the fastest way to a least-squares fit (the normal equations square the condition of the
// points), but it is the one the ternary control's temperatures were designed with, digit for
// digit, so it stays.
//
// Records. A matrix keeps its cells in Cells[row][col] with room for 13 rows and 10 columns;
// only rows 0..RowHigh and columns 0..ColHigh are meaningful. A high index of -1 means no row or
// column: the minor of a 1 x 1 matrix is empty, and the empty determinant is 1. A vector is one
// row of 10 values, elements 0..ColHigh meaningful. The routines never change their inputs; a
// result is a new record whose cells outside the meaningful part are 0 (PolyFit fills the
// caller's Coef instead).
//
// Result codes. Err is 0 for a valid result. A routine that refuses sets a negative code and
// nothing else: a returned record is then all 0 with RowHigh = ColHigh = -1, and PolyFit leaves
// all of Coef but Err as it was. Besides refusing what the arithmetic cannot do, every routine
// refuses sizes the records cannot hold, so nothing reads or writes outside them.

namespace numeric {

inline constexpr int PolyMaxRows = 13;
inline constexpr int PolyMaxCols = 10;
inline constexpr int PolyMaxValues = 10;
// One design-matrix column and one transposed-matrix row per term; one vector value and one
// transposed-matrix column per point.
inline constexpr int PolyMaxTerms = 10;
inline constexpr int PolyMaxPoints = 10;

// Result codes (Err). Each routine uses its own: -1 means something else to each of them.
inline constexpr int PolyOk = 0;
inline constexpr int PolyMinorNoSuchCell = -1;  // PolyMinor: Row or Col not meaningful in M
inline constexpr int PolyMultiplySizes = -1;    // PolyMultiply: inner sizes differ
inline constexpr int PolyInverseSingular = -1;  // PolyInverse: no inverse (determinant 0)
inline constexpr int PolyFitNoPoints = -1;      // PolyFit: N <= 0
inline constexpr int PolyFitSizes = -2;         // PolyFit: the sizes do not fit together
inline constexpr int PolyFitSingular = -3;      // PolyFit: the normal matrix is singular

struct TPolyMatrix {
    double Cells[PolyMaxRows][PolyMaxCols] = {};
    int Err = PolyOk;
    int RowHigh = -1;
    int ColHigh = -1;
};

struct TPolyVector {
    double Values[PolyMaxValues] = {};
    int Err = PolyOk;  // not used by the fit
    int RowHigh = 0;   // a vector is one row
    int ColHigh = -1;
};

// The determinant of rows and columns 0..High of M (whatever M's RowHigh and ColHigh say), by
// elimination without pivot search: a row is exchanged only for an exact zero pivot, and a zero
// column below it makes the determinant 0. High = -1 gives 1, the empty determinant. A High the
// record cannot hold (below -1, or beyond the 10 columns) has no determinant: NaN.
double PolyDeterminant(TPolyMatrix M, int High);

// M without row Row and column Col, with RowHigh and ColHigh one less than M's. A Row outside
// 0..M.RowHigh or a Col outside 0..M.ColHigh, or an M whose high indices the record cannot hold,
// gives Err = PolyMinorNoSuchCell.
TPolyMatrix PolyMinor(const TPolyMatrix& M, int Row, int Col);

// R = A x B over rows 0..ARowHigh and columns 0..AColHigh of A and rows 0..BRowHigh and columns
// 0..BColHigh of B, summed in order from 0; R has RowHigh = ARowHigh and ColHigh = BColHigh.
// BRowHigh != AColHigh gives Err = PolyMultiplySizes, and so does a high index below -1 or
// beyond the record (ARowHigh past row 12, AColHigh, BRowHigh or BColHigh past column 9).
TPolyMatrix PolyMultiply(int ARowHigh, int AColHigh, int BRowHigh, int BColHigh,
                         const TPolyMatrix& A, const TPolyMatrix& B);

// The inverse of M by cofactors over the determinant of M. Err = PolyInverseSingular when that
// determinant is exactly 0, and when M is not a square matrix of order High + 1 that the record
// can hold (M.RowHigh == M.ColHigh == High, -1 <= High <= 9). For a symmetric M (the normal
// matrix of the fit) cell [i][j] is the cofactor of [i][j] over the determinant, as designed;
// for any other M the cofactors are transposed, so the result is the inverse there too.
TPolyMatrix PolyInverse(const TPolyMatrix& M, int High);

// Fits terms 0..TermHigh of
//     1, X, Y, X^2, X*Y, Y^2, X^3, X^2*Y, Y^2*X, Y^3
// to the points (X[i], Y[i]) with values Z[i], i = 0..N-1, by least squares. On success Coef
// holds the coefficients in column 0, rows 0..TermHigh, every other cell 0, RowHigh = TermHigh,
// ColHigh = 0 and Err = PolyOk. Otherwise only Coef.Err is written:
// - PolyFitNoPoints: N <= 0;
// - PolyFitSizes: Z.ColHigh is not N - 1, or N is more than the PolyMaxPoints the vectors hold,
//   or TermHigh is below -1 or past the last term (9);
// - PolyFitSingular: the normal matrix has determinant exactly 0 (for example every point on one
//   line for a plane).
// X.ColHigh and Y.ColHigh are not consulted: the first N values are the points. Fewer points
// than terms make the normal matrix singular only in exact arithmetic; such a fit may also
// succeed with meaningless coefficients. NaN or infinite input gives NaN coefficients.
void PolyFit(const TPolyVector& X, const TPolyVector& Y, const TPolyVector& Z, int N, int TermHigh,
             TPolyMatrix& Coef);

// The fitted surface at (X, Y): the sum over all ten terms of Coef.Cells[k][0] times term k
// (terms a fit left out have coefficient 0). Negative X or Y (a composition outside the
// triangle) gives 0.
double PolyValue(const TPolyMatrix& Coef, double X, double Y);

}  // namespace numeric

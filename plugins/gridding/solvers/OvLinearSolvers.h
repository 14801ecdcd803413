#pragma once

// Solves a x = rhs in place by Gauss-Jordan elimination with full pivoting: a is n x n,
// row-major, and becomes its inverse; rhs becomes x. Answers 1 when solved and 0 when
// the matrix is singular. Pivots are chosen and judged in the equilibrated matrix (each
// row, then each column, divided by its largest magnitude), so the answer does not
// depend on how rows and columns are scaled: a pivot of at most 1e-12 there counts as
// zero, and a nearly singular system blanks its node instead of giving huge values.
// Both arrays are changed in either case. n below 1 answers 1 and changes nothing.
unsigned int GaussJordanSolve(double* a, int n, double* rhs);

#pragma once

// Solves a x = rhs in place by Gauss-Jordan elimination with full pivoting: a is n x n,
// row-major, and becomes its inverse; rhs becomes x. Answers 1 when solved and 0 when
// the matrix is singular: a pivot of at most 1e-12 of the largest entry counts as zero,
// so a nearly singular system blanks its node instead of giving huge values. Both
// arrays are changed in either case. n below 1 answers 1 and changes nothing.
unsigned int GaussJordanSolve(double* a, int n, double* rhs);

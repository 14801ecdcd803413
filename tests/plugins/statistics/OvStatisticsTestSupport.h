/*
 * Builds grids for the statistics tests, either from a function of row and column or from seeded
 * random numbers with blanks mixed in.
 */
#pragma once

#include "OvTDataMatrix2D.h"

#include <functional>
#include <random>

constexpr double kTestBlank = 1.70141e38;

// A rows x cols matrix of f(row, col).
inline OvTDataMatrix2D<double> ovMatrixOf(int rows, int cols, const std::function<double(int, int)>& f,
                                          double blank = kTestBlank)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = blank;
    m.Create(cols, rows);
    // ovRandomMatrix depends on this row by row order, because its function draws from the
    // generator at each call.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m.At(c, r) = f(r, c);
    return m;
}

// Random values in [-50, 50) with about one node in blankEvery blank.
inline OvTDataMatrix2D<double> ovRandomMatrix(int rows, int cols, unsigned seed, int blankEvery,
                                              double blank = kTestBlank)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-50, 50);
    // The draw is blank on 0, so blankEvery = 150 blanks about one node in 150. It must be at
    // least 1.
    std::uniform_int_distribution<int> pick(0, blankEvery - 1);
    return ovMatrixOf(rows, cols, [&](int, int) { return pick(random) == 0 ? blank : value(random); }, blank);
}

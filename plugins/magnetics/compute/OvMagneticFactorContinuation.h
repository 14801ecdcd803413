#pragma once

#include "OvObject.h"

// Continues a magnetic field, sampled on a grid of stations (columns) by lines (rows) at
// unit spacing, upward or downward by one to four node spacings: the grid is set in a
// zero border of ten nodes, smoothed by a 3x3 operator and each node is replaced by a
// weighted sum of ten ring averages out to a radius of sqrt(136).
//
// Both sweeps read an unchanged copy of the previous stage, so the result does not
// depend on the order the nodes are visited in and rows are computed in parallel.
// Blank nodes count as 0 in the sums and stay blank in the output.
class OvMagneticFactorContinuation : public OvObject
{
public:
    static constexpr int kBorder = 10;

    OvMagneticFactorContinuation();
    ~OvMagneticFactorContinuation() override;

    // The ten weights of the rings for a direction and level; levels other than 1 to 3
    // take the row of level 4.
    static const double* Coefficients(bool upward, int level);

    // in and out hold rows x cols values row by row and must not overlap. Nodes within
    // blankTolerance of blank (relatively), and values that are not finite, are blank.
    // False, with "Fail to allocate memory to 2D data matrix." posted, when the working
    // grid cannot be allocated; false for empty or negative sizes.
    bool DoContinuation(bool upward, int level, int rows, int cols, const double* in, double* out,
                        double blank = 1.70141e38) const;
};

/*
 * Holds the grid's extent and node counts, decides whether they can be gridded, and derives the
 * node spacing from them. Validation calls the spacing methods itself, so they must cope with any
 * counts and bounds.
 */
#include "OvEstimatorGridParam.h"

#include <cmath>
#include <limits>

OvEstimatorGridParam::OvEstimatorGridParam() = default;
OvEstimatorGridParam::OvEstimatorGridParam(const OvEstimatorGridParam& other) = default;
OvEstimatorGridParam& OvEstimatorGridParam::operator=(const OvEstimatorGridParam& other) = default;
OvEstimatorGridParam::~OvEstimatorGridParam() = default;

bool OvEstimatorGridParam::IsValid() const
{
    // Equal bounds pass, giving a grid of no width or height. NaN also gets past these comparisons
    // and is stopped by the finite checks at the end.
    if (xMax < xMin || yMax < yMin)
        return false;
    if (xNodeCount == 0 || yNodeCount == 0)
        return false;
    if (outputName.isEmpty())
        return false;
    if (!dataLimit.IsLimitValid())
        return false;
    // Written as a negation so that NaN is refused along with negative values.
    if (!(samePointTolerance >= 0.0))
        return false;
    // The output surface counts its columns and rows in 32 bits, and node positions
    // must be numbers for the search and the estimators.
    const quint64 maxCount = std::numeric_limits<quint32>::max();
    if (xNodeCount > maxCount || yNodeCount > maxCount)
        return false;
    // The spacings are tested too because finite bounds can still overflow: from -1.7e308 to
    // 1.7e308 the difference is infinite.
    return std::isfinite(xMin) && std::isfinite(xMax) && std::isfinite(yMin) && std::isfinite(yMax)
        && std::isfinite(samePointTolerance) && std::isfinite(GetDx()) && std::isfinite(GetDy());
}

std::unique_ptr<OvEstimatorGridParam> OvEstimatorGridParam::Clone() const
{
    return std::make_unique<OvEstimatorGridParam>(*this);
}

double OvEstimatorGridParam::GetDx() const
{
    // A single column has no gap, and the division below would be by zero.
    if (xNodeCount < 2)
        return 0.0;
    // Nodes sit on both bounds, so there is one gap fewer than nodes: 0 to 100 with 11 nodes gives
    // 10.
    return (xMax - xMin) / static_cast<double>(xNodeCount - 1);
}

double OvEstimatorGridParam::GetDy() const
{
    if (yNodeCount < 2)
        return 0.0;
    return (yMax - yMin) / static_cast<double>(yNodeCount - 1);
}

#pragma once

#include "OvEstGridSearcher.h"

class OvEstDataMetricsParam : public OvEstGridSearcherParam
{
public:
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    // 1 to 22, see OvEstDataMetrics::EMetric; 0 until the page sets one.
    qint32 metric = 0;
};

// Writes one statistic of the samples searched around each node (a sample on the node
// counts like any other). Every statistic is what its name says.
class OvEstDataMetrics : public OvEstGridSearcher
{
public:
    enum EMetric {
        eMinimum = 1,
        eLowerQuartile,
        eMedian,
        eUpperQuartile,
        eMaximum,
        eRange,
        eMidrange,
        eInterquartileRange,
        eMean,
        eVariance,
        eStandardDeviation,
        eCoefVariation,
        eSum,
        eMedianAbsoluteDeviation,
        eRootMeanSquare,
        eCount,
        eApproximateDensity,
        eDistanceToNearest,
        eDistanceToFarthest,
        eMedianDistance,
        eAverageDistance,
        eOffsetDistance
    };

    OvEstDataMetrics();
    ~OvEstDataMetrics() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    // The metric of exactly these samples around (x, y); the target blank for no samples
    // (0 for the count) or an unknown metric.
    double MetricOf(int metric, const std::vector<Ov3DPoint>& samples, double x, double y) const;

protected:
    OvEstDataMetrics(const OvEstDataMetrics& other);
    double EstimateNode(double x, double y) override;

private:
    std::vector<Ov3DPoint> m_found;
};

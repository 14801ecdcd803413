#pragma once

#include "OvEstGridSearcher.h"
#include "OvT2DMatrix.h"

// Ordinary kriging with the fixed linear variogram gamma(d) = slope * d.
class OvEstKrigingParam : public OvEstGridSearcherParam
{
public:
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    double variogramSlope = 4.0;
};

// The second kriging estimator: its system is solved by LU decomposition; a singular
// system (a pivot of at most 1e-12 in the equilibrated matrix) blanks the node. A node
// whose neighbour list is that of the node before uses its decomposition again.
class OvEstKriging : public OvEstGridSearcher
{
public:
    OvEstKriging();
    ~OvEstKriging() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    void SetSampleList(const OvEstimatorSamples* samples) override;

    // The bordered system of the points, decomposed; false for no points or a singular system.
    bool BuildKrigingMatrix(const std::vector<Ov3DPoint>& points, OvT2DMatrix<double>& matrix,
                            std::vector<quint32>& index) const;
    // The estimate at (x, y) from the decomposed system.
    double EstimateFromSystem(double x, double y, const std::vector<Ov3DPoint>& points,
                              const OvT2DMatrix<double>& matrix, const std::vector<quint32>& index) const;

protected:
    OvEstKriging(const OvEstKriging& other);
    double EstimateNode(double x, double y) override;

private:
    double slope() const;

    std::vector<Ov3DPoint> m_found;
    // The last neighbour list and its decomposed system.
    std::vector<Ov3DPoint> m_points;
    OvT2DMatrix<double> m_matrix;
    std::vector<quint32> m_index;
    bool m_decomposed = false;
    bool m_havePoints = false;
};

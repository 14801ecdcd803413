#include "OvEstKriging.h"

#include <cmath>

bool OvEstKrigingParam::IsValid() const
{
    return OvEstGridSearcherParam::IsValid() && std::isfinite(variogramSlope);
}

std::unique_ptr<OvEstimatorGridParam> OvEstKrigingParam::Clone() const
{
    return std::make_unique<OvEstKrigingParam>(*this);
}

OvEstKriging::OvEstKriging() = default;
OvEstKriging::OvEstKriging(const OvEstKriging& other) : OvEstGridSearcher(other) {}

void OvEstKriging::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    m_havePoints = false;
    OvEstGridSearcher::SetParameter(std::move(parameter));
}

void OvEstKriging::SetSampleList(const OvEstimatorSamples* samples)
{
    m_havePoints = false;
    OvEstGridSearcher::SetSampleList(samples);
}
OvEstKriging::~OvEstKriging() = default;

std::unique_ptr<OvEstimatorGrid> OvEstKriging::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstKriging(*this));
}

double OvEstKriging::slope() const
{
    const auto* param = dynamic_cast<const OvEstKrigingParam*>(GetParameter());
    return param ? param->variogramSlope : 4.0;
}

double OvEstKriging::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    if (!m_havePoints || !SameNeighbours(m_points, m_found)) {
        m_havePoints = false;
        m_points.swap(m_found);
        m_decomposed = BuildKrigingMatrix(m_points, m_matrix, m_index);
        m_havePoints = true;
    }
    if (!m_decomposed)
        return TargetInvalidValue();
    return EstimateFromSystem(x, y, m_points, m_matrix, m_index);
}

bool OvEstKriging::BuildKrigingMatrix(const std::vector<Ov3DPoint>& points, OvT2DMatrix<double>& matrix,
                                      std::vector<quint32>& index) const
{
    const quint32 n = static_cast<quint32>(points.size());
    if (n == 0)
        return false;
    const double s = slope();
    const quint32 size = n + 1;
    matrix.Create(size, size);
    for (quint32 i = 0; i < n; ++i) {
        for (quint32 j = 0; j < n; ++j) {
            const double dx = points[j].x - points[i].x, dy = points[j].y - points[i].y;
            matrix.At(i, j) = s * std::sqrt(dy * dy + dx * dx);
        }
        matrix.At(i, n) = 1.0;
        matrix.At(n, i) = 1.0;
    }
    matrix.At(n, n) = 0.0;
    int parity = 1;
    return LUDecompose(matrix, index, parity);
}

double OvEstKriging::EstimateFromSystem(double x, double y, const std::vector<Ov3DPoint>& points,
                                        const OvT2DMatrix<double>& matrix, const std::vector<quint32>& index) const
{
    const size_t n = points.size();
    const double s = slope();
    std::vector<double> b(n + 1);
    for (size_t k = 0; k < n; ++k) {
        const double dx = points[k].x - x, dy = points[k].y - y;
        b[k] = s * std::sqrt(dy * dy + dx * dx);
    }
    b[n] = 1.0;
    LUBackSubstitute(matrix, index, b);
    double sum = 0.0;
    for (size_t k = 0; k < n; ++k)
        sum += b[k] * points[k].z;
    return sum;
}

/*
 * Estimates each node by ordinary kriging with a variogram that grows in proportion to distance.
 * EstimateNode searches, gets a decomposed system from systemOf and lets EstimateFromSystem solve
 * for the node's weights and sum the weighted sample values. Without a search the clones read one
 * system from m_shared, built under its mutex; with a search each clone reuses m_own. The
 * parameter and the samples must be set before cloning, as either call gives this object a new
 * m_shared.
 */
#include "OvEstKriging.h"

#include "OvRowsOnEveryCore.h"

#include <cmath>

bool OvEstKrigingParam::IsValid() const
{
    // A NaN or infinite slope would spread through the matrix and the right-hand sides.
    return OvEstGridSearcherParam::IsValid() && std::isfinite(variogramSlope);
}

std::unique_ptr<OvEstimatorGridParam> OvEstKrigingParam::Clone() const
{
    return std::make_unique<OvEstKrigingParam>(*this);
}

OvEstKriging::OvEstKriging() : m_shared(std::make_shared<Shared>()) {}
// The clone takes the pointer to the shared system but starts without a current one, so its first
// node goes through systemOf.
OvEstKriging::OvEstKriging(const OvEstKriging& other) : OvEstGridSearcher(other), m_shared(other.m_shared) {}

void OvEstKriging::forget()
{
    m_system.reset();
    m_own.reset();
    // Replaced, not cleared, because earlier clones may still use the old one.
    m_shared = std::make_shared<Shared>();
}

void OvEstKriging::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    forget();
    OvEstGridSearcher::SetParameter(std::move(parameter));
}

void OvEstKriging::SetSampleList(const OvEstimatorSamples* samples)
{
    forget();
    OvEstGridSearcher::SetSampleList(samples);
}
OvEstKriging::~OvEstKriging() = default;

std::unique_ptr<OvEstimatorGrid> OvEstKriging::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstKriging(*this));
}

quint64 OvEstKriging::SystemBytes(size_t samples) const
{
    if (!GetSearchParam())
        return 0;
    // One row and column more than the samples, for the condition that the weights sum to 1: 1000
    // samples take 1001 * 1001 * 8 = 8016008 bytes.
    const quint64 size = quint64(samples) + 1;
    return size * size * sizeof(double);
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
    // Tests the first neighbour, relying on the search to put the nearest first; the node then
    // takes that sample's value unchanged.
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    // The list is compared as the search returned it, without sorting, and a system that failed to
    // decompose is kept too, so its nodes turn blank without another try.
    if (!m_system || !SameNeighbours(m_system->points, m_found))
        m_system = systemOf();
    if (!m_system->decomposed)
        return TargetInvalidValue();
    return EstimateFromSystem(x, y, m_system->points, m_system->matrix, m_system->index);
}

bool OvEstKriging::PrepareRun(const OvStepReport& report)
{
    // Every node of a run without a search finds every usable sample, in the same order: their system.
    if (EverySample(m_found))
        m_system = systemOf(report);
    return !IsStopped();
}

std::shared_ptr<const OvEstKriging::System> OvEstKriging::systemOf(const OvStepReport& report)
{
    const OvEstGridSearcherParam* param = GetSearchParam();
    if (param && !param->searchFlag) {
        // Every sample: the first clone to get here decomposes, the others wait for it.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Another clone may have built it while this one waited for the lock.
        if (!m_shared->every || !SameNeighbours(m_shared->every->points, m_found)) {
            auto system = std::make_shared<System>();
            system->points = m_found;
            system->decomposed = BuildKrigingMatrix(system->points, system->matrix, system->index, report);
            m_shared->every = std::move(system);
        }
        return m_shared->every;
    }
    // The storage of this clone's last system is used again once nothing holds it.
    m_system.reset();
    if (!m_own || m_own.use_count() > 1)
        m_own = std::make_shared<System>();
    // m_found holds the old list after the swap, so EstimateNode reads the points from the system.
    m_own->points.swap(m_found);
    m_own->decomposed = BuildKrigingMatrix(m_own->points, m_own->matrix, m_own->index);
    return m_own;
}

bool OvEstKriging::BuildKrigingMatrix(const std::vector<Ov3DPoint>& points, OvT2DMatrix<double>& matrix,
                                      std::vector<quint32>& index, const OvStepReport& report) const
{
    const quint32 n = static_cast<quint32>(points.size());
    if (n == 0)
        return false;
    const double s = slope();
    const quint32 size = n + 1;
    // The build writes every element.
    matrix.Allocate(size, size);
    const auto fill = [&](quint32 first, quint32 end) {
        for (quint32 i = first; i < end; ++i) {
            double* row = &matrix.At(i, 0);
            // Each row is computed whole, diagonal included, where the distance and so the element
            // is 0. No row depends on another, so they can be built in any order.
            for (quint32 j = 0; j < n; ++j) {
                const double dx = points[j].x - points[i].x, dy = points[j].y - points[i].y;
                row[j] = s * std::sqrt(dy * dy + dx * dx);
            }
            row[n] = 1.0;
            matrix.At(n, i) = 1.0;
        }
    };
    // A system of every sample takes long to build: a run no longer wanted stops on the way.
    const quint64 bytes = SystemBytes(n);
    if (!RunRowsOnEveryCore(0, n, kSystemRowsPerTake, fill, GetStopCheck(), BuildingReport(report, n, n, false, bytes),
                            kSystemParallelOrder))
        return false;
    // The corner belongs to no sample's row, so the build leaves it unwritten.
    matrix.At(n, n) = 0.0;
    SystemHeld(bytes);
    int parity = 1;
    return LUDecompose(matrix, index, parity, GetStopCheck(), FactorisingReport(report, n));
}

double OvEstKriging::EstimateFromSystem(double x, double y, const std::vector<Ov3DPoint>& points,
                                        const OvT2DMatrix<double>& matrix, const std::vector<quint32>& index) const
{
    const size_t n = points.size();
    const double s = slope();
    // A vector per call keeps the shared matrix read-only while several clones solve at once.
    std::vector<double> b(n + 1);
    for (size_t k = 0; k < n; ++k) {
        const double dx = points[k].x - x, dy = points[k].y - y;
        b[k] = s * std::sqrt(dy * dy + dx * dx);
    }
    b[n] = 1.0;
    // Turns b into the weights in place, with the multiplier last. With slope 4, samples 2 apart
    // and a node 0.5 from the first, b goes from 2, 6, 1 to 0.75, 0.25, 0.
    if (!LUBackSubstitute(matrix, index, b, GetStopCheck()))
        return TargetInvalidValue();
    double sum = 0.0;
    // Stops before the multiplier, which has no sample. Values 10 and 20 with those weights give
    // 12.5.
    for (size_t k = 0; k < n; ++k)
        sum += b[k] * points[k].z;
    return sum;
}

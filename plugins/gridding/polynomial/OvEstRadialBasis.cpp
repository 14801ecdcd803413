#include "OvEstRadialBasis.h"

#include "OvLinearSolvers.h"
#include "OvRowsOnEveryCore.h"
#include "OvT2DMatrix.h"

#include <cmath>

OvEstRadialBasisParam::OvEstRadialBasisParam() = default;
OvEstRadialBasisParam::OvEstRadialBasisParam(const OvEstRadialBasisParam& other) = default;
OvEstRadialBasisParam::~OvEstRadialBasisParam() = default;

bool OvEstRadialBasisParam::IsValid() const
{
    return OvEstGridSearcherParam::IsValid() && r2Parameter >= 0.0 && std::isfinite(r2Parameter);
}

std::unique_ptr<OvEstimatorGridParam> OvEstRadialBasisParam::Clone() const
{
    return std::make_unique<OvEstRadialBasisParam>(*this);
}

double OvEstRadialBasisParam::BasisValue(double r) const
{
    const double d = r2Parameter * r2Parameter + r * r;
    switch (basisKind) {
    case eInverseMultiquadric: {
        const double s = std::sqrt(d);
        return s < 1e-10 ? 1e10 : 1.0 / s;
    }
    case eMultilog:
        return d < 1e-10 ? -10.0 : std::log10(d);
    case eMultiquadric:
        return std::sqrt(d);
    case eNaturalCubicSpline:
        return std::pow(d, 1.5);
    case eThinPlateSpline:
        return d < 1e-10 ? d * -10.0 : d * std::log10(d);
    default:
        return 0.0;
    }
}

OvEstRadialBasis::OvEstRadialBasis() : m_shared(std::make_shared<Shared>()) {}
OvEstRadialBasis::OvEstRadialBasis(const OvEstRadialBasis& other) : OvEstGridSearcher(other), m_shared(other.m_shared)
{
}
OvEstRadialBasis::~OvEstRadialBasis() = default;

void OvEstRadialBasis::forget()
{
    m_every.reset();
    m_shared = std::make_shared<Shared>();
}

void OvEstRadialBasis::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    forget();
    OvEstGridSearcher::SetParameter(std::move(parameter));
}

void OvEstRadialBasis::SetSampleList(const OvEstimatorSamples* samples)
{
    forget();
    OvEstGridSearcher::SetSampleList(samples);
}

quint64 OvEstRadialBasis::SystemBytes(size_t samples) const
{
    if (!GetSearchParam())
        return 0;
    return quint64(samples) * quint64(samples) * sizeof(double);
}

std::unique_ptr<OvEstimatorGrid> OvEstRadialBasis::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstRadialBasis(*this));
}

double OvEstRadialBasis::basis(double dx, double dy)
{
    if (auto* param = dynamic_cast<OvEstRadialBasisParam*>(GetParameter()))
        return param->BasisValue(std::sqrt(param->anisotropy.GetSquaredDistance(dx, dy, 0.0)));
    const double r = std::sqrt(dx * dx + dy * dy);
    return r < 1e-10 ? 1e10 : 1.0 / r;
}

double OvEstRadialBasis::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    const OvEstGridSearcherParam* param = GetSearchParam();
    if (param && !param->searchFlag) {
        if (!m_every || !SameNeighbours(m_every->samples, m_found))
            m_every = everySystem();
        return m_every->solved ? sumAt(x, y, m_every->samples, m_every->weights) : TargetInvalidValue();
    }
    if (BuildSystem(m_found) && SolveSystem(m_found.size()))
        return EvaluateAt(x, y, m_found);
    return TargetInvalidValue();
}

bool OvEstRadialBasis::BuildSystem(const std::vector<Ov3DPoint>& samples)
{
    m_matrix.clear();
    m_weights.clear();
    if (samples.empty())
        return false;
    const size_t n = samples.size();
    // The loops below write every element: the storage grows without a pass of its own over it.
    m_matrix.resize(n * n);
    m_weights.assign(n + 1, 0.0);
    const OvStopCheck stop = GetStopCheck();
    for (size_t i = 0; i < n; ++i) {
        // A node's search may take thousands of samples: a run no longer wanted stops on the way.
        if (StopAfterRows(i, 256, stop))
            return false;
        for (size_t j = i; j < n; ++j) {
            const double b = basis(samples[j].x - samples[i].x, samples[j].y - samples[i].y);
            m_matrix[i * n + j] = m_matrix[j * n + i] = b;
        }
        m_weights[i] = samples[i].z;
    }
    SystemHeld(quint64(n) * n * sizeof(double));
    return true;
}

bool OvEstRadialBasis::SolveSystem(size_t n)
{
    if (m_matrix.size() != n * n || m_weights.size() != n + 1)
        return false;
    return GaussJordanSolve(m_matrix.data(), static_cast<int>(n), m_weights.data(), GetStopCheck()) == 1;
}

double OvEstRadialBasis::EvaluateAt(double x, double y, const std::vector<Ov3DPoint>& samples)
{
    return sumAt(x, y, samples, m_weights);
}

double OvEstRadialBasis::sumAt(double x, double y, const std::vector<Ov3DPoint>& samples,
                               const std::vector<double>& weights)
{
    if (weights.size() < samples.size())
        return TargetInvalidValue();
    double sum = 0.0;
    for (size_t k = 0; k < samples.size(); ++k)
        sum += weights[k] * basis(x - samples[k].x, y - samples[k].y);
    return sum;
}

bool OvEstRadialBasis::PrepareRun(const OvStepReport& report)
{
    // Every node of a run without a search finds every usable sample, in the same order: their weights.
    if (EverySample(m_found))
        m_every = everySystem(report);
    return !IsStopped();
}

std::shared_ptr<const OvEstRadialBasis::Every> OvEstRadialBasis::everySystem(const OvStepReport& report)
{
    // The first clone to get here solves, the others wait for it.
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->every && SameNeighbours(m_shared->every->samples, m_found))
        return m_shared->every;
    auto every = std::make_shared<Every>();
    every->samples = m_found;
    const std::vector<Ov3DPoint>& samples = every->samples;
    const auto n = static_cast<quint32>(samples.size());
    OvT2DMatrix<double> matrix;
    // The build writes every element: right of the diagonal, then the mirror.
    matrix.Allocate(n, n);
    every->weights.resize(n);
    // The basis's rotation is made on first use: made here, before the threads read it.
    basis(1.0, 0.0);
    const auto fill = [&](quint32 first, quint32 end) {
        for (quint32 i = first; i < end; ++i) {
            double* row = &matrix.At(i, 0);
            for (quint32 j = i; j < n; ++j)
                row[j] = basis(samples[j].x - samples[i].x, samples[j].y - samples[i].y);
            every->weights[i] = samples[i].z;
        }
    };
    std::vector<quint32> index;
    int parity = 1;
    // A system of every sample takes long to build: a run no longer wanted stops on the way. The
    // weights are shared only once solved (or known not to be).
    // Rows from the diagonal on, then the mirror below it.
    const quint64 bytes = SystemBytes(n);
    const bool built = RunRowsOnEveryCore(0, n, kSystemRowsPerTake, fill, GetStopCheck(),
                                          BuildingReport(report, n, n, true, bytes), kSystemParallelOrder) &&
                       MirrorUpperTriangle(matrix, n, GetStopCheck());
    if (built)
        SystemHeld(bytes);
    every->solved = built && LUDecompose(matrix, index, parity, GetStopCheck(), FactorisingReport(report, n)) &&
                    LUBackSubstitute(matrix, index, every->weights, GetStopCheck());
    m_shared->every = every;
    return every;
}

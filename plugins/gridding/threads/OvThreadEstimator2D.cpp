#include "OvThreadEstimator2D.h"

#include "OvEstGridSearcher.h"
#include "OvEstMinCurvature.h"
#include "OvEventsLog.h"
#include "OvGridRowRunner.h"
#include "OvScatteredPoints.h"
#include "OvSearchIndex.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <new>
#include <string>

#include <unistd.h>

OvThreadEstimator2D::OvThreadEstimator2D(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Gridding"));
    SetDescription(QStringLiteral("Gridding data."));
}

OvThreadEstimator2D::~OvThreadEstimator2D()
{
    // The estimator reads the samples until it goes.
    m_estimator.reset();
    m_samples.reset();
}

void OvThreadEstimator2D::SetSampleList(std::unique_ptr<OvEstimatorSamples> samples)
{
    if (m_estimator)
        m_estimator->SetSampleList(nullptr);
    m_samples = std::move(samples);
}

void OvThreadEstimator2D::SetEstimator(std::unique_ptr<OvEstimatorGrid> estimator)
{
    m_estimator = std::move(estimator);
}

bool OvThreadEstimator2D::StartEstimate(std::unique_ptr<OvEstimatorGridParam> parameter,
                                        std::unique_ptr<OvEstimatorGrid> estimator)
{
    if (!parameter || !parameter->IsValid())
        return false;
    if (estimator)
        m_estimator = std::move(estimator);
    if (!m_estimator)
        m_estimator = CreateEstimator();
    if (!m_estimator)
        return false;
    m_estimator->SetParameter(std::move(parameter));
    start(QThread::InheritPriority);
    return true;
}

std::unique_ptr<OvEstimatorGrid> OvThreadEstimator2D::CreateEstimator()
{
    return nullptr;
}

void OvThreadEstimator2D::dropUnusableSamples()
{
    if (!m_samples)
        return;
    const auto unusable = [](const OvEstimatorSample<Ov3DPoint>& s) {
        return !std::isfinite(s.point.x) || !std::isfinite(s.point.y) || !std::isfinite(s.point.z);
    };
    const auto first = std::remove_if(m_samples->begin(), m_samples->end(), unusable);
    const auto dropped = static_cast<qulonglong>(m_samples->end() - first);
    if (dropped == 0)
        return;
    m_samples->erase(first, m_samples->end());
    OutputEventsLog(OvEventsLog::eWarning,
                    tr("%1 samples whose coordinates or values are not numbers were left out of the gridding.")
                        .arg(dropped));
}

bool OvThreadEstimator2D::PrepareSamples(OvObject* source, OvEstimatorSamples& samples)
{
    samples.clear();
    if (auto* surface = dynamic_cast<OvSurface*>(source)) {
        OvTDataMatrix2D<double> values;
        if (!surface->GetGridDataArray(values) || values.GetCellCount() == 0)
            return false;
        const OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        const double dx = info->GetColSpace(), dy = info->GetRowSpace();
        samples.reserve(values.GetCellCount());
        for (quint32 r = 0; r < values.rows; ++r) {
            for (quint32 c = 0; c < values.cols; ++c)
                samples.emplace_back(Ov3DPoint(info->xMin + c * dx, info->yMin + r * dy, values.At(c, r)));
        }
        return true;
    }
    if (auto* scattered = dynamic_cast<OvScatteredPoints*>(source)) {
        std::vector<Ov3DPoint> points;
        if (!scattered->GetScatteredPoints(points))
            return false;
        samples.reserve(points.size());
        for (const Ov3DPoint& p : points)
            samples.emplace_back(p);
        return true;
    }
    return false;
}

void OvThreadEstimator2D::run()
{
    emit sigProcessMessage(tr("Ready to griding"));
    OvEstimatorGridParam* param = m_estimator ? m_estimator->GetParameter() : nullptr;
    if (!param || !param->IsValid())
        return;
    emit sigProcessMessage(tr("Initial Parameter"));
    if (dynamic_cast<OvEstMinCurvature*>(m_estimator.get())) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Minimum curvature gridding is not available."));
        return;
    }
    try {
        dropUnusableSamples();
        std::unique_ptr<OvSurface> surface = NewSurface(*param, param->outputName);
        if (!EstimateSurface(surface.get()) || isInterruptionRequested())
            return;
        HandOverCreatedObject(surface.release());
    } catch (const std::bad_alloc&) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory for gridding %1.").arg(param->outputName));
    }
}

namespace {
std::atomic<quint64> s_availableMemory{0};

// The first number on the line of a small system file that starts with key (all of it when key
// is empty); 0 when there is none. "max" (no limit) reads as the largest number.
quint64 readFigure(const std::string& path, const std::string& key = std::string())
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const std::string rest = line.substr(key.size());
        if (rest.find("max") != std::string::npos)
            return std::numeric_limits<quint64>::max();
        const size_t digit = rest.find_first_of("0123456789");
        if (digit == std::string::npos)
            return 0;
        return std::strtoull(rest.c_str() + digit, nullptr, 10);
    }
    return 0;
}

// What the memory control group this process runs in still lets it have; the largest number
// without one.
quint64 controlGroupRoom()
{
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    quint64 room = std::numeric_limits<quint64>::max();
    const auto take = [&room](const std::string& limitFile, const std::string& usageFile) {
        const quint64 limit = readFigure(limitFile);
        if (limit == 0 || limit == std::numeric_limits<quint64>::max())
            return false;
        const quint64 used = readFigure(usageFile);
        room = std::min(room, limit > used ? limit - used : 0);
        return true;
    };
    while (std::getline(groups, line)) {
        const size_t path = line.rfind(':');
        if (path == std::string::npos)
            continue;
        const std::string where = line.substr(path + 1);
        if (line.compare(0, 3, "0::") == 0) {
            // One unified hierarchy: the group's own files, or the root's inside a container.
            if (!take("/sys/fs/cgroup" + where + "/memory.max", "/sys/fs/cgroup" + where + "/memory.current"))
                take("/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current");
        } else if (line.find(":memory:") != std::string::npos) {
            const std::string base = "/sys/fs/cgroup/memory";
            if (!take(base + where + "/memory.limit_in_bytes", base + where + "/memory.usage_in_bytes"))
                take(base + "/memory.limit_in_bytes", base + "/memory.usage_in_bytes");
        }
    }
    return room;
}

QString dataSize(const QLocale& locale, quint64 bytes)
{
    return locale.formattedDataSize(qint64(std::min<quint64>(bytes, LLONG_MAX)), 1, QLocale::DataSizeTraditionalFormat);
}
} // namespace

quint64 OvThreadEstimator2D::SetAvailableMemory(quint64 bytes)
{
    return s_availableMemory.exchange(bytes);
}

quint64 OvThreadEstimator2D::AvailableMemory()
{
    if (const quint64 available = s_availableMemory.load())
        return available;
    // What the system can give without swapping, within what the control group still allows.
    const quint64 kiB = readFigure("/proc/meminfo", "MemAvailable:");
    quint64 available = kiB > 0 ? kiB * 1024 : 0;
    if (available == 0) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGE_SIZE);
        available = pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : std::numeric_limits<quint64>::max();
    }
    return std::min(available, controlGroupRoom());
}

bool OvThreadEstimator2D::systemFits(const OvEstimatorGridParam& param) const
{
    if (!m_estimator || !m_samples || m_estimator->SystemBytes(1) == 0)
        return true;
    // Only the samples the search takes make the system.
    const size_t samples = static_cast<size_t>(
        std::count_if(m_samples->begin(), m_samples->end(), [&param](const OvEstimatorSample<Ov3DPoint>& s) {
            return OvSearchIndex::IsUsable(s.point, param.originalInvalidValue);
        }));
    const quint64 need = m_estimator->SystemBytes(samples);
    const quint64 available = AvailableMemory();
    // A quarter of what is free stays for the rest of the run, the other programs and the system.
    if (need <= available / 4 * 3)
        return true;
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    OutputEventsLog(OvEventsLog::eCritical,
                    tr("%1: gridding all %2 samples at every node (No Search) needs %3 of memory for their system of "
                       "equations; this machine has %4 free now, and a run takes at most three quarters of that. "
                       "Use a search instead, so that each node solves a system of its nearest samples only.")
                        .arg(param.outputName, locale.toString(qulonglong(samples)), dataSize(locale, need),
                             dataSize(locale, available)));
    return false;
}

std::unique_ptr<OvSurface> OvThreadEstimator2D::NewSurface(const OvEstimatorGridParam& param, const QString& name)
{
    auto surface = std::make_unique<OvSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(name);
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = static_cast<quint32>(param.xNodeCount);
    info->rowCount = static_cast<quint32>(param.yNodeCount);
    info->xMin = param.xMin;
    info->yMin = param.yMin;
    info->xMax = param.xMax;
    info->yMax = param.yMax;
    info->originX = param.xMin;
    info->originY = param.yMin;
    info->colEndX = param.xMax;
    info->colEndY = param.yMin;
    info->rowEndX = param.xMin;
    info->rowEndY = param.yMax;
    info->invalidValue = param.targetInvalidValue;
    return surface;
}

bool OvThreadEstimator2D::CreateMatrix(OvSurface* surface, OvTDataMatrix2D<double>& matrix) const
{
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    matrix.invalidValue = surface->GetInvalidValue();
    return matrix.Create(info->colCount, info->rowCount) && matrix.GetCellCount() > 0;
}

bool OvThreadEstimator2D::StoreMatrix(OvSurface* surface, OvTDataMatrix2D<double>& matrix, bool rangeFromNodes)
{
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    const double blank = surface->GetInvalidValue();
    double maxValue = -DBL_MAX, minValue = DBL_MAX;
    const size_t cells = matrix.GetCellCount();
    for (size_t i = 0; i < cells; ++i) {
        double& z = matrix.data[i];
        // A node past the doubles (samples near them overflow the sums) has no value: blank.
        if (!std::isfinite(z))
            z = blank;
        if (std::fabs(z - blank) > 1e-20) {
            maxValue = std::max(maxValue, z);
            minValue = std::min(minValue, z);
        }
    }
    if (minValue > maxValue) {
        // No range to keep: the info says so with a finite 0 .. 0.
        info->limit.SetLimit(info->xMin, info->yMin, 0.0, info->xMax, info->yMax, 0.0);
        info->SetNoValidNode();
        OutputEventsLog(OvEventsLog::eWarning, tr("%1: no node estimated.").arg(surface->GetName()));
    } else if (rangeFromNodes) {
        info->limit.SetLimit(info->xMin, info->yMin, minValue, info->xMax, info->yMax, maxValue);
        info->SetValueRange(minValue, maxValue);
    }
    if (surface->SetGridDataArray(matrix))
        return true;
    OutputValuesNotStored(tr("Gridding"), surface->GetName());
    return false;
}

bool OvThreadEstimator2D::EstimateSurface(OvSurface* surface)
{
    if (!surface)
        return false;
    emit sigProcessMessage(tr("Ready to griding"));
    auto* searcher = dynamic_cast<OvEstGridSearcher*>(m_estimator.get());
    const OvEstGridSearcherParam* param = searcher ? searcher->GetSearchParam() : nullptr;
    if (!param || !param->IsValid())
        return false;
    emit sigProcessMessage(tr("Initial Parameter"));

    OvTDataMatrix2D<double> matrix;
    if (!CreateMatrix(surface, matrix))
        return false;

    if (!systemFits(*param))
        return false;
    // The long work of a system of every sample asks whether the run is still wanted.
    searcher->SetStopCheck([this] { return isInterruptionRequested(); });
    emit sigProcessPercent(0, tr("Creating Searching Grid"));
    searcher->SetSampleList(m_samples.get());
    if (searcher->HasAllocationFailed()) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory to the search grid."));
        return false;
    }
    // The system every node shares, built and factorised on every core: the Threads row follows its steps.
    QString lastStep;
    int lastStepPercent = -1;
    const bool prepared = searcher->PrepareRun([&](const QString& step, int percent) {
        if (step == lastStep && percent == lastStepPercent)
            return;
        lastStep = step;
        lastStepPercent = percent;
        emit sigProcessPercent(percent, step);
    });
    if (!prepared || isInterruptionRequested())
        return false;
    emit sigProcessPercent(0, tr("Estimating"));

    // Kriging may add a grid of standard deviations, handed over beside the estimates.
    const QString deviationName = searcher->GetDeviationGridName();
    OvTDataMatrix2D<double> deviation;
    if (!deviationName.isEmpty() && !CreateMatrix(surface, deviation))
        return false;

    const quint64 rows = matrix.rows;
    int lastPercent = 0;
    emit sigProcessPercent(0, tr("Estimated %1 Rows").arg(0));
    OvGridRowRunner runner;
    runner.threadCount = m_workerCount;
    runner.isInterrupted = [this]() { return isInterruptionRequested(); };
    runner.rowsDone = [&](quint64 done) {
        const int percent = static_cast<int>(done * 100.0 / static_cast<double>(rows));
        if (percent != lastPercent) {
            lastPercent = percent;
            emit sigProcessPercent(percent, tr("Estimated %1 Rows").arg(done));
        }
    };
    switch (runner.Run(*searcher, *param, matrix, deviationName.isEmpty() ? nullptr : &deviation)) {
    case OvGridRowRunner::Outcome::eDone:
        break;
    case OvGridRowRunner::Outcome::eInterrupted:
        return false;
    case OvGridRowRunner::Outcome::eOutOfMemory:
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory for gridding %1.").arg(param->outputName));
        return false;
    }
    if (isInterruptionRequested() || !StoreMatrix(surface, matrix) || isInterruptionRequested())
        return false;
    if (!deviationName.isEmpty()) {
        std::unique_ptr<OvSurface> deviationSurface = NewSurface(*param, deviationName);
        if (StoreMatrix(deviationSurface.get(), deviation))
            HandOverCreatedObject(deviationSurface.release());
    }
    return true;
}

#include "OvThreadEstimator2D.h"

#include "OvEstGridSearcher.h"
#include "OvEstMinCurvature.h"
#include "OvEventsLog.h"
#include "OvGridRowRunner.h"
#include "OvScatteredPoints.h"
#include "OvSearchIndex.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvSystemMemory.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <new>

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
    m_blankWhy.clear();
    m_repeatedWhy.clear();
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
        if (!EstimateSurface(surface.get()))
            return;
        // A grid and the deviations stored beside it reach the project in one hand-over; a stop
        // asked before it hands over neither.
        QList<OvObject*> made{surface.release()};
        if (m_deviationSurface)
            made << m_deviationSurface.release();
        if (HandOverCreatedObjects(made)) {
            if (!m_repeatedWhy.isEmpty())
                OutputEventsLog(OvEventsLog::eWarning, m_repeatedWhy);
            if (!m_blankWhy.isEmpty())
                OutputEventsLog(OvEventsLog::eWarning, m_blankWhy);
        }
    } catch (const std::bad_alloc&) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory for gridding %1.").arg(param->outputName));
    }
}

namespace {
std::atomic<quint64> s_availableMemory{0};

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
    return OvSystemMemory::AvailableUnder(QString());
}

int OvThreadEstimator2D::rowThreads(const OvEstimatorGridParam& param) const
{
    const int threads = m_workerCount > 0 ? m_workerCount : std::max(1, QThread::idealThreadCount());
    return int(std::clamp<quint64>(param.yNodeCount, 1, quint64(threads)));
}

std::unique_ptr<OvSystemMemory::Grant> OvThreadEstimator2D::takeSystemMemory(const OvEstGridSearcherParam& param,
                                                                             bool& refused) const
{
    refused = false;
    if (!m_estimator || !m_samples || m_estimator->SystemBytes(1) == 0)
        return nullptr;
    // Only the samples the search takes make the systems.
    const quint64 samples = quint64(
        std::count_if(m_samples->begin(), m_samples->end(), [&param](const OvEstimatorSample<Ov3DPoint>& s) {
            return OvSearchIndex::IsUsable(s.point, param.originalInvalidValue);
        }));
    quint64 need = m_estimator->SystemBytes(samples);
    quint64 found = samples;
    const int threads = rowThreads(param);
    if (param.searchFlag) {
        // Each row thread holds a system of the samples its node's search finds, every sample
        // where the search's maximum reaches their count.
        const quint64 sectors = quint64(std::max(param.sectorCount, 1));
        const quint64 perSector = std::min(param.maxDataPerSector, samples);
        found = std::min({samples, param.maxDataAll, sectors * perSector});
        need = m_estimator->SystemBytes(found) * quint64(threads);
    }
    const quint64 available = AvailableMemory();
    if (auto grant = OvSystemMemory::Take(need, available))
        return grant;
    refused = true;
    const quint64 pending = OvSystemMemory::Pending();
    const quint64 free = available > pending ? available - pending : 0;
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QString text =
        param.searchFlag
            ? tr("%1: a search of up to %2 samples at each node needs %3 of memory for the systems of equations of "
                 "its %4 threads; this machine has %5 free now, and a run takes at most three quarters of that. "
                 "Take fewer samples in the search.")
                  .arg(param.outputName, locale.toString(qulonglong(found)), dataSize(locale, need),
                       locale.toString(threads), dataSize(locale, free))
            : tr("%1: gridding all %2 samples at every node (No Search) needs %3 of memory for their system of "
                 "equations; this machine has %4 free now, and a run takes at most three quarters of that. "
                 "Use a search instead, so that each node solves a system of its nearest samples only.")
                  .arg(param.outputName, locale.toString(qulonglong(samples)), dataSize(locale, need),
                       dataSize(locale, free));
    if (pending > 0)
        text += tr(" A further %1 is set aside for the systems of the griddings running now.").arg(dataSize(locale, pending));
    OutputEventsLog(OvEventsLog::eCritical, text);
    return nullptr;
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

QString OvThreadEstimator2D::BlankNodesText(const OvEstimatorGrid& estimator, const OvEstGridSearcherParam& param,
                                            quint64 blank)
{
    const QLocale counts(QLocale::English, QLocale::UnitedStates);
    const auto count = [&](quint64 n) { return counts.toString(qulonglong(n)); };
    QStringList told;
    quint64 explained = 0;
    // A minimum lowered to the fewest a short node found fills them all, unless the method's floor
    // would raise it back (or the method has no minimum to lower).
    const auto* searcher = dynamic_cast<const OvEstGridSearcher*>(&estimator);
    const OvEstGridSearcher::ShortNodes shortNodes = searcher ? searcher->ShortNodesOfRun()
                                                              : OvEstGridSearcher::ShortNodes();
    const quint64 floor = searcher ? searcher->ModelFloor() : 0;
    const bool lowers = searcher && searcher->HasSearchMinimum() && !searcher->FloorGoverns();
    const auto lowered = [&](quint64 fewest) { return lowers && fewest > 0 && fewest < param.minDataAll && fewest >= floor; };
    if (const quint64 n = estimator.BlankNodes(BlankNode::eFewSamples)) {
        if (searcher && !searcher->HasSearchMinimum())
            told << tr("%1 found fewer than %2 within the search's radius: widen the radius.")
                        .arg(count(n), OvEstimatorGrid::SamplesText(param.minDataAll));
        else if (searcher && searcher->FloorGoverns())
            told << tr("%1 found fewer samples within the search's radius than the %2 the method takes at each "
                       "node: widen the radius.")
                        .arg(count(n), count(param.minDataAll));
        else if (lowered(shortNodes.fewestInReach))
            told << tr("%1 found fewer samples within the search's radius than its minimum of %2: widen the radius, "
                       "or lower the minimum to %3.")
                        .arg(count(n), count(param.minDataAll), count(shortNodes.fewestInReach));
        else
            told << tr("%1 found fewer samples within the search's radius than its minimum of %2: widen the radius.")
                        .arg(count(n), count(param.minDataAll));
        explained += n;
    }
    if (const quint64 n = estimator.BlankNodes(BlankNode::eSectorCaps)) {
        QString text = tr("%1 held %2 or more within the radius, but in too few sectors: the sectors that held samples, each "
                          "taking at most %3, gave fewer (past the samples' edge only the sectors facing them hold any). "
                          "Raise the maximum from each sector to %4")
                           .arg(count(n), OvEstimatorGrid::SamplesText(param.minDataAll), count(param.maxDataPerSector),
                                count(shortNodes.capNeeded));
        // A minimum below the method's floor is raised back to it, and a node the caps keep short of
        // the floor takes its nearest others: that fills them too.
        if (lowered(shortNodes.fewestUnderCaps))
            text += tr(", or lower the minimum to %1.").arg(count(shortNodes.fewestUnderCaps));
        else if (lowers && floor > 1 && floor <= param.minDataAll)
            text += tr(", or lower the minimum to %1: the run then takes each node's nearest others up to the %2 "
                       "the method needs.")
                        .arg(count(floor - 1), count(floor));
        else
            text += QStringLiteral(".");
        // Filled that way, a node past the edge whose samples lie in too few sectors is still blank.
        if (shortNodes.mostEmptyUnderCaps > param.maxEmptySectors)
            text += tr(" Some of them hold samples in only %1 of the %2 sectors: allow %3 empty sectors too.")
                        .arg(count(quint64(std::max(param.sectorCount, 1)) - shortNodes.mostEmptyUnderCaps),
                             count(quint64(std::max(param.sectorCount, 1))), count(shortNodes.mostEmptyUnderCaps));
        told << text;
        explained += n;
    }
    if (const quint64 n = estimator.BlankNodes(BlankNode::eEmptySectors)) {
        told << tr("%1 found samples in too few sectors, more than %2 of the %3 empty: allow more empty sectors or "
                   "widen the radius.")
                    .arg(count(n), count(param.maxEmptySectors), count(quint64(std::max(param.sectorCount, 1))));
        explained += n;
    }
    if (const quint64 n = estimator.BlankNodes(BlankNode::eOnLines)) {
        told << tr("At %1, %2").arg(count(n), estimator.OnLinesReason());
        explained += n;
    }
    if (const quint64 n = estimator.BlankNodes(BlankNode::eBeyondReach)) {
        // The swing is a sum of squared shares: its root is how far a misfit moves the value.
        told << tr("%1 lie beyond the reach of their samples: the fit's value there would swing more than %2 "
                   "times any misfit of theirs. %3")
                    .arg(count(n), count(quint64(std::sqrt(OvLeastSquaresQR::kMostSwing))),
                         estimator.BeyondReachWayOut());
        explained += n;
    }
    if (blank > explained)
        told << tr("At %1, the method's equations of the samples found have no solution.").arg(count(blank - explained));
    return tr("%1 left blank. %2").arg(OvEstimatorGrid::NodesText(blank), told.join(QLatin1Char(' ')));
}

bool OvThreadEstimator2D::StoreMatrix(OvSurface* surface, OvTDataMatrix2D<double>& matrix, bool rangeFromNodes,
                                      const std::function<QString(quint64 blank)>& whyBlank)
{
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    const double blank = surface->GetInvalidValue();
    double maxValue = -DBL_MAX, minValue = DBL_MAX;
    const size_t cells = matrix.GetCellCount();
    quint64 blanks = 0;
    for (size_t i = 0; i < cells; ++i) {
        double& z = matrix.data[i];
        // A node past the doubles (samples near them overflow the sums) has no value: blank.
        if (!std::isfinite(z))
            z = blank;
        if (std::fabs(z - blank) > 1e-20) {
            maxValue = std::max(maxValue, z);
            minValue = std::min(minValue, z);
        } else {
            ++blanks;
        }
    }
    const bool none = minValue > maxValue;
    // The blank nodes and why, told once the grid is handed over; a grid without any value says so in
    // the same line.
    if (whyBlank && blanks > 0) {
        m_blankWhy = none ? tr("%1: no node estimated. %2").arg(surface->GetName(), whyBlank(blanks))
                          : tr("%1: %2").arg(surface->GetName(), whyBlank(blanks));
    }
    if (none) {
        // No range to keep: the info says so with a finite 0 .. 0.
        info->limit.SetLimit(info->xMin, info->yMin, 0.0, info->xMax, info->yMax, 0.0);
        info->SetNoValidNode();
        if (!whyBlank)
            OutputEventsLog(OvEventsLog::eWarning, tr("%1: no node estimated.").arg(surface->GetName()));
    } else if (rangeFromNodes) {
        info->limit.SetLimit(info->xMin, info->yMin, minValue, info->xMax, info->yMax, maxValue);
        info->SetValueRange(minValue, maxValue);
    }
    return surface->SetGridDataArray(matrix);
}

bool OvThreadEstimator2D::EstimateSurface(OvSurface* surface)
{
    m_deviationSurface.reset();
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

    bool refused = false;
    std::shared_ptr<OvSystemMemory::Grant> grant = takeSystemMemory(*param, refused);
    if (refused)
        return false;
    // What the run set aside goes as its systems take it: the system of every sample as its build
    // writes it, a search's as each row thread's system grows.
    const std::weak_ptr<OvSystemMemory::Grant> setAside = grant;
    searcher->SetMemoryTaken([setAside](quint64 bytes) {
        if (const auto held = setAside.lock())
            held->Taken(bytes);
    });
    // The long work of a system of every sample asks whether the run is still wanted.
    searcher->SetStopCheck([this] { return isInterruptionRequested(); });
    emit sigProcessPercent(0, tr("Creating Searching Grid"));
    searcher->SetSampleList(m_samples.get());
    if (searcher->HasAllocationFailed()) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory to the search grid."));
        return false;
    }
    // Samples of one place with different values: the search keeps the first of each, said once the
    // grid is handed over.
    if (const quint64 places = searcher->GetSearchIndex() ? searcher->GetSearchIndex()->RepeatedPlaces() : 0) {
        const QLocale counts(QLocale::English, QLocale::UnitedStates);
        m_repeatedWhy = places == 1
                            ? tr("%1: 1 place holds samples of different values; the grid takes the first of them in "
                                 "the samples' order and leaves the others out.")
                                  .arg(param->outputName)
                            : tr("%1: %2 places hold samples of different values; the grid takes the first at each "
                                 "in the samples' order and leaves the others out.")
                                  .arg(param->outputName, counts.toString(qulonglong(places)));
    }
    // Samples that cannot make the method's fit at all: said, with the way out, and nothing made.
    const QString cannot = searcher->CannotEstimateReason();
    if (!cannot.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, tr("%1: %2").arg(param->outputName, cannot));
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
    // A system of every sample is built, its memory taken (a singular one too): nothing stays set aside.
    if (!param->searchFlag)
        grant.reset();
    emit sigProcessPercent(0, tr("Estimating"));

    // Kriging may add a grid of standard deviations, handed over beside the estimates.
    const QString deviationName = searcher->GetDeviationGridName();
    OvTDataMatrix2D<double> deviation;
    if (!deviationName.isEmpty() && !CreateMatrix(surface, deviation))
        return false;

    const double nodes = double(matrix.rows) * double(matrix.cols);
    quint64 rowsNow = 0;
    int lastPercent = 0;
    const QLocale counts(QLocale::English, QLocale::UnitedStates);
    emit sigProcessPercent(0, tr("Estimated %1 Rows").arg(0));
    OvGridRowRunner runner;
    runner.threadCount = m_workerCount;
    runner.isInterrupted = [this]() { return isInterruptionRequested(); };
    // The runner tells the rows finished before the nodes that finished them.
    runner.rowsDone = [&](quint64 done) { rowsNow = done; };
    // The percent counts nodes, so that rows of nodes that each take long still move it; the
    // count of nodes is told too when a second passes within a percent, and the last always.
    qint64 toldAt = ClockMilliseconds();
    runner.nodesDone = [&](quint64 done) {
        const int percent = static_cast<int>(double(done) * 100.0 / nodes);
        const qint64 now = ClockMilliseconds();
        if (percent == lastPercent && now - toldAt < 1000 && double(done) < nodes)
            return;
        lastPercent = percent;
        toldAt = now;
        emit sigProcessPercent(percent, tr("Estimated %1 Rows, %2 Nodes")
                                            .arg(counts.toString(qulonglong(rowsNow)), counts.toString(qulonglong(done))));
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
    if (isInterruptionRequested())
        return false;
    // Every blank node is accounted for, reason by reason.
    if (!StoreMatrix(surface, matrix, true,
                     [&](quint64 blank) { return BlankNodesText(*searcher, *param, blank); })) {
        OutputValuesNotStored(tr("Gridding"), surface->GetName());
        return false;
    }
    ValuesStored(surface);
    // Cancelled now, the deviations are not written: nothing of the run is handed over.
    if (isInterruptionRequested())
        return false;
    if (!deviationName.isEmpty()) {
        auto deviationSurface = NewSurface(*param, deviationName);
        if (!StoreMatrix(deviationSurface.get(), deviation)) {
            // The grid is good without them: it is handed over alone, and the user told.
            OutputEventsLog(OvEventsLog::eCritical,
                            tr("%1: its standard deviations [%2] could not be stored; they were left out.")
                                .arg(surface->GetName(), deviationName));
            return true;
        }
        ValuesStored(deviationSurface.get());
        m_deviationSurface = std::move(deviationSurface);
    }
    return true;
}

qint64 OvThreadEstimator2D::ClockMilliseconds() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

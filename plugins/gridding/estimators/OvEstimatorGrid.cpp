/*
 * Carries what gridding methods share: readiness checks around the per-node hook, cloning for
 * threads, blank-node counts, stop checks and progress and memory reports. Estimate passes a node
 * to EstimateNode only when parameter and samples are ready. Clones share one set of blank counts
 * through a shared pointer but count privately, merging when destroyed. Setting the sample list
 * clears those shared counts, so it belongs before the clones start work.
 */
#include "OvEstimatorGrid.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

OvEstimatorGrid::OvEstimatorGrid() : m_blank(std::make_shared<BlankCounts>()) {}

// The parameter is copied deeply while the sample list stays borrowed. The private blank counts,
// the kept stop and the memory already told start afresh, so a clone adds only its own share to
// the run's totals.
OvEstimatorGrid::OvEstimatorGrid(const OvEstimatorGrid& other)
    : m_parameter(other.m_parameter ? other.m_parameter->Clone() : nullptr), m_samples(other.m_samples),
      m_stop(other.m_stop), m_memoryTaken(other.m_memoryTaken), m_blank(other.m_blank)
{
}

OvEstimatorGrid::~OvEstimatorGrid()
{
    // A clone's blanks join the run's as it goes.
    for (size_t k = 0; k < m_ownBlank.size(); ++k) {
        // Skipping zeros leaves the shared counters untouched for reasons that never occurred.
        // Relaxed order is enough, since only the sums matter and no other data is published
        // through them.
        if (m_ownBlank[k] > 0)
            m_blank->count[k].fetch_add(m_ownBlank[k], std::memory_order_relaxed);
    }
}

double OvEstimatorGrid::Estimate(double x, double y)
{
    if (IsReady())
        return EstimateNode(x, y);
    return m_parameter ? m_parameter->targetInvalidValue : 0.0;
}

double OvEstimatorGrid::Estimate(double x, double y, double& deviation)
{
    if (IsReady())
        return EstimateNodeWithDeviation(x, y, deviation);
    deviation = TargetInvalidValue();
    return deviation;
}

double OvEstimatorGrid::EstimateNodeWithDeviation(double x, double y, double& deviation)
{
    // Set before the estimate so that a method without an uncertainty still hands back a defined
    // deviation.
    deviation = TargetInvalidValue();
    return EstimateNode(x, y);
}

bool OvEstimatorGrid::IsReady() const
{
    return m_parameter && m_parameter->IsValid() && m_samples && !m_samples->empty();
}

void OvEstimatorGrid::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    m_parameter = std::move(parameter);
}

void OvEstimatorGrid::SetSampleList(const OvEstimatorSamples* samples)
{
    m_samples = samples;
    for (std::atomic<quint64>& count : m_blank->count)
        count = 0;
    m_ownBlank.fill(0);
}

quint64 OvEstimatorGrid::BlankNodes(BlankNode why) const
{
    // The private counts are added because this estimator merges its own only on destruction.
    // eCount is the array size, not a reason, and answers 0.
    return why < BlankNode::eCount ? m_blank->count[size_t(why)].load() + m_ownBlank[size_t(why)] : 0;
}

QString OvEstimatorGrid::OnLinesReason() const
{
    return QString();
}

QString OvEstimatorGrid::BeyondReachWayOut() const
{
    return QCoreApplication::translate("OvEstimatorGrid", "Keep the grid within the samples, or choose a lower order.");
}

void OvEstimatorGrid::NodeBlank(BlankNode why) const
{
    if (why > BlankNode::eNone && why < BlankNode::eCount)
        ++m_ownBlank[size_t(why)];
}

namespace {
// A count as the user reads it in every locale: "20,000".
QString countText(quint64 count)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong(count));
}
} // namespace

QString OvEstimatorGrid::SamplesText(quint64 samples)
{
    const QString count = countText(samples);
    return samples == 1 ? QCoreApplication::translate("OvEstimatorGrid", "%1 sample").arg(count)
                        : QCoreApplication::translate("OvEstimatorGrid", "%1 samples").arg(count);
}

QString OvEstimatorGrid::NodesText(quint64 nodes)
{
    const QString count = countText(nodes);
    return nodes == 1 ? QCoreApplication::translate("OvEstimatorGrid", "%1 node was").arg(count)
                      : QCoreApplication::translate("OvEstimatorGrid", "%1 nodes were").arg(count);
}

QString OvEstimatorGrid::LinesText(int order)
{
    if (order <= 1)
        return QCoreApplication::translate("OvEstimatorGrid", "on a line");
    if (order == 2)
        return QCoreApplication::translate("OvEstimatorGrid", "on a line or two");
    return QCoreApplication::translate("OvEstimatorGrid", "on up to %1 lines").arg(order);
}

double OvEstimatorGrid::TargetInvalidValue() const
{
    return m_parameter ? m_parameter->targetInvalidValue : 0.0;
}

void OvEstimatorGrid::SetStopCheck(OvStopCheck stop)
{
    m_stop = std::move(stop);
    m_stopTold = false;
}

OvStopCheck OvEstimatorGrid::GetStopCheck() const
{
    if (!m_stop)
        return {};
    // The returned check captures this estimator, so it must not be called after the estimator is
    // gone.
    return [this] { return IsStopped(); };
}

bool OvEstimatorGrid::IsStopped() const
{
    // The kept answer is looked at first, so once a stop is told the callback is not called again
    // until SetStopCheck clears the flag.
    if (m_stopTold.load(std::memory_order_relaxed))
        return true;
    if (!m_stop || !m_stop())
        return false;
    m_stopTold = true;
    return true;
}

quint64 OvEstimatorGrid::SystemBytes(size_t) const
{
    return 0;
}

bool OvEstimatorGrid::PrepareRun(const OvStepReport&)
{
    return true;
}

void OvEstimatorGrid::SetMemoryTaken(OvMemoryTaken taken)
{
    m_memoryTaken = std::move(taken);
    // A new listener is told from zero, not just the growth since the previous one.
    m_heldTold = 0;
}

void OvEstimatorGrid::SystemHeld(quint64 bytes) const
{
    // Keeps a high-water mark: holdings of 100, 80 and 150 bytes tell 100, nothing, then 50.
    if (bytes <= m_heldTold)
        return;
    const quint64 more = bytes - m_heldTold;
    m_heldTold = bytes;
    if (m_memoryTaken)
        m_memoryTaken(more);
}


std::function<void(quint32)> OvEstimatorGrid::BuildingReport(const OvStepReport& report, size_t samples,
                                                              quint32 rows, bool triangle, quint64 bytes) const
{
    // A memory listener alone is reason enough to follow the rows. Zero rows would divide by zero
    // below.
    if ((!report && !m_memoryTaken) || rows == 0)
        return {};
    const QString step =
        QCoreApplication::translate("OvEstimatorGrid", "Building the system of %1 samples").arg(countText(samples));
    // Captures this estimator, which must outlive the callback; the step text is made once and
    // reused for each call.
    return [this, report, step, rows, triangle, bytes](quint32 done) {
        const double left = double(rows - std::min(done, rows)) / rows;
        // In a triangle the unfilled part shrinks with the square of the rows left. With 50 of 100
        // rows done, left is 0.5 and work 0.75: 75 percent is reported, and 0.375 of the bytes is
        // told as held.
        const double work = triangle ? 1.0 - left * left : 1.0 - left;
        // Rows filled right of the diagonal write half the matrix; its mirror writes the rest. Told
        // first, so that whoever follows the percent finds the memory of that much taken.
        SystemHeld(quint64(double(bytes) * (triangle ? work / 2.0 : work)));
        if (report)
            report(step, static_cast<int>(100.0 * work));
    };
}

OvPercentReport OvEstimatorGrid::FactorisingReport(const OvStepReport& report, size_t samples)
{
    if (!report)
        return {};
    const QString step =
        QCoreApplication::translate("OvEstimatorGrid", "Factorising the system of %1 samples").arg(countText(samples));
    // Holds copies only and no estimator, so it stays usable on its own.
    return [report, step](int percent) { report(step, percent); };
}

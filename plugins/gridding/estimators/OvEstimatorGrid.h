#pragma once

#include "Ov3DPoint.h"
#include "OvEstimatorGridParam.h"
#include "OvEstimatorSampleList.h"
#include "OvLinearSolvers.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <functional>

#include <memory>

using OvEstimatorSamples = OvEstimatorSampleList<Ov3DPoint>;

// Why a node was left blank.
enum class BlankNode {
    eNone,
    // Its samples lie on lines (or, for a quadratic, two; a cubic, three) it is off: every fit of
    // them has another value there.
    eOnLines,
    // Its samples determine the fit, but its value there would swing far more than any misfit of
    // theirs: the node lies beyond their reach.
    eBeyondReach,
    // Its search found fewer samples than the minimum within its radius.
    eFewSamples,
    // Its search found the minimum within its radius, but the caps of the sectors that held samples
    // (past the samples' edge, those facing them) took fewer.
    eSectorCaps,
    // Its search left more sectors empty than allowed.
    eEmptySectors,
    eCount
};

// Told which step of a run's shared work is under way ("Factorising the system of 20,000
// samples") and how far it has come, in percent.
using OvStepReport = std::function<void(const QString& step, int percent)>;
// Told, from any thread, that a method's systems of equations hold so many bytes more than before.
using OvMemoryTaken = std::function<void(quint64 bytes)>;

// The root of every gridding method: it answers a value for any node (x, y) from the
// samples. It owns its parameter and borrows the sample list, which must outlive it.
// Calling order: SetParameter, SetSampleList, then Estimate per node. Parallel runs
// give each thread its own Clone(); clones share the samples and any search structure.
class OvEstimatorGrid
{
public:
    OvEstimatorGrid();
    virtual ~OvEstimatorGrid();
    OvEstimatorGrid& operator=(const OvEstimatorGrid&) = delete;

    // EstimateNode when ready; otherwise the target blank, or 0 without a parameter.
    virtual double Estimate(double x, double y);
    // A valid parameter and at least one sample.
    virtual bool IsReady() const;
    virtual void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter);
    virtual void SetSampleList(const OvEstimatorSamples* samples);
    const OvEstimatorSamples* GetSampleList() const { return m_samples; }
    OvEstimatorGridParam* GetParameter() const { return m_parameter.get(); }

    // A copy with its own parameter and work storage for another thread.
    virtual std::unique_ptr<OvEstimatorGrid> Clone() const = 0;
    // True when preparing the samples ran out of memory; every node is then blank.
    virtual bool HasAllocationFailed() const { return false; }

    // Why the samples set cannot give a single node a value under the parameter (a fit of more terms
    // than there are samples), in words for the user that end with the way out; empty when they can.
    virtual QString CannotEstimateReason() const { return QString(); }
    // The nodes of the run this estimator and every clone of it gone by now left blank for the
    // reason.
    quint64 BlankNodes(BlankNode why) const;
    // Why nodes whose samples lie on lines they are off are blank, as a clause that follows "at so
    // many nodes, ", ending with the way out; empty for a method that fits no terms.
    virtual QString OnLinesReason() const;
    // The way out for nodes beyond the reach of their samples' fit, a sentence.
    virtual QString BeyondReachWayOut() const;
    // Where samples lie that cannot determine a polynomial of so many orders: "on a line",
    // "on a line or two", "on up to 3 lines".
    static QString LinesText(int order);
    // "1 sample", "2,000 samples": a count of samples as a sentence says it.
    static QString SamplesText(quint64 samples);
    // "1 node was", "2,000 nodes were": the subject of a sentence of nodes.
    static QString NodesText(quint64 nodes);

    // The name of a second grid of per-node standard deviations the method makes; empty for none.
    virtual QString GetDeviationGridName() const { return QString(); }
    // Estimate, with the node's standard deviation (the target blank where there is none).
    double Estimate(double x, double y, double& deviation);

    // Asked by the long work of a run (the system of every sample, built and factorised once):
    // true once the run is not wanted any more, and the work stops with blank nodes. Clones
    // made after this share it.
    // A stop once told is kept: the check is not asked again.
    void SetStopCheck(OvStopCheck stop);
    // The check as the long work asks it (keeping a stop once told); empty without one.
    OvStopCheck GetStopCheck() const;
    bool IsStopped() const;
    // Makes, before any node is estimated, what every node of the run shares: for the methods
    // that solve one system of every sample ("No Search"), that system, built and factorised on
    // every core while report is told the step and its progress; clones made after share it.
    // False when the run was stopped on the way (its nodes are then blank). Without such work
    // (the base, a search) nothing is made and true answered.
    virtual bool PrepareRun(const OvStepReport& report);
    // The bytes of the method's system of equations of so many samples (the part of a run's memory
    // that grows with the square of the samples): one system of every sample shared by the whole
    // run without a search, one of the samples found held by each row thread with one; 0 for
    // methods that solve no such system.
    virtual quint64 SystemBytes(size_t samples) const;
    // Told as the method's systems take their memory (as the build of the system of every sample
    // writes it, as each clone's system grows to the most samples it has solved for), so that what
    // a run set aside for them goes as they take it. Clones made after this share it.
    void SetMemoryTaken(OvMemoryTaken taken);

protected:
    OvEstimatorGrid(const OvEstimatorGrid& other);

    // One node; called only through Estimate, so the parameter is valid and samples exist.
    virtual double EstimateNode(double x, double y) = 0;
    // Methods that know their uncertainty override this; the base gives no deviation.
    virtual double EstimateNodeWithDeviation(double x, double y, double& deviation);
    double TargetInvalidValue() const;

    // The progress of building a system of a number of samples, told to report as rows of the
    // system are done (with triangle, each row fills only its part right of the diagonal, so later
    // rows weigh less), and of factorising it; empty without report. As the rows are done the
    // build also tells what it has written of the bytes of its matrix (SystemHeld).
    std::function<void(quint32 rowsDone)> BuildingReport(const OvStepReport& report, size_t samples, quint32 rows,
                                                         bool triangle, quint64 bytes) const;
    static OvPercentReport FactorisingReport(const OvStepReport& report, size_t samples);
    // This estimator's systems hold bytes now: what grows past the most it told before is told on.
    // A build tells the whole of its matrix once every element is written.
    void SystemHeld(quint64 bytes) const;
    // One more node left blank for the reason (counted for the run).
    void NodeBlank(BlankNode why) const;

private:
    std::unique_ptr<OvEstimatorGridParam> m_parameter;
    const OvEstimatorSamples* m_samples = nullptr;
    OvStopCheck m_stop;
    mutable std::atomic<bool> m_stopTold{false};
    OvMemoryTaken m_memoryTaken;
    // The most this estimator (not its clones) told its systems hold.
    mutable quint64 m_heldTold = 0;
    // The run's blank nodes by reason, shared by the clones. Each counts its own, which only it
    // writes, and adds them in as it goes: counts shared by the row threads would be fought over at
    // every blank node, which beyond the samples' edge is most of them.
    struct BlankCounts
    {
        std::atomic<quint64> count[size_t(BlankNode::eCount)] = {};
    };
    std::shared_ptr<BlankCounts> m_blank;
    mutable std::array<quint64, size_t(BlankNode::eCount)> m_ownBlank{};
};

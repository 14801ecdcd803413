#pragma once

#include "Ov3DPoint.h"
#include "OvEstimatorGridParam.h"
#include "OvEstimatorSampleList.h"
#include "OvLinearSolvers.h"

#include <QtGlobal>

#include <memory>

using OvEstimatorSamples = OvEstimatorSampleList<Ov3DPoint>;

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

    // The name of a second grid of per-node standard deviations the method makes; empty for none.
    virtual QString GetDeviationGridName() const { return QString(); }
    // Estimate, with the node's standard deviation (the target blank where there is none).
    double Estimate(double x, double y, double& deviation);

    // Asked by the long work of a run (the system of every sample, built and factorised once):
    // true once the run is not wanted any more, and the work stops with blank nodes. Clones
    // made after this share it.
    void SetStopCheck(OvStopCheck stop) { m_stop = std::move(stop); }
    const OvStopCheck& GetStopCheck() const { return m_stop; }
    bool IsStopped() const { return m_stop && m_stop(); }
    // The bytes a run over samples asks for at once for a system of equations of all of them
    // (the method's part of a run's memory that grows with the square of the samples); 0 for
    // methods that solve no such system with the parameter they have.
    virtual quint64 SystemBytes(size_t samples) const;

protected:
    OvEstimatorGrid(const OvEstimatorGrid& other);

    // One node; called only through Estimate, so the parameter is valid and samples exist.
    virtual double EstimateNode(double x, double y) = 0;
    // Methods that know their uncertainty override this; the base gives no deviation.
    virtual double EstimateNodeWithDeviation(double x, double y, double& deviation);
    double TargetInvalidValue() const;

private:
    std::unique_ptr<OvEstimatorGridParam> m_parameter;
    const OvEstimatorSamples* m_samples = nullptr;
    OvStopCheck m_stop;
};

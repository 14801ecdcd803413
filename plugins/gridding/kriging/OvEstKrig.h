#pragma once

#include "OvEstGridSearcher.h"
#include "OvLinearSolvers.h"
#include "OvT2DMatrix.h"
#include "OvVarioVector.h"

#include <mutex>

// Kriging with a variogram model. Ordinary kriging (type 1) may add a linear or
// quadratic drift (universal kriging); simple kriging (type 0) works on residuals from
// the samples' mean with the covariance sill - gamma, so it needs a bounded model.
// With the deviation grid set, the kriging standard deviation of every node is handed
// over as a second surface under its own name.
class OvEstKrigParam : public OvEstGridSearcherParam
{
public:
    enum EKrigType { eSimple = 0, eOrdinary = 1 };
    enum EDriftType { eNoDrift = 0, eLinearDrift = 1, eQuadraticDrift = 2 };

    OvEstKrigParam();
    OvEstKrigParam(const OvEstKrigParam& other);
    ~OvEstKrigParam() override;

    // The search's rules, a model of usable components (range above 0 but for Nugget,
    // Power with a positive exponent), a known krig and drift type, a bounded model for
    // simple kriging and a name for the deviation grid when one is asked for.
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    // Takes ownership of the model, replacing the one held.
    void SetVarioVector(std::unique_ptr<OvVarioVector> model);
    OvVarioVector* GetVarioVector() const { return m_model.get(); }

    qint32 krigType = eOrdinary;
    qint32 driftType = eNoDrift;
    bool createStdDevGrid = false;
    QString stdDevGridName;

private:
    std::unique_ptr<OvVarioVector> m_model;
};

// The kriging system depends only on the neighbour set, not on the node: it is
// factorised once per distinct set (every node shares it when all samples are used,
// and neighbouring nodes often do with a search), and each node then needs only its
// right-hand side. The set is ordered canonically before solving, so a node's value
// does not depend on which node solved its set first: runs in parallel rows match a
// single-threaded run bit for bit. With every sample used, the clones of a parallel
// run share the one factorised system.
class OvEstKrig : public OvEstGridSearcher
{
public:
    OvEstKrig();
    ~OvEstKrig() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    QString GetDeviationGridName() const override;
    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    void SetSampleList(const OvEstimatorSamples* samples) override;
    // With every sample used, the one system of them all; with a search, none.
    quint64 SystemBytes(size_t samples) const override;
    bool PrepareRun(const OvStepReport& report) override;

    // The terms of the drift of ordinary kriging of the drift type (its constant with the linear
    // or quadratic terms): 0 without a drift, and for simple kriging, which has none.
    static int DriftTerms(int krigType, int driftType);
    // "linear" or "quadratic", as a sentence names the drift.
    static QString DriftName(int driftType);
    // Why so many samples cannot make a kriging with the drift (fewer samples than its terms, so
    // every node's system is singular), then on a line of its own a smaller drift to choose; empty
    // when they can make it.
    static QString CannotDrift(int krigType, int driftType, quint64 samples);
    // The usable samples cannot make the parameter's drift: why, as CannotDrift says it.
    QString CannotEstimateReason() const override;
    QString OnLinesReason() const override;
    QString BeyondReachWayOut() const override;

protected:
    OvEstKrig(const OvEstKrig& other);
    // A drift's search takes one sample more than its terms: with only as many, a node's estimate is
    // the drift's polynomial through them, which samples nearly in line swing far, and the variogram
    // plays no part.
    quint64 SearchFloor(quint64 usable) const override;
    quint64 ModelTerms() const override;
    // As many samples as the drift's terms make it: its polynomial through them.
    quint64 FewestUsable() const override;
    double EstimateNode(double x, double y) override;
    double EstimateNodeWithDeviation(double x, double y, double& deviation) override;

private:
    // The factorised system of one neighbour set.
    struct System
    {
        std::vector<Ov3DPoint> set; // sorted by x, y, z
        OvT2DMatrix<double> lu;
        std::vector<quint32> index;
        // The system solved for the samples' values: a node's estimate is this dotted
        // with the node's right-hand side.
        std::vector<double> dual;
        int size = 0;
        // The drift's terms (0 without one), and those of them the set determines, which the
        // system holds.
        int drift = 0;
        std::vector<int> driftTerms;
        // The drift terms' frame: centred on the set and scaled by its extent.
        double centreX = 0.0;
        double centreY = 0.0;
        double extent = 1.0;
        double mean = 0.0;
        double sill = 0.0;
        bool solved = false;
        // How far the set determines the drift at a node.
        OvLeastSquaresQR drifts;
    };
    // The system of every sample, shared by the clones of a run.
    struct Shared
    {
        std::mutex mutex;
        std::shared_ptr<const System> every;
    };

    // The estimate at (x, y), or the target blank; with variance, the kriging variance.
    double krige(double x, double y, double* variance);
    // The system of the sorted set in m_found.
    std::shared_ptr<const System> systemOf(const OvEstKrigParam& param, const OvStepReport& report = OvStepReport());
    // Builds and factorises the system of its set, on every core for a large one; report is told how far.
    void solve(const OvEstKrigParam& param, System& system, const OvStepReport& report = OvStepReport()) const;
    // The right-hand side of the node (x, y), into m_rhs, and its drift terms into m_driftTerms.
    void nodeRhs(const OvEstKrigParam& param, const System& system, double x, double y);
    // The system's drift terms at (x, y), in its frame, into terms.
    static void driftTermsAt(const System& system, double x, double y, double* terms);
    void forget();

    std::vector<Ov3DPoint> m_found;
    // The search result the current system was last matched with.
    std::vector<Ov3DPoint> m_matched;
    std::shared_ptr<const System> m_system;
    std::shared_ptr<System> m_own;
    std::shared_ptr<Shared> m_shared;
    std::vector<double> m_rhs;
    double m_driftTerms[6] = {};
    std::vector<double> m_weights;
};

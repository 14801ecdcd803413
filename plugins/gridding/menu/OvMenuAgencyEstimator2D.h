#pragma once

#include "OvMenuAgencyBase.h"

#include <QPointer>

class OvEstimatorGridParam;
class OvObjNode;

// The gridding commands of the data tree: "Create Interpolated Surface" on surfaces,
// texture surfaces and scattered points, one entry per method. An entry opens the
// method's sheet filled from the source; OK copies the source's samples and starts a
// gridding thread on the copy, which hands the new surface to the project.
class OvMenuAgencyEstimator2D : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyEstimator2D)

public:
    enum EMethod {
        eKrig,
        eKriging,
        eInverseDistance,
        eNearestNeighbor,
        eArithmeticMean,
        eModifiedShepard,
        eDataMetrics,
        eRadialBasis,
        ePolynomialRegression,
        eLocalPolynomial,
        eMinCurvature,
        eLinearTriangulation
    };

    OvMenuAgencyEstimator2D();
    ~OvMenuAgencyEstimator2D() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

    // The grid, blank values and search defaults proposed for gridding the object.
    static bool InitEstimatorParam(OvEstimatorGridParam* parameter, OvObject* object);

protected slots:
    void slotOvKrig();
    void slotOvKrigThread();
    void slotKrigingEstimator();
    void slotKrigingEstimatorThread();
    void slotInverseDistance();
    void slotInverseDistanceThread();
    void slotNearestNeighbor();
    void slotNearestNeighborThread();
    void slotArithmeticMean();
    void slotArithmeticMeanThread();
    void slotModifiedShepard();
    void slotModifiedShepardThread();
    void slotDataMetrics();
    void slotDataMetricsThread();
    void slotRadialBasis();
    void slotRadialBasisThread();
    void slotPolynomialRegression();
    void slotPolynomialRegressionThread();
    void slotLocalPolynomial();
    void slotLocalPolynomialThread();
    void slotMinCurvature();
    void slotMinCurvatureThread();
    void slotLinearTriangulation();
    void slotLinearTriangulationThread();

private:
    void openSheet(EMethod method);
    void startRun(EMethod method);

    // The node of the menu, gone when the node is.
    QPointer<OvObjNode> m_node;
};

#pragma once

#include "Ov3DLimit.h"
#include "Ov3DObjectInfo.h"

#include <QString>

#include <memory>

// The output grid of a gridding run and the blank values on both sides. Nodes lie
// at xMin + i * GetDx() and yMin + j * GetDy(). Every method's parameter extends it.
class OvEstimatorGridParam
{
public:
    OvEstimatorGridParam();
    OvEstimatorGridParam(const OvEstimatorGridParam& other);
    OvEstimatorGridParam& operator=(const OvEstimatorGridParam& other);
    virtual ~OvEstimatorGridParam();

    virtual bool IsValid() const;
    // A copy for an estimator working in another thread.
    virtual std::unique_ptr<OvEstimatorGridParam> Clone() const;

    // The node spacings; 0 when the count is below 2.
    double GetDx() const;
    double GetDy() const;
    double GetXLength() const { return xMax - xMin; }
    double GetYLength() const { return yMax - yMin; }

    QString outputName = QStringLiteral("Surface");
    double targetInvalidValue = OV_DEFAULT_INVALID_VALUE;
    double originalInvalidValue = OV_DEFAULT_INVALID_VALUE;
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    quint64 xNodeCount = 1;
    quint64 yNodeCount = 1;
    double samePointTolerance = 0.001;
    Ov3DLimit dataLimit;
};

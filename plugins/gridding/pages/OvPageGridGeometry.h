#pragma once

#include "OvPageEstimatorBase.h"

class QDoubleSpinBox;
class QDoubleValidator;
class QLineEdit;
class QSpinBox;

// The "Geometry" tab of every gridding dialog: output name, extent and node counts of
// the grid, the same-point tolerance and the blank values. Length and spacing of each
// axis follow every edit of a number the page takes; while an extent's text is refused
// they show what they did before its edit.
class OvPageGridGeometry : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageGridGeometry(OvSheetEstimator2DBase* sheet);
    ~OvPageGridGeometry() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

private slots:
    void _slotUpdateDx();
    void _slotUpdateDy();

private:
    QLineEdit* newEdit(const char* name, bool enabled = true);

    QDoubleValidator* m_pValidator;
    QLineEdit* TxtObjName;
    QLineEdit* TxtMinX;
    QLineEdit* TxtMaxX;
    QLineEdit* TxtWidth;
    QLineEdit* TxtDx;
    QLineEdit* TxtMinY;
    QLineEdit* TxtMaxY;
    QLineEdit* TxtHeight;
    QLineEdit* TxtDy;
    QSpinBox* SpinXCount;
    QSpinBox* SpinYCount;
    QDoubleSpinBox* SpinTolerance;
    QLineEdit* TxtOriginalInvalid;
    QLineEdit* TxtGridInvalid;
};

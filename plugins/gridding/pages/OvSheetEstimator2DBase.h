#pragma once

#include "OvSheetDialogBase.h"

class OvEstimatorGridParam;

// The tabbed dialog of one gridding method. Its pages show and fill one parameter,
// which the dialog does not own: the menu creates it and the run takes it over.
// OK asks the pages in tab order; the first that refuses becomes current.
class OvSheetEstimator2DBase : public OvSheetDialogBase
{
    Q_OBJECT

public:
    explicit OvSheetEstimator2DBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvSheetEstimator2DBase() override;

    // Shows the parameter on every gridding page; false without pages.
    virtual bool SetEstimatorParameter(OvEstimatorGridParam* parameter);
    virtual bool GatherPageParameter(OvEstimatorGridParam* parameter, int index);
    OvEstimatorGridParam* GetEstimatorParameter() const { return m_pParameter; }

protected slots:
    bool OnApply() override;

private:
    OvEstimatorGridParam* m_pParameter = nullptr;
};

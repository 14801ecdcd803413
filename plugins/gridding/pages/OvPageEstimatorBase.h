#pragma once

#include <QWidget>

class OvEstimatorGridParam;
class OvSheetEstimator2DBase;

// A page of a gridding dialog: shows its part of the method's parameter and writes it
// back once its own check passes. At its first resize a page taller than 0.9 of its
// width is widened to that ratio.
class OvPageEstimatorBase : public QWidget
{
    Q_OBJECT

public:
    explicit OvPageEstimatorBase(OvSheetEstimator2DBase* sheet);
    ~OvPageEstimatorBase() override;

    virtual bool IsParameterOK();
    // Why IsParameterOK refused, in the page's own words; empty where the page has none to give.
    virtual QString RefusalReason() const { return QString(); }
    virtual bool GetPageParameters(OvEstimatorGridParam* parameter);
    virtual bool SetPageParameter(OvEstimatorGridParam* parameter);

    OvSheetEstimator2DBase* GetSheet() const { return m_pSheet; }

protected:
    void resizeEvent(QResizeEvent* event) override;

    OvSheetEstimator2DBase* m_pSheet;
    bool m_bFirstResized = false;
};

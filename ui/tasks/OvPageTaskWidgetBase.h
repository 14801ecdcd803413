#pragma once

#include <QWidget>

class OvSheetTaskBaseDialog;
class OvTaskParameter;

// The base of every page of a task dialog. Pages fill their fields from a parameter,
// check them, and write them back into the task's parameter.
class OvPageTaskWidgetBase : public QWidget
{
    Q_OBJECT

public:
    explicit OvPageTaskWidgetBase(OvSheetTaskBaseDialog* dialog);
    ~OvPageTaskWidgetBase() override;

    virtual void SetPageParameter(const OvTaskParameter& parameter);
    virtual bool GetPageParameters(OvTaskParameter* parameter);
    virtual bool IsParameterOK();
    virtual void RefreshData();

    // The parameter of the dialog that is the page's parent right now: null once the
    // page is a tab (its parent is then the tab stack), so pages use GetTaskDialog().
    OvTaskParameter* GetTaskParameter() const;
    OvSheetTaskBaseDialog* GetTaskDialog() const { return m_pDialog; }

protected:
    OvSheetTaskBaseDialog* m_pDialog;
};

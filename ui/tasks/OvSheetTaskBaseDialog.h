#pragma once

#include "OvSheetDialogBase.h"

class OvTaskParameter;

// The tabbed dialog of a task: its pages fill one task parameter, which the task owns.
// OK asks the pages in tab order; the first page that refuses becomes current and
// the dialog stays open. The dialog is listed with the pop-up widget registry while
// it exists, so that it closes with the project.
class OvSheetTaskBaseDialog : public OvSheetDialogBase
{
    Q_OBJECT

public:
    explicit OvSheetTaskBaseDialog(OvTaskParameter* parameter, QWidget* parent = nullptr,
                                   Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvSheetTaskBaseDialog() override;

    virtual void SetTaskParameter(OvTaskParameter* parameter);
    virtual bool GatherPageParameter(OvTaskParameter* parameter, int index);
    OvTaskParameter* GetTaskParameter() const { return m_pTaskParameter; }

protected slots:
    bool OnApply() override;
    void slotCurrentPageActived(int index) override;

private:
    OvTaskParameter* m_pTaskParameter;
};

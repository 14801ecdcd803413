#pragma once

#include "OvSheetTaskBaseDialog.h"

class OvPageTaskScatteredDataLoad;

// The dialog of an attribute points load: its one page gathers the parameter, and a
// refusal keeps the dialog open with a warning.
class OvSheetTaskScatteredDataLoad : public OvSheetTaskBaseDialog
{
    Q_OBJECT

public:
    OvSheetTaskScatteredDataLoad(OvTaskParameter* parameter, QWidget* parent = nullptr,
                                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvSheetTaskScatteredDataLoad() override;

    bool GatherPageParameter(OvTaskParameter* parameter, int index) override;
    OvPageTaskScatteredDataLoad* GetPage() const { return m_pPage; }

protected slots:
    bool OnApply() override;

private:
    OvPageTaskScatteredDataLoad* m_pPage;
};

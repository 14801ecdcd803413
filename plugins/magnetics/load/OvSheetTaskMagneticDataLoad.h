#pragma once

#include "OvSheetTaskBaseDialog.h"

class OvPageTaskMagneticDataLoad;

// The dialog of a magnetic data load, "Magnetic Data Load": its one page gathers the
// parameter, and a refusal keeps the dialog open with a warning.
class OvSheetTaskMagneticDataLoad : public OvSheetTaskBaseDialog
{
    Q_OBJECT

public:
    OvSheetTaskMagneticDataLoad(OvTaskParameter* parameter, QWidget* parent = nullptr,
                                Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvSheetTaskMagneticDataLoad() override;

    bool GatherPageParameter(OvTaskParameter* parameter, int index) override;
    OvPageTaskMagneticDataLoad* GetPage() const { return m_pPage; }

protected slots:
    bool OnApply() override;

private:
    OvPageTaskMagneticDataLoad* m_pPage;
};

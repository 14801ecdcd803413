/*
 * Wraps a single settings page in a task dialog and has the page write its entries into a task
 * parameter, either the dialog's own on apply or one handed in by the caller.
 */
#include "OvSheetTaskMagneticDataLoad.h"

#include "OvPageTaskMagneticDataLoad.h"
#include "OvUiPrompts.h"

OvSheetTaskMagneticDataLoad::OvSheetTaskMagneticDataLoad(OvTaskParameter* parameter, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : OvSheetTaskBaseDialog(parameter, parent, flags)
{
    setWindowTitle(tr("Magnetic Data Load"));
    m_pPage = new OvPageTaskMagneticDataLoad(this);
    AddPage(m_pPage, tr("General"));
}

OvSheetTaskMagneticDataLoad::~OvSheetTaskMagneticDataLoad() = default;

bool OvSheetTaskMagneticDataLoad::OnApply()
{
    if (m_pPage->GetPageParameters(GetTaskParameter()))
        return true;
    OvUiPrompts::Warning(this, tr("Orve"), tr("Getting parameter error!"), QMessageBox::Ok);
    return false;
}

bool OvSheetTaskMagneticDataLoad::GatherPageParameter(OvTaskParameter* parameter, int index)
{
    if (!parameter)
        return false;
    // Index 0 is the one page here; another index succeeds and leaves the parameter untouched.
    return index != 0 || m_pPage->GetPageParameters(parameter);
}

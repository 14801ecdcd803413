/*
 * Shows the scattered data load settings as a task sheet with one page and passes that page's
 * values to a task parameter.
 */
#include "OvSheetTaskScatteredDataLoad.h"

#include "OvPageTaskScatteredDataLoad.h"
#include "OvUiPrompts.h"

OvSheetTaskScatteredDataLoad::OvSheetTaskScatteredDataLoad(OvTaskParameter* parameter, QWidget* parent,
                                                           Qt::WindowFlags flags)
    : OvSheetTaskBaseDialog(parameter, parent, flags)
{
    setWindowTitle(tr("Scattered Data Load"));
    m_pPage = new OvPageTaskScatteredDataLoad(this);
    AddPage(m_pPage, QStringLiteral("General"));
}

OvSheetTaskScatteredDataLoad::~OvSheetTaskScatteredDataLoad() = default;

// On failure the user is warned and false is returned.
bool OvSheetTaskScatteredDataLoad::OnApply()
{
    if (m_pPage->GetPageParameters(GetTaskParameter()))
        return true;
    OvUiPrompts::Warning(this, tr("Orve"), QStringLiteral("Getting parameter error!"), QMessageBox::Ok);
    return false;
}

bool OvSheetTaskScatteredDataLoad::GatherPageParameter(OvTaskParameter* parameter, int index)
{
    if (!parameter)
        return false;
    // Only index 0 reads the page; another index succeeds and leaves the parameter untouched.
    return index != 0 || m_pPage->GetPageParameters(parameter);
}

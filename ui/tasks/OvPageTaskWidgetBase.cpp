/*
 * Supplies the do-nothing defaults of a task page and remembers the dialog it was made for.
 */
#include "OvPageTaskWidgetBase.h"

#include "OvSheetTaskBaseDialog.h"

OvPageTaskWidgetBase::OvPageTaskWidgetBase(OvSheetTaskBaseDialog* dialog) : QWidget(dialog), m_pDialog(dialog)
{
}

OvPageTaskWidgetBase::~OvPageTaskWidgetBase() = default;

void OvPageTaskWidgetBase::SetPageParameter(const OvTaskParameter&)
{
}

bool OvPageTaskWidgetBase::GetPageParameters(OvTaskParameter*)
{
    return false;
}

// A page that does not override this counts as not valid.
bool OvPageTaskWidgetBase::IsParameterOK()
{
    return false;
}

void OvPageTaskWidgetBase::RefreshData()
{
}

OvTaskParameter* OvPageTaskWidgetBase::GetTaskParameter() const
{
    // The cast gives null for a parent of any other type.
    auto* dialog = qobject_cast<OvSheetTaskBaseDialog*>(parentWidget());
    return dialog ? dialog->GetTaskParameter() : nullptr;
}

/*
 * Shows a gridding task's parameter in a dialog and checks it once the dialog is accepted. Execute
 * returns as soon as the dialog is up; slotLoadData runs later, on its OK, and warns when the
 * parameter is missing or reports itself invalid.
 */
#include "OvTaskDataGriding.h"

#include "OvMainWindow.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskDataGriding, OvTask, 40)

OvTaskDataGridingParam::OvTaskDataGridingParam()
{
    SetName(QStringLiteral("Data Gridding"));
}

OvTaskDataGridingParam::~OvTaskDataGridingParam() = default;

bool OvTaskDataGridingParam::IsParamValid()
{
    return true;
}

OvTaskDataGriding::OvTaskDataGriding()
{
    SetName(QStringLiteral("Data Gridding"));
}

OvTaskDataGriding::~OvTaskDataGriding() = default;

void OvTaskDataGriding::Execute()
{
    // A parameter already set is kept, so running the task again shows the same object instead of
    // fresh defaults.
    if (!GetParameter())
        SetParameter(new OvTaskDataGridingParam);
    auto* sheet = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(QStringLiteral("Data Gridding"));
    connect(sheet, &QDialog::accepted, this, &OvTaskDataGriding::slotLoadData);
    sheet->show();
}

bool OvTaskDataGriding::slotLoadData()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid())
        return false;
    OvUiPrompts::Warning(GetMainWindow(), tr("Data Gridding"), QStringLiteral("Fail to set parameter."),
                         QMessageBox::Ok);
    return false;
}

/*
 * Asks for a value alteration in a dialog and, once that is accepted, builds a new surface from
 * the altered values of the chosen one. Execute supplies a default parameter if needed, sets up
 * the page from it and returns; acceptance later leads through slotAlterDataValues and
 * AlterDataValues to AlterSurface. The parameter object links both halves: the dialog is built on
 * it, and the alteration takes the source id, name and ranges from it.
 */
#include "OvTaskGridDataValueAlteration.h"

#include "OvEventsLog.h"
#include "OvMainWindow.h"
#include "OvPageGridDataRangeAlter.h"
#include "OvProject.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurface.h"
#include "OvSurfaceAlteration.h"
#include "OvTaskGridDataValueAlterationParam.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <memory>

OV_IMPLEMENT_RUNTIME(OvTaskGridDataValueAlteration, OvTask, sizeof(OvTaskGridDataValueAlteration))

OvTaskGridDataValueAlteration::OvTaskGridDataValueAlteration()
{
    SetName(QStringLiteral("Grid Value Alteration"));
}

OvTaskGridDataValueAlteration::~OvTaskGridDataValueAlteration() = default;

void OvTaskGridDataValueAlteration::SetParameter(OvTaskGridDataValueAlterationParam* parameter)
{
    // Setting the parameter already held does nothing, so the base never gets one pointer as both
    // old and new.
    if (parameter != GetParameter())
        OvTask::SetParameter(parameter);
}

void OvTaskGridDataValueAlteration::Execute()
{
    if (!GetParameter())
        SetParameter(new OvTaskGridDataValueAlterationParam);
    auto* param = dynamic_cast<OvTaskGridDataValueAlterationParam*>(GetParameter());
    if (!param) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Invalid task parameter!"));
        return;
    }
    auto* dialog = new OvSheetTaskBaseDialog(param, GetMainWindow());
    // Nothing here keeps the dialog after show(), so closing it has to delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetApplyVisible(false);
    auto* page = new OvPageGridDataRangeAlter(dialog);
    dialog->AddPage(page, tr("Grid Range Alteration"));
    page->SetAlterationType(param->alterationType);
    if (param->objectID != 0)
        page->SetDataObject(param->objectID);
    // The task goes with its dialog whatever the answer.
    setParent(dialog);
    // show() does not wait for an answer, so the alteration hangs on this signal; a cancelled
    // dialog changes nothing.
    connect(dialog, &QDialog::accepted, this, &OvTaskGridDataValueAlteration::slotAlterDataValues);
    dialog->show();
}

void OvTaskGridDataValueAlteration::slotAlterDataValues()
{
    AlterDataValues();
}

void OvTaskGridDataValueAlteration::AlterDataValues()
{
    auto* param = dynamic_cast<OvTaskGridDataValueAlterationParam*>(GetParameter());
    if (!param || !param->IsParamValid()) {
        OvUiPrompts::Warning(GetMainWindow(), GetName(), tr("Fail to set parameter."), QMessageBox::Ok);
        return;
    }
    OvProject* project = GetProject();
    if (!project) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Project does not be found!"));
        return;
    }
    // Looked up by id only now, since the object may have left the project while the dialog stood
    // open.
    OvDataObject* object = project->FindDataObj(param->objectID);
    if (!object) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Can not find data object from project."));
        return;
    }
    if (object->IsClass(OvSurface::GetThisClass()))
        AlterSurface(dynamic_cast<OvSurface*>(object), param);
}

bool OvTaskGridDataValueAlteration::AlterSurface(OvSurface* source, OvTaskGridDataValueAlterationParam* param)
{
    OvViewsManager* views = GetViewsManager();
    if (!source || !param || !param->IsParamValid() || !views)
        return false;
    OvTDataMatrix2D<double> values;
    if (!source->GetGridDataArray(values))
        return false;
    // Cleared nodes get this value from AlterValue, so they carry the same mark as the source's
    // own blanks.
    values.invalidValue = source->GetInvalidValue();
    const size_t n = values.GetCellCount();
    for (size_t i = 0; i < n; ++i) {
        // Blanks are skipped, so a range that happens to contain the blank value cannot turn them
        // into data.
        if (values.IsValidCell(i))
            param->AlterValue(values.data[i], values.invalidValue);
    }
    std::unique_ptr<OvSurface> result(OvSurfaceAlteration::CreateAltered(source, param->newName, values));
    if (!result) {
        OutputValuesNotStored(QStringLiteral("Grid Value Alteration"), param->newName);
        return false;
    }
    // Ownership passes with release(): HandOver deletes a refused surface itself, and a pointer
    // still held here would delete it twice.
    return OvSurfaceAlteration::HandOver(result.release());
}

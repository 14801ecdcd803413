/*
 * Shows the points load dialog and starts a background loader when the user accepts it. The dialog
 * and the slot share the parameter held by the task, which Execute() creates when there is none.
 * Execute() returns with the dialog open, so loading starts from the accepted signal.
 */
#include "OvTaskScatteredLoader.h"

#include "OvMainWindow.h"
#include "OvPageTaskScatterdPoint.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskScatteredLoaderParam.h"
#include "OvThreadScatteredPointsLoader.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskScatteredLoader, OvTask, sizeof(OvTaskScatteredLoader))

OvTaskScatteredLoader::OvTaskScatteredLoader()
{
    SetName(QStringLiteral("Scattered Data Loader"));
}

OvTaskScatteredLoader::~OvTaskScatteredLoader() = default;

void OvTaskScatteredLoader::Execute()
{
    if (!GetParameter())
        SetParameter(new OvTaskScatteredLoaderParam);
    auto* sheet = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // As a child of the self-deleting dialog, the task needs no separate cleanup.
    setParent(sheet);
    sheet->AddPage(new OvPageTaskScatterdPoint(sheet), tr("General"));
    connect(sheet, &QDialog::accepted, this, &OvTaskScatteredLoader::slotScatterdPoints);
    sheet->show();
}

bool OvTaskScatteredLoader::slotScatterdPoints()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid()) {
        auto* thread = new OvThreadScatteredPointsLoader;
        // Set before the start, because the thread may already be running when
        // StartWithParameter() returns.
        thread->m_nParentID = m_nParentID;
        if (thread->StartWithParameter(parameter))
            return true;
        delete thread;
    }
    OvUiPrompts::Warning(GetMainWindow(), tr("Reading Scattered Attribute Points"),
                         QStringLiteral("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

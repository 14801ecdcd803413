/*
 * Opens the import dialog without blocking and, once the user accepts it, starts a background
 * reader with the parameter the dialog was given.
 */
#include "OvTaskIrreSurfaceLoader.h"

#include "OvMainWindow.h"
#include "OvPageIrreSurfaceLoader.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskIrreSurfaceLoaderParam.h"
#include "OvThreadIrregularSurfaceLoader.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskIrreSurfaceLoader, OvTask, sizeof(OvTaskIrreSurfaceLoader))

OvTaskIrreSurfaceLoader::OvTaskIrreSurfaceLoader()
{
    SetName(tr("Load Irregular Surface"));
}

OvTaskIrreSurfaceLoader::~OvTaskIrreSurfaceLoader() = default;

void OvTaskIrreSurfaceLoader::Execute()
{
    // A parameter set beforehand is kept, so its settings are what the dialog opens with; a
    // default one is made just when there is none.
    if (!GetParameter())
        SetParameter(new OvTaskIrreSurfaceLoaderParam);
    auto* dialog = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Load Irregular Surface file"));
    setParent(dialog);
    dialog->AddPage(new OvPageIrreSurfaceLoader(dialog), tr("General"));
    connect(dialog, &QDialog::accepted, this, &OvTaskIrreSurfaceLoader::slotLoadData);
    dialog->show();
}

bool OvTaskIrreSurfaceLoader::slotLoadData()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid()) {
        auto* thread = new OvThreadIrregularSurfaceLoader;
        thread->m_nParentID = m_nParentID;
        if (thread->StartWithParameter(parameter))
            return true;
        // A false return means the thread was never started, so nothing else holds it and it has
        // to be deleted here.
        delete thread;
        return false;
    }
    OvUiPrompts::Warning(GetMainWindow(), GetName(), tr("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

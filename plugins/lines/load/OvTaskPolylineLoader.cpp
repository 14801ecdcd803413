/*
 * Takes a polyline load from its dialog to the background read. Execute shows the dialog and
 * returns; accepting it runs slotScatterdPoints, which passes the parameter to a new reader
 * thread. The target id is copied to the thread at that point, so it has to be set before the
 * dialog is accepted.
 */
#include "OvTaskPolylineLoader.h"

#include "OvMainWindow.h"
#include "OvPageTaskPolylineLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskPolylineLoaderParam.h"
#include "OvThreadPolylineLoader.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskPolylineLoader, OvTask, sizeof(OvTaskPolylineLoader))

OvTaskPolylineLoader::OvTaskPolylineLoader()
{
    SetName(QStringLiteral("Scattered Data Loader"));
}

OvTaskPolylineLoader::~OvTaskPolylineLoader() = default;

void OvTaskPolylineLoader::Execute()
{
    if (!GetParameter())
        SetParameter(new OvTaskPolylineLoaderParam);
    auto* dialog = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Load Scattered as Polyline"));
    // The dialog deletes itself on close and takes its child with it, so the task has to be
    // created with new.
    setParent(dialog);
    dialog->AddPage(new OvPageTaskPolylineLoad(dialog), tr("General"));
    connect(dialog, &QDialog::accepted, this, &OvTaskPolylineLoader::slotScatterdPoints);
    dialog->show();
}

bool OvTaskPolylineLoader::slotScatterdPoints()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid()) {
        auto* thread = new OvThreadPolylineLoader;
        thread->m_nTargetObjID = m_nTargetObjID;
        if (thread->StartThread(parameter))
            return true;
        // StartThread refuses another kind of parameter; a thread that was not started still
        // belongs to this method.
        delete thread;
        return false;
    }
    OvUiPrompts::Warning(GetMainWindow(), tr("Reading Scattered Attribute Points"), tr("Fail to set parameter."),
                         QMessageBox::Ok);
    return false;
}

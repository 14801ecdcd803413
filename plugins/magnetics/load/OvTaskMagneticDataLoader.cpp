/*
 * Runs a magnetic data load in two stages: Execute shows the dialog and returns at once, and
 * accepting it starts a reader thread on the gathered parameter.
 */
#include "OvTaskMagneticDataLoader.h"

#include "OvMainWindow.h"
#include "OvSheetTaskMagneticDataLoad.h"
#include "OvTaskMagneticDataParam.h"
#include "OvThreadMagneticDataReader.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskMagneticDataLoader, OvTask, sizeof(OvTaskMagneticDataLoader))

OvTaskMagneticDataLoader::OvTaskMagneticDataLoader()
{
    SetName(QStringLiteral("Magnetic Data Loader"));
}

OvTaskMagneticDataLoader::~OvTaskMagneticDataLoader() = default;

void OvTaskMagneticDataLoader::Execute()
{
    // A parameter set earlier is kept.
    if (!GetParameter())
        SetParameter(new OvTaskMagneticDataParam);
    auto* dialog = new OvSheetTaskMagneticDataLoad(GetParameter(), GetMainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // As a child of the dialog, the task is destroyed with it. Delete on close is deferred to the
    // event loop, so the accepted slot still runs first.
    setParent(dialog);
    connect(dialog, &QDialog::accepted, this, &OvTaskMagneticDataLoader::slotMagneticDataLoad);
    dialog->show();
}

bool OvTaskMagneticDataLoader::slotMagneticDataLoad()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid()) {
        auto* thread = new OvThreadMagneticDataReader;
        thread->m_nTargetObjectID = m_nTargetObjectID;
        if (thread->StartThread(parameter))
            return true;
        // After a refused start the thread object is still owned here.
        delete thread;
        return false;
    }
    OvUiPrompts::Warning(GetMainWindow(), tr("Reading Magnetic Data"), tr("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

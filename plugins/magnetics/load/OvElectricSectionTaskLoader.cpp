/*
 * Shows the load dialog for an electric section and, once it is accepted, starts a thread that
 * reads the file. Execute returns with the dialog still open; the accepted signal later leads to
 * slotLoadData, which works on the parameter object the dialog was given.
 */
#include "OvElectricSectionTaskLoader.h"

#include "OvElectricSectionPageLoadParam.h"
#include "OvElectricSectionTaskLoaderParam.h"
#include "OvElectricSectionTextFileLoadThread.h"
#include "OvMainWindow.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvElectricSectionTaskLoader, OvTask, sizeof(OvElectricSectionTaskLoader))

OvElectricSectionTaskLoader::OvElectricSectionTaskLoader()
{
    SetName(QStringLiteral("Electric Section Loader"));
}

OvElectricSectionTaskLoader::~OvElectricSectionTaskLoader() = default;

void OvElectricSectionTaskLoader::Execute()
{
    // An existing parameter is kept, so values set before the call reach the dialog.
    if (!GetParameter())
        SetParameter(new OvElectricSectionTaskLoaderParam);
    auto* dialog = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Load Electric Section file"));
    dialog->AddPage(new OvElectricSectionPageLoadParam(dialog), tr("General"));
    // Makes the dialog the owner of the task: closing the dialog deletes both, so nothing may use
    // the task after that.
    setParent(dialog);
    connect(dialog, &QDialog::accepted, this, &OvElectricSectionTaskLoader::slotLoadData);
    dialog->show();
}

bool OvElectricSectionTaskLoader::slotLoadData()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid()) {
        auto* thread = new OvElectricSectionTextFileLoadThread;
        // Set before the start, so that the thread has its target from the beginning.
        thread->m_nTargetObjectID = m_nTargetObjectID;
        if (thread->StartThread(parameter))
            return true;
        // A thread that did not start is still owned here. After a successful start the task keeps
        // no pointer to it.
        delete thread;
        return false;
    }
    OvUiPrompts::Warning(GetMainWindow(), tr("Load Section"), tr("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

void OvElectricSectionTaskLoader::slotGetFileName(const QString& name)
{
    m_strFileName = name;
}

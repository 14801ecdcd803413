/*
 * Opens the attribute load dialog and starts a background reader once it is accepted. Execute()
 * passes the dialog the task's parameter, creating one if none is set, and the slot later starts
 * the reader with that same parameter. Because show() does not block, Execute() returns while the
 * dialog is still open.
 */
#include "OvTaskScatteredAttrLoader.h"

#include "OvMainWindow.h"
#include "OvSheetTaskScatteredDataLoad.h"
#include "OvTaskScatteredAttrLoaderParam.h"
#include "OvThreadScatteredDataReader.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskScatteredAttrLoader, OvTask, sizeof(OvTaskScatteredAttrLoader))

OvTaskScatteredAttrLoader::OvTaskScatteredAttrLoader()
{
    SetName(QStringLiteral("Scattered Attribute Data Loader"));
}

OvTaskScatteredAttrLoader::~OvTaskScatteredAttrLoader() = default;

void OvTaskScatteredAttrLoader::Execute()
{
    if (!GetParameter())
        SetParameter(new OvTaskScatteredAttrLoaderParam);
    auto* sheet = new OvSheetTaskScatteredDataLoad(GetParameter(), GetMainWindow());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on close and takes this child task with it, so the started thread
    // must not depend on the task.
    setParent(sheet);
    connect(sheet, &QDialog::accepted, this, &OvTaskScatteredAttrLoader::slotScatterdDataTriangulation);
    sheet->show();
}

bool OvTaskScatteredAttrLoader::slotScatterdDataTriangulation()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid()) {
        auto* thread = new OvThreadScatteredDataReader;
        thread->m_nParentID = m_nParentID;
        if (thread->StartWithParameter(parameter))
            return true;
        // A refused thread was never started, so it can be deleted right here.
        delete thread;
    }
    OvUiPrompts::Warning(GetMainWindow(), tr("Reading Scattered Attribute Points"),
                         QStringLiteral("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

/*
 * Opens the slice loading dialog, supplying a parameter object if the task has none, and checks
 * that parameter when the dialog is accepted.
 */
#include "OvTaskSliceLoader.h"

#include "OvMainWindow.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskSliceLoaderParam.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskSliceLoader, OvTask, sizeof(OvTaskSliceLoader))

OvTaskSliceLoader::OvTaskSliceLoader()
{
    SetName(QStringLiteral("Slice Loader"));
}

OvTaskSliceLoader::~OvTaskSliceLoader() = default;

void OvTaskSliceLoader::Execute()
{
    if (!GetParameter())
        SetParameter(new OvTaskSliceLoaderParam);
    auto* dialog = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    // Closing deletes the dialog, and with it the task, which becomes its child below. Nothing may
    // use the task after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Load Slice File"));
    setParent(dialog);
    connect(dialog, &QDialog::accepted, this, &OvTaskSliceLoader::slotSliceLoad);
    // show returns at once, so the dialog must live on the heap.
    dialog->show();
}

bool OvTaskSliceLoader::slotSliceLoad()
{
    OvTaskParameter* parameter = GetParameter();
    if (!parameter || !parameter->IsParamValid())
        OvUiPrompts::Warning(GetMainWindow(), tr("Load Slice"), tr("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

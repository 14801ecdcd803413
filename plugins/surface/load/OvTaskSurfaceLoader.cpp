/*
 * Leads the user from the format dialog over a load page to a reader thread. The dialogs are shown
 * without blocking, so each step is a slot run by the signal of the one before, and the chosen
 * file and format wait in members between them. The dialog has to report both before it is
 * accepted, since slotFormatSelected reads them. The sheet and slotLoadData work on the same
 * parameter object, which the started thread then receives.
 */
#include "OvTaskSurfaceLoader.h"

#include "OvBinarySurfaceLoadThread.h"
#include "OvDlgSurfaceFormatSelect.h"
#include "OvGridFormats.h"
#include "OvMainWindow.h"
#include "OvPageSurfaceCPS3Load.h"
#include "OvPageSurfaceGridLoad.h"
#include "OvPageSurfaceLoadParam.h"
#include "OvPageSurfaceZmapLoad.h"
#include "OvPageSurfer7GridLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskSurfaceLoaderParam.h"
#include "OvTextFileLoadThread.h"
#include "OvUiPrompts.h"

OV_IMPLEMENT_RUNTIME(OvTaskSurfaceLoader, OvTask, sizeof(OvTaskSurfaceLoader))

OvTaskSurfaceLoader::OvTaskSurfaceLoader()
{
    SetName(tr("Load Surface"));
}

OvTaskSurfaceLoader::~OvTaskSurfaceLoader() = default;

void OvTaskSurfaceLoader::Execute()
{
    // A parameter set beforehand is kept; a default one is made only when there is none, because
    // the sheet and slotLoadData both rely on GetParameter().
    if (!GetParameter())
        SetParameter(new OvTaskSurfaceLoaderParam);
    auto* dialog = new OvDlgSurfaceFormatSelect(GetMainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setParent(dialog);
    connect(dialog, &OvDlgSurfaceFormatSelect::fileSelected, this, &OvTaskSurfaceLoader::slotGetFileName);
    connect(dialog, &OvDlgSurfaceFormatSelect::formatSelected, this, &OvTaskSurfaceLoader::slotGetFormat);
    connect(dialog, &QDialog::accepted, this, &OvTaskSurfaceLoader::slotFormatSelected);
    dialog->show();
}

void OvTaskSurfaceLoader::slotGetFileName(const QString& fileName)
{
    m_strFileName = fileName;
}

void OvTaskSurfaceLoader::slotGetFormat(int format)
{
    m_nFormat = format;
}

bool OvTaskSurfaceLoader::slotFormatSelected()
{
    auto* sheet = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(tr("Load Surface file"));
    // Takes the task off the format dialog, which is deleted on close and would destroy the task
    // as its child before the sheet could be accepted.
    setParent(sheet);
    if (m_nFormat == OvDlgSurfaceFormatSelect::GS_ASCII_DSAA) {
        auto* page = new OvPageSurfaceLoadParam(sheet);
        page->SetFileName(m_strFileName);
        sheet->AddPage(page, tr("General"));
    } else if (OvGridFormats::IsGridFormat(m_nFormat)) {
        OvPageSurfaceGridLoad* page = nullptr;
        // The CPS-3 page sets its format in its own constructor, while the plain and Zmap pages
        // are told theirs. Any other format that IsGridFormat accepts lands on the Zmap page.
        switch (m_nFormat) {
        case OvDlgSurfaceFormatSelect::Surfer7_Binary_DSRB:
            page = new OvPageSurfer7GridLoad(sheet);
            break;
        case OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII:
            page = new OvPageSurfaceCPS3Load(sheet);
            break;
        case OvDlgSurfaceFormatSelect::GS_Binary_DSBB:
            page = new OvPageSurfaceGridLoad(sheet);
            page->SetFormat(m_nFormat);
            break;
        default:
            page = new OvPageSurfaceZmapLoad(sheet);
            page->SetFormat(m_nFormat);
            break;
        }
        page->SetFileName(m_strFileName);
        sheet->AddPage(page, tr("General"));
    }
    connect(sheet, &QDialog::accepted, this, &OvTaskSurfaceLoader::slotLoadData);
    sheet->show();
    return true;
}

bool OvTaskSurfaceLoader::slotLoadData()
{
    OvTaskParameter* parameter = GetParameter();
    // OvTaskSurfaceLoaderParam calls every state valid, so with it the warning comes up only when
    // there is no parameter at all.
    if (!parameter || !parameter->IsParamValid()) {
        OvUiPrompts::Warning(GetMainWindow(), GetName(), tr("Fail to set parameter."), QMessageBox::Ok);
        return false;
    }
    if (OvGridFormats::IsBinary(m_nFormat)) {
        auto* binary = new OvBinarySurfaceLoadThread;
        binary->m_nFormat = m_nFormat;
        binary->m_nParentID = m_nParentID;
        // The thread is deleted here only if it did not start. Once started it must be left alone,
        // because destroying a running QThread aborts the program.
        if (binary->StartWithParameter(parameter))
            return true;
        delete binary;
        return false;
    }
    switch (m_nFormat) {
    case OvDlgSurfaceFormatSelect::GS_ASCII_DSAA:
    case OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII:
    case OvDlgSurfaceFormatSelect::Zmap_Grid_ASCII:
    case OvDlgSurfaceFormatSelect::Irap_Classic_ASCII:
    case OvDlgSurfaceFormatSelect::Irap_Rms_ASCII:
    case OvDlgSurfaceFormatSelect::EarthVison_Grid_ASCII:
    case OvDlgSurfaceFormatSelect::Scattered_Points_ASCII_XYZ:
    case OvDlgSurfaceFormatSelect::Photon_Systems_ASCII:
        break;
    default:
        return false;
    }
    auto* thread = new OvTextFileLoadThread;
    // Both members are set before the start, because run() picks its reader by the format and the
    // handover looks up the parent by its ID.
    thread->m_nFormat = m_nFormat;
    thread->m_nParentID = m_nParentID;
    if (thread->StartWithParameter(parameter))
        return true;
    delete thread;
    return false;
}

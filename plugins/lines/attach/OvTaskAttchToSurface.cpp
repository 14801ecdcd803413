/*
 * Runs the attach dialog and, when it is accepted, adds a copy of the polyline with the surface's
 * z under the original. Execute puts the target id into the parameter, shows the dialog and
 * returns without waiting for an answer. slotAttach does the work on acceptance: it finds both
 * objects by id, because the project may have changed while the dialog was open, and has
 * CreateAttached build the copy.
 */
#include "OvTaskAttchToSurface.h"

#include "OvEventsLog.h"
#include "OvMainWindow.h"
#include "OvPageTaskAttchToSurface.h"
#include "OvPolylineDrape.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvProject.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTaskAttchToSurfaceParam.h"
#include "OvUiPrompts.h"
#include "OvUiMessageRoute.h"
#include "OvViewsManager.h"

#include <memory>

OV_IMPLEMENT_RUNTIME(OvTaskAttchToSurface, OvTask, sizeof(OvTaskAttchToSurface))

OvTaskAttchToSurface::OvTaskAttchToSurface()
{
    SetName(QStringLiteral("Attach Polyline to Surface"));
}

OvTaskAttchToSurface::~OvTaskAttchToSurface() = default;

void OvTaskAttchToSurface::Execute()
{
    if (!GetParameter())
        SetParameter(new OvTaskAttchToSurfaceParam);
    // The cast is unchecked, so a parameter set before Execute must be of this type.
    // m_nTargetObjID must also be set by then, as it is copied just below.
    auto* param = static_cast<OvTaskAttchToSurfaceParam*>(GetParameter());
    param->m_nPolylineID = m_nTargetObjID;
    auto* dialog = new OvSheetTaskBaseDialog(param, GetMainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(GetName());
    // The dialog deletes itself when it closes, and the task goes with it as its child.
    setParent(dialog);
    auto* page = new OvPageTaskAttchToSurface(dialog);
    page->SetPageParameter(*param);
    dialog->AddPage(page, tr("General"));
    // The signal ignores the slot's result, so slotAttach and CreateAttached report failures
    // themselves.
    connect(dialog, &QDialog::accepted, this, &OvTaskAttchToSurface::slotAttach);
    dialog->show();
}

OvPolylineObj* OvTaskAttchToSurface::CreateAttached(OvPolylineObj& polyline, OvSurface& surface)
{
    OvSurfaceInfo* info = surface.GetSurfaceObjInfo();
    OvTDataMatrix2D<double> values;
    Ov3DPolyline draped;
    qint64 count = 0;
    // The order matters: info is tested before it is dereferenced for Drape, and the values are
    // read before they are used.
    if (!info || !surface.GetGridDataArray(values) ||
        !OvPolylineDrape::Drape(*polyline.GetPolyline(), *info, values, draped, count)) {
        OutputEventsLog(OvEventsLog::eCritical,
                        tr("Fail to read the values of surface [%1] to attach polyline [%2].")
                            .arg(surface.GetName(), polyline.GetName()));
        return nullptr;
    }
    // The vertices that got no surface value: 10 points with 7 draped leave 3. This is only a note
    // in the log, and the copy is made even if no vertex was draped.
    const qint64 kept = qint64(draped.size()) - count;
    if (kept > 0)
        OutputEventsLog(OvEventsLog::eInformation,
                        tr("%1 of %2 points of polyline [%3] lie outside surface [%4] or over its blank nodes "
                           "and keep their z.")
                            .arg(kept)
                            .arg(qint64(draped.size()))
                            .arg(polyline.GetName(), surface.GetName()));
    auto result = std::make_unique<OvPolylineObj>();
    result->SetID(OvObject::CreateUniqueID());
    result->SetName(tr("%1_Attached").arg(polyline.GetName()));
    *result->GetPolyline() = draped;
    // The extent is taken from the draped vertices, not from the source, and its z range also
    // serves as the data range.
    if (auto* resultInfo = dynamic_cast<OvPolylineObjInfo*>(result->GetDataObjInfo())) {
        const Ov3DLimit limit = draped.GetLimit();
        resultInfo->limit.SetLimit(limit);
        resultInfo->dataMax = limit.GetMaxZ();
        resultInfo->dataMin = limit.GetMinZ();
    }
    // Until this point an early exit would free the object; from here the caller owns it.
    return result.release();
}

bool OvTaskAttchToSurface::slotAttach()
{
    auto* param = dynamic_cast<OvTaskAttchToSurfaceParam*>(GetParameter());
    if (!param || !param->IsParamValid()) {
        OvUiPrompts::Warning(GetMainWindow(), GetName(), tr("Fail to set parameter."), QMessageBox::Ok);
        return false;
    }
    OvProject* project = GetProject();
    auto* polyline = project ? dynamic_cast<OvPolylineObj*>(project->FindDataObj(param->m_nPolylineID)) : nullptr;
    auto* surface = project ? dynamic_cast<OvSurface*>(project->FindDataObj(param->m_nSurfaceID)) : nullptr;
    OvViewsManager* views = GetViewsManager();
    if (!polyline || !surface || !views) {
        OvUiPrompts::Warning(GetMainWindow(), GetName(), tr("The polyline or the surface is no longer in the project."),
                             QMessageBox::Ok);
        return false;
    }
    std::unique_ptr<OvPolylineObj> attached(CreateAttached(*polyline, *surface));
    if (!attached)
        return false;
    // attached is empty after release(), so the new object must not be reached through it later.
    views->slotAddSubDataObj(attached.release(), polyline);
    return true;
}

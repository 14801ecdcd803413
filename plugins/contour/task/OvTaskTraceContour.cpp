/*
 * Runs a contour trace from dialog to thread. Each execute slot passes openDialog the slot to run
 * on acceptance, and returns while the dialog is still open. That slot checks the parameter, and
 * trace() then picks a thread class from the type of the node's object and the gridTracer flag.
 * Ownership changes twice: the dialog becomes the task's parent, and a started thread is let go to
 * delete itself.
 */
#include "OvTaskTraceContour.h"

#include "OvIrreSurface.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvPageTracerParam.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurface.h"
#include "OvTaskTraceContourParam.h"
#include "OvThreadContourTracer.h"
#include "OvThreadIrreSurfaceContourTracer.h"
#include "OvThreadSurfaceContourTracer.h"
#include "OvTriangleMesh.h"
#include "OvUiPrompts.h"

#include <QCoreApplication>

#include <memory>

OV_IMPLEMENT_RUNTIME(OvTaskTraceContour, OvTask, sizeof(OvTaskTraceContour))

OvTaskTraceContour::OvTaskTraceContour()
{
    SetName(QStringLiteral("Contour Tracer"));
}

OvTaskTraceContour::~OvTaskTraceContour() = default;

void OvTaskTraceContour::Execute()
{
    openDialog(&OvTaskTraceContour::slotTraceContour);
}

void OvTaskTraceContour::Execute1()
{
    openDialog(&OvTaskTraceContour::slotTraceContour1);
}

void OvTaskTraceContour::Execute2()
{
    openDialog(&OvTaskTraceContour::slotTraceContour2);
}

void OvTaskTraceContour::openDialog(bool (OvTaskTraceContour::*traceSlot)())
{
    // An existing parameter is kept, so opening the dialog again works on the same object.
    if (!GetParameter())
        SetParameter(new OvTaskTraceContourParam);
    auto* dialog = new OvSheetTaskBaseDialog(GetParameter(), GetMainWindow());
    dialog->setWindowTitle(QStringLiteral("Tracing Contour Parameter"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new OvPageTracerParam(dialog);
    page->SetSourceNode(m_sourceNode.data());
    dialog->AddPage(page, QStringLiteral("General"));
    // The dialog is deleted when it closes, whichever button closed it, and the task with it.
    setParent(dialog);
    m_dialog = dialog;
    connect(dialog, &QDialog::accepted, this, traceSlot);
    dialog->show();
}

bool OvTaskTraceContour::checkParameter()
{
    OvTaskParameter* parameter = GetParameter();
    if (parameter && parameter->IsParamValid())
        return true;
    OvUiPrompts::Warning(GetMainWindow(), QCoreApplication::translate("OvTaskTraceContour", "Trace Contour"),
                         QStringLiteral("Fail to set parameter."), QMessageBox::Ok);
    return false;
}

bool OvTaskTraceContour::slotTraceContour()
{
    return trace(false);
}

bool OvTaskTraceContour::slotTraceContour1()
{
    checkParameter();
    return false;
}

bool OvTaskTraceContour::slotTraceContour2()
{
    return trace(true);
}

bool OvTaskTraceContour::trace(bool gridTracer)
{
    // The check comes first so that the user sees the warning. The task's own node pointer is
    // tested as well, as it is separate from the parameter's.
    if (!checkParameter() || !m_sourceNode)
        return false;
    OvObject* object = m_sourceNode->GetEmbedObject();
    std::unique_ptr<OvContourTracerThread> thread;
    // Tested before OvSurface, so an irregular surface gets its own tracer whatever the flag. A
    // triangle mesh with gridTracer set matches no branch and leaves thread null.
    if (dynamic_cast<OvIrreSurface*>(object))
        thread = std::make_unique<OvThreadIrreSurfaceContourTracer>();
    else if (dynamic_cast<OvSurface*>(object))
        thread = gridTracer ? std::unique_ptr<OvContourTracerThread>(std::make_unique<OvThreadSurfaceContourTracer>())
                            : std::make_unique<OvThreadContourTracer>();
    else if (!gridTracer && dynamic_cast<OvTriangleMesh*>(object))
        thread = std::make_unique<OvThreadContourTracer>();
    // The cast relies on the parameter type set in openDialog. If the start is refused, the
    // unique_ptr deletes the thread on return.
    if (!thread || !thread->StartTracing(static_cast<OvTaskTraceContourParam*>(GetParameter())))
        return false;
    // Running, the thread deletes itself when it finishes.
    thread.release();
    return true;
}

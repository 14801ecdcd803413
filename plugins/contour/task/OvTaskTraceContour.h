#pragma once

#include "OvSheetTaskBaseDialog.h"
#include "OvTask.h"

#include <QPointer>

class OvObjNode;


// Traces the contours of one data-tree node: opens "Tracing Contour Parameter" with the
// tracer page, and on OK starts the tracer thread for the node's object. The task belongs
// to its dialog and goes with it; a started thread works on its own copy of the levels.
class OvTaskTraceContour : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskTraceContour)

public:
    OvTaskTraceContour();
    ~OvTaskTraceContour() override;

    void SetSourceNode(OvObjNode* node) { m_sourceNode = node; }
    // The dialog the last execute slot opened, while it is open.
    OvSheetTaskBaseDialog* GetDialog() const { return m_dialog.data(); }

public slots:
    // Each opens the dialog; OK then runs slotTraceContour, slotTraceContour1 or
    // slotTraceContour2 in that order.
    void Execute() override;
    virtual void Execute1();
    virtual void Execute2();

protected slots:
    // An irregular surface's tracer, or the mesh tracer for a surface or triangle mesh.
    bool slotTraceContour();
    // Checks the parameter; starts nothing.
    bool slotTraceContour1();
    // An irregular surface's tracer, or the grid tracer for a surface.
    bool slotTraceContour2();

private:
    void openDialog(bool (OvTaskTraceContour::*traceSlot)());
    bool checkParameter();
    bool trace(bool gridTracer);

    QPointer<OvObjNode> m_sourceNode;
    QPointer<OvSheetTaskBaseDialog> m_dialog;
};

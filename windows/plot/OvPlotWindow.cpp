/*
 * Fills a window with the plot viewer and forwards the bridge lookups to it, answering null when
 * there is no viewer.
 */
#include "OvPlotWindow.h"

#include "OvPlotGraphicsViewer.h"
#include "OvSerializeHelpers.h"

OvPlotWindow::OvPlotWindow(qint64 windowId, QWidget* parent) : OvWindowBase(ePlotWindow, windowId, parent)
{
    m_pViewer = new OvPlotGraphicsViewer(this, windowId);
    setWidget(m_pViewer);
    setMinimumSize(100, 60);
}

OvPlotWindow::~OvPlotWindow()
{
    // Gone before the base announces the window's end, so no message reaches a dying view.
    delete m_pViewer;
    m_pViewer = nullptr;
}

OvViewsBridge* OvPlotWindow::GetCurrentViewBridge()
{
    return m_pViewer ? m_pViewer->GetCurrentViewBridge() : nullptr;
}

OvViewsBridge* OvPlotWindow::GetViewBridge(qint64 bridgeId)
{
    return m_pViewer ? m_pViewer->GetViewBridge(bridgeId) : nullptr;
}

bool OvPlotWindow::Serialize(OrveArchive& ar)
{
    // The base part comes first in the archive, so reading and writing must both keep this order.
    if (!OvWindowBase::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, "OvPlotWindow");
}

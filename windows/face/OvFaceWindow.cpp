#include "OvFaceWindow.h"

#include "OrveArchive.h"
#include "OvGlBmViewBridge.h"
#include "OvSerializeHelpers.h"

OvFaceWindow::OvFaceWindow(qint64 windowId, QWidget* parent)
    : OvWindowBase(eFaceWindow, windowId, parent), m_pBridge(std::make_unique<OvGlBmViewBridge>(this, windowId))
{
    if (QWidget* view = m_pBridge->GetViewWidget())
        setWidget(view);
    setMinimumSize(100, 60);
}

OvFaceWindow::~OvFaceWindow()
{
    // Gone before the base announces the window's end, so no message reaches a dying view.
    m_pBridge.reset();
}

OvViewsBridge* OvFaceWindow::GetCurrentViewBridge()
{
    return m_pBridge.get();
}

OvViewsBridge* OvFaceWindow::GetViewBridge(qint64 bridgeId)
{
    return m_pBridge && m_pBridge->GetBridgeID() == bridgeId ? m_pBridge.get() : nullptr;
}

bool OvFaceWindow::Serialize(OrveArchive& ar)
{
    if (!OvWindowBase::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, "OvFaceWindow"))
        return false;
    // A view part that fails fails the window file.
    return m_pBridge->Serialize(ar);
}

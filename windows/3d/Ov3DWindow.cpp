#include "Ov3DWindow.h"

#include "OrveArchive.h"
#include "OvGl3DViewBridge.h"
#include "OvSerializeHelpers.h"

Ov3DWindow::Ov3DWindow(qint64 windowId, QWidget* parent)
    : OvWindowBase(e3DWindow, windowId, parent), m_pBridge(std::make_unique<OvGl3DViewBridge>(this, windowId))
{
    if (QWidget* view = m_pBridge->GetViewWidget())
        setWidget(view);
    setMinimumSize(100, 60);
}

Ov3DWindow::~Ov3DWindow()
{
    // Gone before the base announces the window's end, so no message reaches a dying view.
    m_pBridge.reset();
}

OvViewsBridge* Ov3DWindow::GetCurrentViewBridge()
{
    return m_pBridge.get();
}

OvViewsBridge* Ov3DWindow::GetViewBridge(qint64 bridgeId)
{
    return m_pBridge && m_pBridge->GetBridgeID() == bridgeId ? m_pBridge.get() : nullptr;
}

bool Ov3DWindow::Serialize(OrveArchive& ar)
{
    if (!OvWindowBase::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, "Ov3DWindow"))
        return false;
    // A view part that fails fails the window file.
    return m_pBridge->Serialize(ar);
}

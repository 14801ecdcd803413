#include "OvSectionWindow.h"

#include "OrveArchive.h"
#include "OvGlSectionViewBridge.h"
#include "OvSerializeHelpers.h"

OvSectionWindow::OvSectionWindow(qint64 windowId, QWidget* parent)
    : OvWindowBase(eSectionWindow, windowId, parent), m_pBridge(std::make_unique<OvGlSectionViewBridge>(this, windowId))
{
    if (QWidget* view = m_pBridge->GetViewWidget())
        setWidget(view);
    setMinimumSize(100, 60);
}

OvSectionWindow::~OvSectionWindow()
{
    // Gone before the base announces the window's end, so no message reaches a dying view.
    m_pBridge.reset();
}

OvViewsBridge* OvSectionWindow::GetCurrentViewBridge()
{
    return m_pBridge.get();
}

OvViewsBridge* OvSectionWindow::GetViewBridge(qint64 bridgeId)
{
    return m_pBridge && m_pBridge->GetBridgeID() == bridgeId ? m_pBridge.get() : nullptr;
}

bool OvSectionWindow::Serialize(OrveArchive& ar)
{
    if (!OvWindowBase::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, "OvSectionWindow"))
        return false;
    // A view part that fails fails the window file.
    return m_pBridge->Serialize(ar);
}

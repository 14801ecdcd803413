#include "OvGl3DViewBridge.h"

#include "OrveArchive.h"
#include "OvGl3DSceneViewer.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvGl3DViewBridge, OvGlViewsBridge, sizeof(OvGl3DViewBridge))

OvGl3DViewBridge::OvGl3DViewBridge() = default;

OvGl3DViewBridge::OvGl3DViewBridge(qint64 windowId) : OvGlViewsBridge(e3DView, windowId)
{
    SetBridgeID(OvObject::CreateUniqueID());
}

OvGl3DViewBridge::OvGl3DViewBridge(QWidget* parent, qint64 windowId) : OvGl3DViewBridge(windowId)
{
    SetParentWidget(parent);
}

OvGl3DViewBridge::~OvGl3DViewBridge()
{
    // The viewer serves this bridge only; it must not outlive it inside its window.
    delete m_pViewer.data();
}

void OvGl3DViewBridge::SetParentWidget(QWidget* parent)
{
    OvGlViewsBridge::SetParentWidget(parent);
    delete m_pViewer.data();
    m_pViewer = parent ? new OvGl3DSceneViewer(parent, this) : nullptr;
}

QWidget* OvGl3DViewBridge::GetViewWidget()
{
    return m_pViewer.data();
}

OvGl3DSceneViewer* OvGl3DViewBridge::GetGl3DSceneViewer() const
{
    return m_pViewer.data();
}

OvGlSceneObjectsMgr* OvGl3DViewBridge::GetGlSceneObjectsMgr()
{
    return m_pViewer ? m_pViewer->GetSceneObjectsMgr() : nullptr;
}

void OvGl3DViewBridge::SetObjectVisible(OvObjNode* node, bool visible)
{
    if (!m_pViewer)
        return;
    m_pViewer->SetObjectVisible(node, visible);
    m_pViewer->update();
}

void OvGl3DViewBridge::UpdateProperties(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateProperties(node);
    m_pViewer->update();
}

void OvGl3DViewBridge::UpdateDataInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateDataInfo(node);
    m_pViewer->update();
}

void OvGl3DViewBridge::UpdateViewInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateViewInfo(node);
    m_pViewer->update();
}

bool OvGl3DViewBridge::Serialize(OrveArchive& ar)
{
    if (!OvGlViewsBridge::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvGl3DViewBridge"))
        return false;
    OvGlSceneObjectsMgr* scene = GetGlSceneObjectsMgr();
    if (ar.IsStoring()) {
        ar << (scene != nullptr);
        if (!ar.IsOk())
            return false;
        return !scene || scene->Serialize(ar);
    }
    bool hasScene = false;
    ar >> hasScene;
    if (!ar.IsOk())
        return false;
    if (!hasScene)
        return true;
    if (!scene) {
        OvReportSerializeError(this, "OvGl3DViewBridge");
        return false;
    }
    // A scene part that fails to read fails the window: nothing half read is shown as loaded.
    return scene->Serialize(ar);
}

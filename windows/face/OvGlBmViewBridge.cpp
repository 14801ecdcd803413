#include "OvGlBmViewBridge.h"

#include "OrveArchive.h"
#include "OvGlFaceViewer.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvGlBmViewBridge, OvGlViewsBridge, sizeof(OvGlBmViewBridge))

OvGlBmViewBridge::OvGlBmViewBridge() = default;

OvGlBmViewBridge::OvGlBmViewBridge(qint64 windowId) : OvGlViewsBridge(eFaceView, windowId)
{
    SetBridgeID(OvObject::CreateUniqueID());
}

OvGlBmViewBridge::OvGlBmViewBridge(QWidget* parent, qint64 windowId) : OvGlBmViewBridge(windowId)
{
    SetParentWidget(parent);
}

OvGlBmViewBridge::~OvGlBmViewBridge()
{
    // The viewer serves this bridge only; it must not outlive it inside its window.
    delete m_pViewer.data();
}

void OvGlBmViewBridge::SetParentWidget(QWidget* parent)
{
    OvGlViewsBridge::SetParentWidget(parent);
    delete m_pViewer.data();
    m_pViewer = parent ? new OvGlFaceViewer(parent, this) : nullptr;
}

QWidget* OvGlBmViewBridge::GetViewWidget()
{
    return m_pViewer.data();
}

OvGlFaceViewer* OvGlBmViewBridge::GetGlBmSceneViewer() const
{
    return m_pViewer.data();
}

OvGlSceneObjectsMgr* OvGlBmViewBridge::GetGlSceneObjectsMgr()
{
    return m_pViewer ? m_pViewer->GetSceneObjectsMgr() : nullptr;
}

void OvGlBmViewBridge::SetObjectVisible(OvObjNode* node, bool visible)
{
    if (!m_pViewer)
        return;
    m_pViewer->SetObjectVisible(node, visible);
    m_pViewer->update();
}

void OvGlBmViewBridge::UpdateProperties(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateProperties(node);
    m_pViewer->update();
}

void OvGlBmViewBridge::UpdateDataInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateDataInfo(node);
    m_pViewer->update();
}

void OvGlBmViewBridge::UpdateViewInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateViewInfo(node);
    m_pViewer->update();
}

bool OvGlBmViewBridge::Serialize(OrveArchive& ar)
{
    if (!OvGlViewsBridge::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvGlBmViewBridge"))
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
        OvReportSerializeError(this, "OvGlBmViewBridge");
        return false;
    }
    // A scene part that fails to read fails the window: nothing half read is shown as loaded.
    return scene->Serialize(ar);
}

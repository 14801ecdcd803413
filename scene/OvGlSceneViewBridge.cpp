/*
 * Ties a window's bridge to the GL viewer it creates inside a parent widget and deletes with
 * itself. Node changes are passed to the viewer, which is then asked to repaint, while the scene
 * is reached through the viewer. Without a viewer there is no scene, so a parent must be set
 * before an archive holding a scene part is read.
 */
#include "OvGlSceneViewBridge.h"

#include "OrveArchive.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneViewer.h"
#include "OvSerializeHelpers.h"

OvGlSceneViewBridge::OvGlSceneViewBridge() = default;

OvGlSceneViewBridge::OvGlSceneViewBridge(qint64 bridgeType, qint64 windowId) : OvGlViewsBridge(bridgeType, windowId)
{
    SetBridgeID(OvObject::CreateUniqueID());
}

OvGlSceneViewBridge::~OvGlSceneViewBridge()
{
    // The viewer serves this bridge only; it must not outlive it inside its window.
    delete m_pViewer.data();
}

void OvGlSceneViewBridge::SetParentWidget(QWidget* parent)
{
    OvGlViewsBridge::SetParentWidget(parent);
    // The old viewer goes before its replacement is created; a null parent leaves the bridge
    // without one.
    delete m_pViewer.data();
    m_pViewer = parent ? CreateViewer(parent) : nullptr;
}

QWidget* OvGlSceneViewBridge::GetViewWidget()
{
    return m_pViewer.data();
}

OvGlSceneViewer* OvGlSceneViewBridge::GetViewer() const
{
    return m_pViewer.data();
}

OvGlSceneObjectsMgr* OvGlSceneViewBridge::GetGlSceneObjectsMgr()
{
    return m_pViewer ? m_pViewer->GetSceneObjectsMgr() : nullptr;
}

void OvGlSceneViewBridge::SetObjectVisible(OvObjNode* node, bool visible)
{
    // Without a viewer the change is dropped here, not kept for a later one.
    if (!m_pViewer)
        return;
    m_pViewer->SetObjectVisible(node, visible);
    m_pViewer->update();
}

void OvGlSceneViewBridge::UpdateProperties(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateProperties(node);
    m_pViewer->update();
}

void OvGlSceneViewBridge::UpdateDataInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateDataInfo(node);
    m_pViewer->update();
}

void OvGlSceneViewBridge::UpdateViewInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateViewInfo(node);
    m_pViewer->update();
}

bool OvGlSceneViewBridge::Serialize(OrveArchive& ar)
{
    if (!OvGlViewsBridge::Serialize(ar))
        return false;
    const char* partClass = GetRuntimeClass()->m_lpszClassName;
    if (!OvSerializeVersion(ar, this, partClass))
        return false;
    OvGlSceneObjectsMgr* scene = GetGlSceneObjectsMgr();
    if (ar.IsStoring()) {
        // The flag tells the reader whether a scene part follows.
        ar << (scene != nullptr);
        if (!ar.IsOk())
            return false;
        return !scene || scene->Serialize(ar);
    }
    bool hasScene = false;
    ar >> hasScene;
    if (!ar.IsOk())
        return false;
    // The archive holds no scene part, so an existing scene stays as it is.
    if (!hasScene)
        return true;
    // The scene part comes next but nothing can consume it, and later reads would start in the
    // middle of it.
    if (!scene) {
        OvReportSerializeError(this, partClass);
        return false;
    }
    // A scene part that fails to read fails the window: nothing half read is shown as loaded.
    return scene->Serialize(ar);
}

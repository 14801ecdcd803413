#include "OvGlSectionViewBridge.h"

#include "OrveArchive.h"
#include "OvGlSectionSceneViewer.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvGlSectionViewBridge, OvGlViewsBridge, sizeof(OvGlSectionViewBridge))

OvGlSectionViewBridge::OvGlSectionViewBridge() = default;

OvGlSectionViewBridge::OvGlSectionViewBridge(qint64 windowId) : OvGlViewsBridge(eSectionView, windowId)
{
    SetBridgeID(OvObject::CreateUniqueID());
}

OvGlSectionViewBridge::OvGlSectionViewBridge(QWidget* parent, qint64 windowId) : OvGlSectionViewBridge(windowId)
{
    SetParentWidget(parent);
}

OvGlSectionViewBridge::~OvGlSectionViewBridge()
{
    // The viewer serves this bridge only; it must not outlive it inside its window.
    delete m_pViewer.data();
}

void OvGlSectionViewBridge::SetParentWidget(QWidget* parent)
{
    OvGlViewsBridge::SetParentWidget(parent);
    delete m_pViewer.data();
    m_pViewer = parent ? new OvGlSectionSceneViewer(parent, this) : nullptr;
}

QWidget* OvGlSectionViewBridge::GetViewWidget()
{
    return m_pViewer.data();
}

OvGlSectionSceneViewer* OvGlSectionViewBridge::GetGlSectionSceneViewer() const
{
    return m_pViewer.data();
}

OvGlSceneObjectsMgr* OvGlSectionViewBridge::GetGlSceneObjectsMgr()
{
    return m_pViewer ? m_pViewer->GetSceneObjectsMgr() : nullptr;
}

void OvGlSectionViewBridge::SetObjectVisible(OvObjNode* node, bool visible)
{
    if (!m_pViewer)
        return;
    m_pViewer->SetObjectVisible(node, visible);
    m_pViewer->update();
}

void OvGlSectionViewBridge::UpdateProperties(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateProperties(node);
    m_pViewer->update();
}

void OvGlSectionViewBridge::UpdateDataInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateDataInfo(node);
    m_pViewer->update();
}

void OvGlSectionViewBridge::UpdateViewInfo(OvObjNode* node)
{
    if (!m_pViewer)
        return;
    m_pViewer->UpdateViewInfo(node);
    m_pViewer->update();
}

bool OvGlSectionViewBridge::Serialize(OrveArchive& ar)
{
    if (!OvGlViewsBridge::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvGlSectionViewBridge"))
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
        OvReportSerializeError(this, "OvGlSectionViewBridge");
        return false;
    }
    // A scene part that fails to read fails the window: nothing half read is shown as loaded.
    return scene->Serialize(ar);
}

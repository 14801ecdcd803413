/*
 * Holds the state of one scene: its window and view ids, two visibility flags and the builders
 * manager it owns. The methods that react to a node are empty, so a derived scene has to supply
 * the reaction. Window and view types are not stored but looked up by id in the windows manager on
 * each call. Serialize covers the ids and flags but not the builders.
 */
#include "OvSceneObjectsMgr.h"

#include "OrveArchive.h"
#include "OvMdiWinsManager.h"
#include "OvObjBuildersMgr.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvSceneObjectsMgr, OvObject, sizeof(OvSceneObjectsMgr))

OvSceneObjectsMgr::OvSceneObjectsMgr() = default;

OvSceneObjectsMgr::~OvSceneObjectsMgr() = default;

void OvSceneObjectsMgr::SetWindowBridgeID(qint64 windowId, qint64 bridgeId)
{
    // Set as a pair, because GetBridgeType looks the view up by both ids.
    m_nWindowID = windowId;
    m_nBridgeID = bridgeId;
}

void OvSceneObjectsMgr::GetWindowBridgeID(qint64& windowId, qint64& bridgeId)
{
    windowId = m_nWindowID;
    bridgeId = m_nBridgeID;
}

void OvSceneObjectsMgr::SetObjectVisible(OvObjNode*, bool)
{
}

void OvSceneObjectsMgr::UpdateProperties(OvObjNode*)
{
}

void OvSceneObjectsMgr::UpdateDataInfo(OvObjNode*)
{
}

void OvSceneObjectsMgr::UpdateViewInfo(OvObjNode*)
{
}

void OvSceneObjectsMgr::SetBoundaryVisible(bool on)
{
    // Records the flag only; nothing is redrawn here.
    m_bBoundaryVisible = on;
}

bool OvSceneObjectsMgr::IsBoundaryVisible()
{
    return m_bBoundaryVisible;
}

void OvSceneObjectsMgr::SetAxesVisible(bool on)
{
    m_bAxesVisible = on;
}

bool OvSceneObjectsMgr::IsAxesVisible()
{
    return m_bAxesVisible;
}

qint64 OvSceneObjectsMgr::GetWindowType() const
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    // Without a windows manager the type is -1.
    return manager ? manager->GetWindowType(m_nWindowID) : -1;
}

qint64 OvSceneObjectsMgr::GetBridgeType() const
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    return manager ? manager->GetBridgeType(m_nWindowID, m_nBridgeID) : -1;
}

void OvSceneObjectsMgr::SetObjBuilderMgr(OvObjBuildersMgr* manager)
{
    // Passing the manager already held must not delete it.
    if (manager != m_pBuildersMgr.get())
        m_pBuildersMgr.reset(manager);
}

bool OvSceneObjectsMgr::Serialize(OrveArchive& ar)
{
    // The base data and the version precede the fields in both directions, so this order is part
    // of the stored format.
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvSceneObjectsMgr"))
        return false;
    if (ar.IsStoring()) {
        ar << m_nWindowID << m_nBridgeID << m_bBoundaryVisible << m_bAxesVisible;
        return ar.IsOk();
    }
    // Read into locals first, so a failed read leaves the ids and flags unchanged.
    qint64 window = 0, bridge = 0;
    bool boundary = true, axes = true;
    ar >> window >> bridge >> boundary >> axes;
    if (!ar.IsOk())
        return false;
    m_nWindowID = window;
    m_nBridgeID = bridge;
    m_bBoundaryVisible = boundary;
    m_bAxesVisible = axes;
    return true;
}

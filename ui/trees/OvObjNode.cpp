/*
 * Ties a tree node to its data object and to its view infos. The object is known by an id, which
 * is serialized, and by a pointer, which is not; the setters keep the two in step. View-info calls
 * go through a proxy that copies of a node share, so it is pointed at the calling node before each
 * use. Properties dialogs are handed on to the properties manager, or deleted when there is none.
 */
#include "OvObjNode.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvMdiWinsManager.h"
#include "OvSerializeHelpers.h"
#include "OvViewInfoProxy.h"
#include "OvViewsManager.h"

#include <new>

OV_IMPLEMENT_RUNTIME(OvObjNode, OvObject, sizeof(OvObjNode))

OvObjNode::OvObjNode()
{
    m_nObjectID = CreateUniqueID();
}

OvObjNode::~OvObjNode()
{
    // A copy may still share the proxy; it must not reach this node any more.
    if (m_pViewInfoProxy && m_pViewInfoProxy->GetNode() == this)
        m_pViewInfoProxy->SetNode(nullptr);
}

OvObjNode& OvObjNode::operator=(const OvObjNode& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_nEmbedObjectID = other.m_nEmbedObjectID;
    m_pEmbedObject = other.m_pEmbedObject;
    // The shared proxy goes on pointing at the node it last served; assigning does not redirect
    // it, the next view-info call does.
    m_pViewInfoProxy = other.m_pViewInfoProxy;
    m_bRenameAble = other.m_bRenameAble;
    return *this;
}

void OvObjNode::SetName(const QString& name)
{
    OvObject::SetName(name);
    if (m_pEmbedObject)
        m_pEmbedObject->SetName(name);
}

OvViewInfoProxy* OvObjNode::viewInfoProxy()
{
    if (!m_pViewInfoProxy) {
        OvViewInfoProxy* proxy = new (std::nothrow) OvViewInfoProxy(this);
        if (!proxy)
            return nullptr;
        m_pViewInfoProxy.reset(proxy);
    }
    // Copies share the proxy: it works for whichever of them calls.
    m_pViewInfoProxy->SetNode(this);
    return m_pViewInfoProxy.get();
}

OvViewInfoBase* OvObjNode::GetViewInfo(qint64 windowId, qint64 bridgeId)
{
    OvViewInfoProxy* proxy = viewInfoProxy();
    return proxy ? proxy->GetViewInfo(windowId, bridgeId) : nullptr;
}

void OvObjNode::DeleteViewInfo(qint64 windowId, qint64 bridgeId)
{
    if (OvViewInfoProxy* proxy = viewInfoProxy())
        proxy->DeleteViewInfo(windowId, bridgeId);
}

void OvObjNode::OverWriteDefaultViewInfo()
{
    if (OvViewInfoProxy* proxy = viewInfoProxy())
        proxy->OverWriteDefaultViewInfo();
}

void OvObjNode::OnEditProperties(OvConfigProperties* dialog)
{
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    if (!GetViewsManager() || !windows) {
        // Nobody would list or show the dialog: it must not linger hidden.
        delete dialog;
        return;
    }
    OnEditProperties(windows->GetLastestWindowID(), windows->GetLastestBridgeID(), dialog);
}

void OvObjNode::OnEditProperties(qint64 windowId, qint64 bridgeId, OvConfigProperties* dialog)
{
    OvViewsManager* views = GetViewsManager();
    OvDataPropertiesMgrBase* properties = views ? views->GetPropertiesSheetMgr() : nullptr;
    // The caller has given the dialog away, so it is deleted here when no manager can take it. A
    // null dialog is fine, as deleting null does nothing.
    if (!properties) {
        delete dialog;
        return;
    }
    properties->OnEditProperties(this, windowId, bridgeId, dialog);
}

bool OvObjNode::SaveViewInfo()
{
    // The proxy appears with the node's first view info; before that the file on disk is current.
    if (!m_pViewInfoProxy)
        return false;
    // A copy may have been the last to use the shared proxy, so without this the save could run
    // for the other node.
    m_pViewInfoProxy->SetNode(this);
    return m_pViewInfoProxy->SaveViewInfo();
}

void OvObjNode::SetRenameAble(bool on)
{
    m_bRenameAble = on;
}

bool OvObjNode::IsRenameAble() const
{
    return m_bRenameAble;
}

bool OvObjNode::SetEmbedObject(OvObject* object)
{
    m_pEmbedObject = object;
    // Passing null clears the id as well, so no id is left behind for an object that was detached.
    m_nEmbedObjectID = object ? object->GetID() : 0;
    return true;
}

OvObject* OvObjNode::GetEmbedObject()
{
    return m_nEmbedObjectID != 0 ? m_pEmbedObject : nullptr;
}

void OvObjNode::SetEmbedObjectID(qint64 id)
{
    // The same id keeps the pointer. A new one, say 7 after 5, drops it because it still leads to
    // object 5; GetEmbedObject() then returns null until SetEmbedObject() is called.
    if (id == m_nEmbedObjectID)
        return;
    m_nEmbedObjectID = id;
    m_pEmbedObject = nullptr;
}

qint64 OvObjNode::GetEmbedObjectID()
{
    return m_nEmbedObjectID;
}

bool OvObjNode::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvObjNode"))
        return false;
    if (ar.IsStoring()) {
        ar << m_nEmbedObjectID << m_bRenameAble;
        return ar.IsOk();
    }
    // Read into locals first, so a failed read leaves these fields as they were; the base part has
    // been read by then.
    qint64 id = 0;
    bool renameAble = true;
    ar >> id >> renameAble;
    if (!ar.IsOk())
        return false;
    // Only the id is stored; the object is looked up when needed.
    m_nEmbedObjectID = id;
    m_pEmbedObject = nullptr;
    m_bRenameAble = renameAble;
    return true;
}

/*
 * Ties a view to its window by id and turns change messages into calls on virtual handlers.
 * UpdateView first works out what the untyped data points to, then finds the node and picks the
 * handler; SimulateClick reaches SetObjectVisible from the tree's stored check states instead. The
 * handlers are empty here, so a view reacts only through overrides.
 */
#include "OvViewsBridge.h"

#include "OrveArchive.h"
#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvSerializeHelpers.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

OV_IMPLEMENT_RUNTIME(OvViewsBridge, OvObject, sizeof(OvViewsBridge))

OvViewsBridge::OvViewsBridge() = default;

OvViewsBridge::OvViewsBridge(qint64 bridgeType, qint64 windowId) : m_nBridgeType(bridgeType), m_nWindowID(windowId)
{
}

// The widget a bridge sits in is its window's: the window owns the bridge and goes after it.
OvViewsBridge::~OvViewsBridge() = default;

OvViewsBridge& OvViewsBridge::operator=(const OvViewsBridge& other)
{
    m_nBridgeType = other.m_nBridgeType;
    m_nBridgeID = other.m_nBridgeID;
    m_nWindowID = other.m_nWindowID;
    return *this;
}

// Looked up by id at each call and not kept, so the result is null when there is no window
// manager.
OvWindowBase* OvViewsBridge::GetMdiWindow() const
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    return manager ? manager->GetMdiWindow(m_nWindowID) : nullptr;
}

void OvViewsBridge::SetParentWidget(QWidget* widget)
{
    // The QPointer turns null when the widget is destroyed elsewhere, which prevents a second
    // delete. Passing the current widget again keeps it.
    if (m_pParentWidget && m_pParentWidget != widget)
        delete m_pParentWidget.data();
    m_pParentWidget = widget;
}

QWidget* OvViewsBridge::GetViewWidget()
{
    return nullptr;
}

bool OvViewsBridge::isUpdateMe()
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    return manager && manager->GetLastestViewBridge() == this;
}

void OvViewsBridge::UpdateView(void*, EUpdateMessage code, void* data)
{
    // For this message the data is a pointer to an object id, not to a node. The node is looked up
    // in the data tree, so the message has an effect only while the node is still there. It
    // applies whether or not this view is the latest one.
    if (code == eRemoveDataObject) {
        OvViewsManager* views = GetViewsManager();
        OvObjNode* node = views && data ? views->GetDataObjNode(*static_cast<const qint64*>(data)) : nullptr;
        if (node)
            SetObjectVisible(node, false);
        return;
    }
    // The range test must come before the cast below: codes outside it may carry data of another
    // kind. It relies on the enum keeping the handled codes between these two.
    if (code < eObjectDataChanged || code > ePropertiesChanged)
        return;
    // The cast back from void is valid only if the sender passed an OvObject pointer; an object
    // that is not a node is then ignored.
    auto* node = dynamic_cast<OvObjNode*>(static_cast<OvObject*>(data));
    if (!node)
        return;
    if (code == eObjectDataChanged) {
        UpdateDataInfo(node);
        return;
    }
    // Changed data reaches every bridge that gets the message, while the remaining codes act only
    // in the latest view.
    if (!isUpdateMe())
        return;
    switch (code) {
    case eViewInfoChanged:
        UpdateViewInfo(node);
        break;
    case eShowObject:
        SetObjectVisible(node, true);
        break;
    case eHideObject:
        SetObjectVisible(node, false);
        break;
    case ePropertiesChanged:
        UpdateProperties(node);
        break;
    default:
        break;
    }
}

void OvViewsBridge::SimulateClick()
{
    OvViewsManager* views = GetViewsManager();
    OvTreeItemNodeAttrMgr* attrs = views ? views->GetTreeNodeAttrMgr() : nullptr;
    if (!attrs)
        return;
    OvTreeItemNodeAttrMgr::AttrMap entries;
    if (!attrs->GetBridgeNodeAttr(m_nBridgeID, entries))
        return;
    for (const auto& entry : entries) {
        // Only a full check shows the node; a partially checked one is hidden. Ids without a node
        // in the data tree are skipped.
        if (OvObjNode* node = views->GetDataObjNode(entry.first))
            SetObjectVisible(node, entry.second.GetCheckState() == Qt::Checked);
    }
}

void OvViewsBridge::SetObjectVisible(OvObjNode*, bool)
{
}

void OvViewsBridge::UpdateProperties(OvObjNode*)
{
}

void OvViewsBridge::UpdateDataInfo(OvObjNode*)
{
}

void OvViewsBridge::UpdateViewInfo(OvObjNode*)
{
}

bool OvViewsBridge::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvViewsBridge"))
        return false;
    if (ar.IsStoring()) {
        ar << m_nBridgeType << m_nBridgeID << m_nWindowID;
        return ar.IsOk();
    }
    // All three values are read before any is assigned, so a short read leaves type and ids
    // unchanged.
    qint64 type = 0, id = 0, window = 0;
    ar >> type >> id >> window;
    if (!ar.IsOk())
        return false;
    m_nBridgeType = type;
    m_nBridgeID = id;
    m_nWindowID = window;
    return true;
}

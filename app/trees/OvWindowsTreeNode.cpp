/*
 * Records which folder or window a windows tree item stands for, as a kind and a window id stored
 * after the base record and the version.
 */
#include "OvWindowsTreeNode.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"
#include "OvWindowBase.h"

OV_IMPLEMENT_RUNTIME(OvWindowsTreeNode, OvObjNode, sizeof(OvWindowsTreeNode))

OvWindowsTreeNode::OvWindowsTreeNode() = default;

OvWindowsTreeNode::~OvWindowsTreeNode() = default;

bool OvWindowsTreeNode::Serialize(OrveArchive& ar)
{
    if (!OvObjNode::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvWindowsTreeNode"))
        return false;
    // Both branches must keep kind before id. With the 2 bytes of the version they make up the 18
    // bytes of kRecordTailBytes.
    if (ar.IsStoring())
        ar << m_nKind << m_nWindowID;
    else
        ar >> m_nKind >> m_nWindowID;
    return ar.IsOk();
}

void OvWindowsTreeNode::FillFromWindow(OvWindowBase* window)
{
    m_nKind = window ? window->GetWindowType() : -1;
    m_nWindowID = window ? window->GetWindowID() : 0;
}

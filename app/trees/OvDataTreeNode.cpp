/*
 * Stores the base node's record followed by a version for this class, and resolves the data object
 * from its id on demand, keeping the pointer once found.
 */
#include "OvDataTreeNode.h"

#include "OrveArchive.h"
#include "OvDataObject.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvDataTreeNode, OvObjNode, sizeof(OvDataTreeNode))

OvDataTreeNode::OvDataTreeNode() = default;

OvDataTreeNode::~OvDataTreeNode() = default;

bool OvDataTreeNode::Serialize(OrveArchive& ar)
{
    if (!OvObjNode::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvDataTreeNode");
}

OvObject* OvDataTreeNode::GetEmbedObject()
{
    // Id 0 stands for no object. A failed lookup leaves the pointer null, so the next call
    // searches again.
    if (m_nEmbedObjectID == 0)
        return nullptr;
    if (m_pEmbedObject)
        return m_pEmbedObject;
    OvProject* project = GetProject();
    m_pEmbedObject = project ? project->FindDataObj(m_nEmbedObjectID) : nullptr;
    return m_pEmbedObject;
}

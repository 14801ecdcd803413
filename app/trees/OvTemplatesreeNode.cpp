/*
 * Serializes a templates node as the OvObjNode record followed by this class's own version, with
 * no fields after it.
 */
#include "OvTemplatesreeNode.h"

#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvTemplatesreeNode, OvObjNode, sizeof(OvTemplatesreeNode))

OvTemplatesreeNode::OvTemplatesreeNode() = default;

OvTemplatesreeNode::~OvTemplatesreeNode() = default;

bool OvTemplatesreeNode::Serialize(OrveArchive& ar)
{
    if (!OvObjNode::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvTemplatesreeNode");
}

/*
 * Deletes the nodes and triangles of a network in an order that keeps their mutual pointers valid.
 * Triangles go before the nodes whose edges refer to them, both when the whole network is cleared
 * and when a single point is removed.
 */
#include "OvTriangleMesh.h"

#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvSerializeHelpers.h"
#include "OvTriangleMeshInfo.h"

#include <algorithm>

OvTriangleMesh::OvTriangleMesh() = default;

OvTriangleMesh::~OvTriangleMesh()
{
    ClearAllPointNodes();
}

void OvTriangleMesh::ClearAllPointNodes()
{
    // Triangles first: each unregisters itself from its edges, so the nodes'
    // edges no longer point at them when the nodes go.
    for (auto& entry : m_triangles)
        delete entry.second;
    m_triangles.clear();
    for (OvScatteredPointNode* node : m_nodes)
        delete node;
    m_nodes.clear();
    m_triangles.clear();
}

void OvTriangleMesh::_removeTriangle(OvScatteredPointNode* node)
{
    if (!node)
        return;
    // A triangle at this node borders two of its edges. Deleting it through the first unregisters
    // it from the second as well, so it is not met and deleted twice. Its map entry is erased
    // first, while its id can still be read.
    for (auto& entry : node->edgeMap) {
        OvScatteredPointEdge* edge = entry.second;
        if (!edge)
            continue;
        if (OvScatteredPointTriangle* left = edge->leftTriangle) {
            m_triangles.erase(left->id);
            delete left;
        }
        if (OvScatteredPointTriangle* right = edge->rightTriangle) {
            m_triangles.erase(right->id);
            delete right;
        }
    }
}

void OvTriangleMesh::RemovePoint(OvScatteredPointNode*& node)
{
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it == m_nodes.end())
        return;
    // The triangles are found through the node's edge map, so they must go while the node still
    // exists.
    _removeTriangle(node);
    m_nodes.erase(it);
    delete node;
    node = nullptr;
}

bool OvTriangleMesh::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvTriangleMesh");
}

OvDataObjectInfo* OvTriangleMesh::createObjectInfo()
{
    return new OvTriangleMeshInfo;
}

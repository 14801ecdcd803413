#pragma once

#include "Ov3DObject.h"

#include <map>
#include <vector>

class OvScatteredPointNode;
class OvScatteredPointTriangle;

// One triangulated network in memory: the mesh owns the nodes and triangles it
// lists; the edges live in the nodes' edge maps and go with the nodes. Only the
// name and info are stored: a mesh read back from a project has no network.
class OvTriangleMesh : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvTriangleMesh)

public:
    OvTriangleMesh();
    ~OvTriangleMesh() override;
    OvTriangleMesh(const OvTriangleMesh&) = delete;
    OvTriangleMesh& operator=(const OvTriangleMesh&) = delete;

    // The node list itself; nodes appended to it belong to the mesh.
    std::vector<OvScatteredPointNode*>* GetPointNode() { return &m_nodes; }
    // The triangle map itself, by triangle id; triangles entered belong to the mesh.
    std::map<qint64, OvScatteredPointTriangle*>* GetTriangle() { return &m_triangles; }

    // Deletes the whole network.
    void ClearAllPointNodes();
    // Deletes one node with its edges and the triangles around it (the hole stays
    // open) and sets the argument to null; a node not in the list is left alone.
    void RemovePoint(OvScatteredPointNode*& node);

    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    void _removeTriangle(OvScatteredPointNode* node);

    std::vector<OvScatteredPointNode*> m_nodes;
    std::map<qint64, OvScatteredPointTriangle*> m_triangles;
};

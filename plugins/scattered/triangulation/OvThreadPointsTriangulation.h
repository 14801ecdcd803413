#pragma once

#include "Ov3DLimit.h"
#include "OvDataLoadThread.h"

#include <map>
#include <vector>

class OvScatteredPointNode;
class OvScatteredPointTriangle;
class OvTriangleMesh;

// Triangulates the nodes of a triangle mesh in the x-y plane: the Delaunay triangulation
// of their convex hull (exact predicates, expected O(n log n)), built into the network of
// nodes, edges and triangles. Started on a mesh it hands the mesh over when it succeeds
// and deletes it otherwise; a caller may also set the three inputs and call run itself.
class OvThreadPointsTriangulation : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadPointsTriangulation(QObject* parent = nullptr);
    ~OvThreadPointsTriangulation() override;

    // Runs on the mesh's nodes; a null mesh deletes the thread at once.
    void StartTriangulation(OvTriangleMesh* mesh);

    void run() override;

    OvTriangleMesh* m_pMesh = nullptr;
    Ov3DLimit m_limit;
    std::vector<OvScatteredPointNode*>* m_pNodes = nullptr;
    std::map<qint64, OvScatteredPointTriangle*>* m_pTriangles = nullptr;

protected:
    // False for an invalid extent, missing containers, too many nodes, a lack of memory
    // or a request to stop (which may leave part of the network; a started run deletes
    // it with its mesh).
    bool TriangulatePoints();
};

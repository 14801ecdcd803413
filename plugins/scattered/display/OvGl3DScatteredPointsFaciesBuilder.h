#pragma once

#include "OvGlBuilder.h"

#include <map>
#include <vector>

class OvObjNode;
class OvScatteredPointNode;
class OvScatteredPointTriangle;
class OvScatteredPointsFacies;

// Draws a facies: the x-y triangulation of its parent attribute points as triangle
// outlines coloured by z through the parent's view info. The triangulation runs here,
// in the GUI thread; the builder keeps the network of its last build. Facies of the
// x-z and y-z planes build nothing to draw.
class OvGl3DScatteredPointsFaciesBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DScatteredPointsFaciesBuilder)

public:
    OvGl3DScatteredPointsFaciesBuilder();
    ~OvGl3DScatteredPointsFaciesBuilder() override;

    // By facies type: 1 x-y, 2 x-z, 3 y-z; false for any other type.
    bool Build(OvObjNode* node) override;
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    virtual bool BuildFaciesXY(OvObjNode* node);
    virtual bool BuildFaciesXZ(OvObjNode* node);
    virtual bool BuildFaciesYZ(OvObjNode* node);

    const std::map<qint64, OvScatteredPointTriangle*>& GetTriangles() const { return m_mapTriangles; }
    bool HasList() const { return m_bHasList; }

private:
    // The parent attribute points' node; null when the facies has none.
    OvObjNode* parentNode() const;
    // Fresh nodes from the parent's points, each point's coordinates in the given order.
    bool makeNodes(const int axes[3]);
    void DrawFaciesXY(OvObjNode* parent);
    void ClearMesh();

    std::vector<OvScatteredPointNode*> m_vecNodes;
    std::map<qint64, OvScatteredPointTriangle*> m_mapTriangles;
    bool m_bHasList = false;
};

/*
 * Turns the parent points of a layers object into one display list, sending the whole point set
 * again for each visible layer. Build passes the node to the base class, checks the embedded
 * object and calls BuildLayersList, which needs both the parent and the view info for this window.
 * The finished list goes to the builder, and FindLimit then widens the bounds for the shifted
 * copies.
 */
#include "OvGl3DScatteredPointsLayersBuilder.h"

#include "OvDataObjectInfo.h"
#include "OvObjNode.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredGlList.h"
#include "OvScatteredPointArrays.h"
#include "OvScatteredLayersViewinfo.h"
#include "OvScatteredPointsLayers.h"
#include "OvStaticColormap.h"

#include <GL/gl.h>

OV_IMPLEMENT_RUNTIME(OvGl3DScatteredPointsLayersBuilder, OvGlBuilder, sizeof(OvGl3DScatteredPointsLayersBuilder))

namespace {

// Settings are looked up by window and bridge, and for the builder's own embedded node rather than
// a node passed to Build.
OvScatteredLayersViewinfo* viewInfoOf(OvDataObjBuilder* builder)
{
    OvObjNode* node = builder->GetEmbedNode();
    return node ? dynamic_cast<OvScatteredLayersViewinfo*>(
                      node->GetViewInfo(builder->GetWindowID(), builder->GetBridgeID()))
                : nullptr;
}

// Null for a null node, another kind of embedded object or a parent that is not attribute points,
// so callers need a single test.
OvScatteredAttrPoints* parentOf(OvObjNode* node)
{
    auto* layers = node ? dynamic_cast<OvScatteredPointsLayers*>(node->GetEmbedObject()) : nullptr;
    return layers ? dynamic_cast<OvScatteredAttrPoints*>(layers->GetParentDataObj()) : nullptr;
}

} // namespace

OvGl3DScatteredPointsLayersBuilder::OvGl3DScatteredPointsLayersBuilder() = default;

OvGl3DScatteredPointsLayersBuilder::~OvGl3DScatteredPointsLayersBuilder() = default;

bool OvGl3DScatteredPointsLayersBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvScatteredPointsLayers*>(node->GetEmbedObject()))
        return false;
    return BuildLayersList(node);
}

bool OvGl3DScatteredPointsLayersBuilder::UpdateRender(OvObjNode* node, bool show)
{
    // Hiding rebuilds nothing and returns false. A null node falls back on the embedded one, which
    // Build rejects if it is null too.
    return show && Build(node ? node : m_pEmbedNode);
}

bool OvGl3DScatteredPointsLayersBuilder::BuildLayersList(OvObjNode* node)
{
    m_layerPoints.clear();
    OvScatteredAttrPoints* parent = parentOf(node);
    OvScatteredLayersViewinfo* settings = parent ? viewInfoOf(this) : nullptr;
    std::vector<OvNDPoint> points;
    // settings is looked up only with a parent, so testing it also guards the call on parent.
    // Early returns must stay above the construction of list, which opens a display list that
    // Finish has to close.
    if (!settings || !parent->GetScatteredPoints(points))
        return false;
    const int layers = int(parent->GetLayerCount());
    const Ov3DLimit& limit = parent->GetDataObjInfo()->limit;
    OvScatteredGlList list(limit.GetMinX(), limit.GetMinY(), limit.GetMinZ());
    if (settings->m_bSamePointSize)
        glPointSize(GLfloat(settings->m_nPointSize));
    // In eItemCustom mode these starting values are still in place at the allSingle test: their
    // difference overflows to minus infinity, so flat is false and each layer settles its own
    // range later.
    double maximum = -1.7e308, minimum = 1.7e308;
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    if (settings->m_nColorMode == OvScatteredLayersViewinfo::eSameColormap) {
        parent->GetMaxMinLayersValue(maximum, minimum);
        settings->GetNormalColormap(red, green, blue);
    }
    // A range such as 5 to 5 would divide by zero in the colour index, so a flat range is drawn in
    // a single colour.
    auto flat = [](double hi, double lo) { return hi - lo > -1e-20 && hi - lo < 1e-20; };
    const bool allSingle = settings->m_nColorMode == OvScatteredLayersViewinfo::eSameSingleColor || flat(maximum, minimum);
    if (allSingle) {
        const QColor c = settings->GetSingleColor();
        glColor3ub(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
    }
    const OvScatteredLayerSetting fallback;
    for (int i = 0; i < layers; ++i) {
        // Records are not stored with the project: a layer without one takes the defaults.
        const OvScatteredLayerSetting& record =
            size_t(i) < settings->m_vecLayers.size() ? settings->m_vecLayers[size_t(i)] : fallback;
        if (!settings->m_bSamePointSize)
            glPointSize(GLfloat(record.m_nPointSize));
        // Added before the visibility test, so entry i stays with layer i and a hidden layer
        // counts 0.
        m_layerPoints.push_back(0);
        if (!record.m_bVisible)
            continue;
        glBegin(GL_POINTS);
        if (settings->m_nColorMode == OvScatteredLayersViewinfo::eItemCustom) {
            maximum = -1.7e308;
            minimum = 1.7e308;
            parent->GetMaxMinLayerValue(i, maximum, minimum);
        }
        const bool layerSingle = record.m_bSingleColor || flat(maximum, minimum);
        if (layerSingle)
            glColor3ub(quint8(record.m_color.red()), quint8(record.m_color.green()), quint8(record.m_color.blue()));
        else if (settings->m_nColorMode == OvScatteredLayersViewinfo::eItemCustom)
            OvStaticColormap::Instance()->GetNormalColormap(record.m_nColormapIndex, record.m_bColormapReversed, red,
                                                            green, blue);
        // Layer 0 is already one step off the parent's points: with a z offset of 1000, layers 0
        // and 2 lie 1000 and 3000 lower.
        const double step = i + 1;
        for (const OvNDPoint& p : points) {
            // The height decides whether a point shows; the layer's value only picks its colour.
            if (!settings->IsDisplayValue(p.z))
                continue;
            if (!allSingle && !layerSingle && red && size_t(i) < p.values.size()) {
                const double v = p.values[size_t(i)];
                const int index = OvLayerColourIndex(v, minimum, maximum);
                glColor3ub(red[index], green[index], blue[index]);
            }
            list.Vertex(p.x - step * settings->m_dOffsetX, p.y - step * settings->m_dOffsetY,
                        p.z - step * settings->m_dOffsetZ);
            ++m_layerPoints.back();
        }
        glEnd();
    }
    list.Finish(*this);
    FindLimit();
    return true;
}

void OvGl3DScatteredPointsLayersBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    OvScatteredAttrPoints* parent = parentOf(m_pEmbedNode);
    if (!parent) {
        Ov3DLimit invalid;
        invalid.SetLimitToIvalid();
        SetLimit(invalid);
        return;
    }
    OvScatteredLayersViewinfo* settings = viewInfoOf(this);
    if (!settings)
        return;
    // A copy, so the parent's own limit is not widened. The last layer moves n steps: 3 layers
    // with a z offset of 1000 add a corner 3000 below the minimum.
    Ov3DLimit limit = parent->GetDataObjInfo()->limit;
    const double n = parent->GetLayerCount();
    limit.ExpandLimit(limit.GetMinX() - n * settings->m_dOffsetX, limit.GetMinY() - n * settings->m_dOffsetY,
                      limit.GetMinZ() - n * settings->m_dOffsetZ);
    SetLimit(limit);
}

void OvGl3DScatteredPointsLayersBuilder::Draw()
{
    // Loaded before the list runs, so that selection hits on these points carry this builder's
    // name.
    glLoadName(GLuint(GetUinqueGlName()));
    OvGlBuilder::Draw();
}

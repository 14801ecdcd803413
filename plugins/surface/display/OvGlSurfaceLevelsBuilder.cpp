#include "OvGlSurfaceLevelsBuilder.h"

#include "Ov3DObjectViewinfo.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvLinePatternBox.h"
#include "OvObjNode.h"
#include "OvSurface3DViewinfo.h"

#include <GL/gl.h>

OvGlSurfaceLevelsBuilder::OvGlSurfaceLevelsBuilder() = default;

OvGlSurfaceLevelsBuilder::~OvGlSurfaceLevelsBuilder() = default;

Ov3DObjectViewinfo* OvGlSurfaceLevelsBuilder::colourInfo() const
{
    return m_pEmbedNode ? dynamic_cast<Ov3DObjectViewinfo*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()))
                        : nullptr;
}

const OvSurfaceDisplayFields* OvGlSurfaceLevelsBuilder::displayFields() const
{
    return m_pEmbedNode
               ? dynamic_cast<const OvSurfaceDisplayFields*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()))
               : nullptr;
}

bool OvGlSurfaceLevelsBuilder::UpdateRender(OvObjNode* node, bool show)
{
    if (!show)
        return false;
    if (node)
        m_pEmbedNode = node;
    return BuildArrays(m_pEmbedNode);
}

OvGlVertexArrays::EPrimitive OvGlSurfaceLevelsBuilder::primitiveOf(qint16 displayType)
{
    return displayType == OvSurfaceDisplayFields::ePoints        ? OvGlVertexArrays::ePoints
           : displayType == OvSurfaceDisplayFields::eFrameLines ? OvGlVertexArrays::eLineStrips
                                                                 : OvGlVertexArrays::eTriangleStrips;
}

void OvGlSurfaceLevelsBuilder::showLevels(const OvGlGridLevels::Geometry& geometry,
                                          std::shared_ptr<const OvGlGridLevels::Grid> grid)
{
    const OvSurfaceDisplayFields* settings = displayFields();
    if (!settings || settings->m_nDisplayType < OvSurfaceDisplayFields::ePoints ||
        settings->m_nDisplayType > OvSurfaceDisplayFields::eFacies) {
        m_levels.Clear();
        return;
    }
    const double blank = geometry.blank;
    m_levels.Show(geometry, std::move(grid), [this, blank](OvGlVertexArrays& arrays, const double* colours, qint64 count) {
        if (Ov3DObjectViewinfo* current = colourInfo())
            arrays.SetColors(colours, count, *current, blank);
    });
}

const OvGlVertexArrays& OvGlSurfaceLevelsBuilder::GetArrays() const
{
    static const OvGlVertexArrays none;
    const OvGlVertexArrays* finest = m_levels.GetFinest();
    return finest ? *finest : none;
}

void OvGlSurfaceLevelsBuilder::Draw()
{
    const OvSurfaceDisplayFields* settings = displayFields();
    if (!settings || m_levels.GetLevelCount() == 0)
        return;
    auto* scene = dynamic_cast<OvGlSceneObjectsMgr*>(GetSceneObjectManager());
    const OvGlVertexArrays* arrays = nullptr;
    qint64 first = 0;
    if (scene && scene->IsGoingOnHere()) {
        // The level the pieces before drew, unless the levels changed since.
        if (m_goOn.generation != m_levels.GetGeneration() || !m_levels.GetLevel(m_goOn.level)) {
            scene->StartFrameAgain();
            return;
        }
        arrays = m_levels.GetLevel(m_goOn.level);
        first = m_goOn.strip;
    } else {
        arrays = m_levels.ForFrame(scene && scene->IsCameraMoving(), [scene] {
            if (scene)
                scene->RequestFrame();
        });
    }
    if (!arrays || arrays->IsEmpty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    glPushAttrib(GL_POINT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glPointSize(GLfloat(settings->m_nPointSize));
    glLineWidth(GLfloat(settings->m_nLineWidth));
    const GLushort pattern = OvLinePatternBox::StipplePattern(settings->m_nLineStyle);
    if (pattern != 0xFFFF) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, pattern);
    }
    const qint64 next = drawArrays(*arrays, first, scene ? [scene] { return scene->HasPieceTime(); } : std::function<bool()>());
    glPopAttrib();
    if (scene && next < arrays->GetStripCount()) {
        m_goOn = {m_levels.GetGeneration(), scene->IsGoingOnHere() ? m_goOn.level : m_levels.GetLastDrawnLevel(), next};
        scene->LeaveFrameUnfinished();
    }
}

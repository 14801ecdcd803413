/*
 * Draws surface nodes through levels of detail and can spread one frame over several calls. A
 * subclass describes its data in a NodesSource and hands it to showLevels with the grid; a later
 * build with an equal source can go through recolourLevels and keep its nodes. m_shown holds the
 * source of the levels and is cleared along with them. Draw picks a level, draws strips while the
 * scene grants time and notes in m_goOn where the next call goes on.
 */
#include "OvGlSurfaceLevelsBuilder.h"

#include "Ov3DObjectViewinfo.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvLinePatternBox.h"
#include "OvObjNode.h"
#include "OvSurface3DViewinfo.h"

#include <GL/gl.h>

#include <cstring>

OvGlSurfaceLevelsBuilder::NodesSource& OvGlSurfaceLevelsBuilder::NodesSource::operator<<(double number)
{
    // Bits are compared instead of numbers, so a NaN blank value equals itself and does not force
    // a new read each time. 0.0 and -0.0 differ, which costs no more than a read.
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    m_words.push_back(bits);
    return *this;
}

OvGlSurfaceLevelsBuilder::NodesSource& OvGlSurfaceLevelsBuilder::NodesSource::operator<<(qint64 number)
{
    m_words.push_back(quint64(number));
    return *this;
}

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
    // A null node means the embedded one is built again.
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

void OvGlSurfaceLevelsBuilder::addDisplaySettings(NodesSource& source) const
{
    const OvSurfaceDisplayFields* settings = displayFields();
    const Ov3DObjectViewinfo* colours = colourInfo();
    if (!settings || !colours)
        return;
    const bool hideAbove = colours->IsTransparentLarger(), hideBelow = colours->IsTransparentSmaller();
    // A bound counts only while its flag is set: with hiding above switched off, moving the
    // maximum from 50 to 80 writes 0.0 both times, and the change needs only new colours.
    source << qint64(settings->m_nDisplayType) << qint64(settings->m_nZCoordMode) << settings->m_dZPlaneCoord
           << qint64(hideAbove) << (hideAbove ? colours->GetDisplayMax() : 0.0) << qint64(hideBelow)
           << (hideBelow ? colours->GetDisplayMin() : 0.0) << qint64(OvGlGridLevels::IsLevelsEnabled());
}

bool OvGlSurfaceLevelsBuilder::recolourLevels(const NodesSource& source)
{
    const Ov3DObjectViewinfo* colours = colourInfo();
    // The source is tested before Recolour runs, so levels built from other nodes are left
    // untouched.
    return colours && isShown(source) && m_levels.Recolour(colours->GetValueColors());
}

void OvGlSurfaceLevelsBuilder::showLevels(const OvGlGridLevels::Geometry& geometry,
                                          std::shared_ptr<const OvGlGridLevels::Grid> grid, const NodesSource& source)
{
    const OvSurfaceDisplayFields* settings = displayFields();
    const Ov3DObjectViewinfo* colours = colourInfo();
    // A display type outside the range from points to facies clears what was shown, as does a
    // failing Show.
    if (!settings || !colours || settings->m_nDisplayType < OvSurfaceDisplayFields::ePoints ||
        settings->m_nDisplayType > OvSurfaceDisplayFields::eFacies ||
        !m_levels.Show(geometry, std::move(grid), colours->GetValueColors(), [this] { return readAgain(); })) {
        clearLevels();
        return;
    }
    m_shown = source;
}

void OvGlSurfaceLevelsBuilder::clearLevels()
{
    m_levels.Clear();
    m_shown.reset();
}

const OvGlVertexArrays& OvGlSurfaceLevelsBuilder::GetArrays() const
{
    // Gives callers a valid reference to empty arrays while no level is built.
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
            // A strip number has no meaning in levels that were rebuilt, so the frame starts over
            // instead of going on at a wrong place.
            scene->StartFrameAgain();
            return;
        }
        arrays = m_levels.GetLevel(m_goOn.level);
        first = m_goOn.strip;
    } else {
        // Without a scene the camera counts as still and the callback does nothing.
        arrays = m_levels.ForFrame(scene && scene->IsCameraMoving(), [scene] {
            if (scene)
                scene->RequestFrame();
        });
    }
    if (!arrays || arrays->IsEmpty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    // Pushed only after the early returns, so that each push meets the pop below.
    glPushAttrib(GL_POINT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glPointSize(GLfloat(settings->m_nPointSize));
    glLineWidth(GLfloat(settings->m_nLineWidth));
    const GLushort pattern = OvLinePatternBox::StipplePattern(settings->m_nLineStyle);
    // A pattern with all 16 bits set is a solid line and needs no stipple.
    if (pattern != 0xFFFF) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, pattern);
    }
    // Without a scene the time test is an empty function.
    const qint64 next = drawArrays(*arrays, first, scene ? [scene] { return scene->HasPieceTime(); } : std::function<bool()>());
    glPopAttrib();
    if (scene && next < arrays->GetStripCount()) {
        // If a piece stops at strip 120 of 300, the next one starts at 120. A continued frame
        // keeps its level, since ForFrame chose none in this call.
        m_goOn = {m_levels.GetGeneration(), scene->IsGoingOnHere() ? m_goOn.level : m_levels.GetLastDrawnLevel(), next};
        scene->LeaveFrameUnfinished();
    }
}

/*
 * Runs the steps common to the magnetics builders: Build clears the strips, lets the base class
 * take the node, has the derived class fill the strips and then updates the limit; Draw later
 * replays the strips. The volume handle survives a rebuild and is replaced only when another
 * volume is asked for. Derived classes colour their points through vertex and lay out horizontal
 * planes through sliceStrips.
 */
#include "OvGlMagneticBuilderBase.h"

#include "Ov3DObjectViewinfo.h"
#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvMagneticProspectVolume.h"

#include <GL/gl.h>

OvGlMagneticBuilderBase::OvGlMagneticBuilderBase() = default;

OvGlMagneticBuilderBase::~OvGlMagneticBuilderBase() = default;

bool OvGlMagneticBuilderBase::Build(OvObjNode* node)
{
    m_strips.Clear();
    if (!node || !OvGlBuilder::Build(node))
        return false;
    const bool built = BuildDisplayList(node);
    // A derived class may fail after adding strips; clearing keeps a partial drawing from showing.
    if (!built)
        m_strips.Clear();
    FindLimit();
    return built;
}

void OvGlMagneticBuilderBase::Draw()
{
    // The name has to be loaded before the strips are drawn, since OpenGL selection credits hits
    // to the name current at that time.
    glLoadName(GLuint(GetUinqueGlName()));
    auto* scene = dynamic_cast<OvGlSceneObjectsMgr*>(GetSceneObjectManager());
    m_strips.Draw(scene ? scene->GetCamera()->GetModelViewMatrix() : nullptr);
}

OvMagneticLineList* OvGlMagneticBuilderBase::volumeLines(OvMagneticProspectVolume* volume)
{
    if (!volume)
        return nullptr;
    if (!m_pHandle || m_pHandle->GetVolume() != volume)
        m_pHandle = std::make_unique<OvMagneticVolumeData>(volume);
    return m_pHandle->GetLines();
}

void OvGlMagneticBuilderBase::vertex(const Ov3DObjectViewinfo& info, double x, double y, double z, double value)
{
    quint8 rgba[4] = {0, 0, 0, 255};
    info.GetRGBColor(value, rgba[0], rgba[1], rgba[2]);
    m_strips.Vertex(x, y, z, rgba);
}

void OvGlMagneticBuilderBase::sliceStrips(const Ov3DObjectViewinfo& info, const OvMagneticLineList& lines,
                                          size_t stations, size_t k, double z)
{
    for (size_t i = 0; i + 1 < stations; ++i) {
        const auto holds = [&](size_t l) {
            double v = 0;
            return lines[l]->Value(i, k, v) && lines[l]->Value(i + 1, k, v);
        };
        for (size_t l = 0; l < lines.size(); ++l) {
            size_t end = l;
            while (end < lines.size() && holds(end))
                ++end;
            // One line alone spans no area.
            if (end - l > 1) {
                m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
                for (; l < end; ++l) {
                    const OvMagneticLineNo& line = *lines[l];
                    // holds has already confirmed both stations, so the values can be read
                    // directly.
                    vertex(info, line.x[i], line.y[i], z, double(line.values[i][k]));
                    vertex(info, line.x[i + 1], line.y[i + 1], z, double(line.values[i + 1][k]));
                }
                m_strips.End();
            }
            l = end;
        }
    }
}

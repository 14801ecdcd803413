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
    if (!built)
        m_strips.Clear();
    FindLimit();
    return built;
}

void OvGlMagneticBuilderBase::Draw()
{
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

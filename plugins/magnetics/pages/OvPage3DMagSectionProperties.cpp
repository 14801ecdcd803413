/*
 * Supplies the shared section page with the wave flag and amplitude scale of a 3D magnetic section
 * view.
 */
#include "OvPage3DMagSectionProperties.h"

#include "Ov3DMagneticSectionViewinfo.h"

OvPage3DMagSectionProperties::OvPage3DMagSectionProperties(QWidget* parent) : OvPageMagSectionPropertiesBase(true, parent)
{
}

OvPage3DMagSectionProperties::~OvPage3DMagSectionProperties() = default;

Ov3DObjectViewinfo* OvPage3DMagSectionProperties::viewInfo(OvObjNode* node, bool*& wave, double*& scale)
{
    // For a null node or another kind of view info, the result is null and both pointers stay
    // untouched.
    auto* info = node ? dynamic_cast<Ov3DMagneticSectionViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID())) : nullptr;
    if (info) {
        wave = &info->m_bWaveDisplay;
        scale = &info->m_dAmplitudeScale;
    }
    return info;
}

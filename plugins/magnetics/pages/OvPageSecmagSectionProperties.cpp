/*
 * Lets the base class reach a section's wave flag and amplitude scale by pointing at the fields
 * inside the node's view info; without one it returns null and leaves both pointers as they were.
 */
#include "OvPageSecmagSectionProperties.h"

#include "OvSecMagneticSectionViewinfo.h"

OvPageSecmagSectionProperties::OvPageSecmagSectionProperties(QWidget* parent) : OvPageMagSectionPropertiesBase(false, parent)
{
}

OvPageSecmagSectionProperties::~OvPageSecmagSectionProperties() = default;

Ov3DObjectViewinfo* OvPageSecmagSectionProperties::viewInfo(OvObjNode* node, bool*& wave, double*& scale)
{
    auto* info = node ? dynamic_cast<OvSecMagneticSectionViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID())) : nullptr;
    if (info) {
        wave = &info->m_bWaveDisplay;
        scale = &info->m_dAmplitudeScale;
    }
    return info;
}

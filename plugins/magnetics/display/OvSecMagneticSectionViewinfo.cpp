/*
 * Holds the settings of a magnetic section in a section window. The three section settings go
 * through the shared templates, and each step runs the base class first and stops if that fails.
 */
#include "OvSecMagneticSectionViewinfo.h"

#include "OvMagneticSectionSettings.h"
#include "OvPageSecmagSectionProperties.h"

OV_IMPLEMENT_RUNTIME(OvSecMagneticSectionViewinfo, Ov3DObjectViewinfo, sizeof(OvSecMagneticSectionViewinfo))

OvSecMagneticSectionViewinfo::OvSecMagneticSectionViewinfo()
{
    // Turns off colouring by data range, so the colours follow the display range.
    m_bColorInDataRange = false;
}

OvSecMagneticSectionViewinfo::~OvSecMagneticSectionViewinfo() = default;

bool OvSecMagneticSectionViewinfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectViewinfo::Serialize(ar) && OvSerializeSectionSettings(*this, ar);
}

bool OvSecMagneticSectionViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    // True selects wave display as the default. The flag takes the result, so it ends up false
    // when the section has no volume.
    m_bInitedByObject = OvInitSectionSettings(*this, object, true);
    return m_bInitedByObject;
}

bool OvSecMagneticSectionViewinfo::copy(OvViewInfoBase* other)
{
    // The self test comes first, so copying onto itself reports false and changes nothing.
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    return OvCopySectionSettings(*this, other);
}

bool OvSecMagneticSectionViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddSectionPages<OvPageSecmagSectionProperties>(dialog, "OvSecMagneticSectionViewinfo");
}

/*
 * Keeps the wave and spacing settings of a magnetic section's 3D view together with the base
 * class's: storing, initialising and copying run the base class's version first and pass on to
 * shared section helpers only when it succeeds.
 */
#include "Ov3DMagneticSectionViewinfo.h"

#include "OvMagneticSectionSettings.h"
#include "OvPage3DMagSectionProperties.h"

OV_IMPLEMENT_RUNTIME(Ov3DMagneticSectionViewinfo, Ov3DObjectViewinfo, sizeof(Ov3DMagneticSectionViewinfo))

Ov3DMagneticSectionViewinfo::Ov3DMagneticSectionViewinfo()
{
    m_bColorInDataRange = false;
}

Ov3DMagneticSectionViewinfo::~Ov3DMagneticSectionViewinfo() = default;

bool Ov3DMagneticSectionViewinfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectViewinfo::Serialize(ar) && OvSerializeSectionSettings(*this, ar);
}

bool Ov3DMagneticSectionViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    // The flag takes the helper's result, so it ends up false when the section settings could not
    // be set up, whatever the base class did.
    m_bInitedByObject = OvInitSectionSettings(*this, object, false);
    return m_bInitedByObject;
}

bool Ov3DMagneticSectionViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    return OvCopySectionSettings(*this, other);
}

bool Ov3DMagneticSectionViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddSectionPages<OvPage3DMagSectionProperties>(dialog, "Ov3DMagneticSectionViewinfo");
}

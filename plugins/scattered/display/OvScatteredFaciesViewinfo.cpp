/*
 * Keeps no state of its own: storing and copying go to the base class, followed by a version step
 * or a class check.
 */
#include "OvScatteredFaciesViewinfo.h"

#include "OvScatteredVersion.h"
#include "OvScatteredViewinfoPages.h"

OV_IMPLEMENT_RUNTIME(OvScatteredFaciesViewinfo, Ov3DObjectViewinfo, sizeof(OvScatteredFaciesViewinfo))

OvScatteredFaciesViewinfo::OvScatteredFaciesViewinfo() = default;

OvScatteredFaciesViewinfo::~OvScatteredFaciesViewinfo() = default;

bool OvScatteredFaciesViewinfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectViewinfo::Serialize(ar) && OvScatteredVersion(ar);
}

bool OvScatteredFaciesViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    // Tested after the base copy, so another class of view info still passes on its colours
    // although the result is false.
    return dynamic_cast<OvScatteredFaciesViewinfo*>(other) != nullptr;
}

bool OvScatteredFaciesViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddScatteredPages(dialog, OvScatteredPageKind::ePoints);
}

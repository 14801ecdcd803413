/*
 * Relies on the base class for its colour settings, adding a version step to storing and a class
 * check to copying.
 */
#include "OvTriangleMeshViewinfo.h"

#include "OvScatteredVersion.h"

OV_IMPLEMENT_RUNTIME(OvTriangleMeshViewinfo, Ov3DObjectViewinfo, sizeof(OvTriangleMeshViewinfo))

OvTriangleMeshViewinfo::OvTriangleMeshViewinfo() = default;

OvTriangleMeshViewinfo::~OvTriangleMeshViewinfo() = default;

bool OvTriangleMeshViewinfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectViewinfo::Serialize(ar) && OvScatteredVersion(ar);
}

bool OvTriangleMeshViewinfo::copy(OvViewInfoBase* other)
{
    // Copying from itself returns false and changes nothing.
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    return dynamic_cast<OvTriangleMeshViewinfo*>(other) != nullptr;
}

bool OvTriangleMeshViewinfo::CreateUIWidgets(QWidget*)
{
    // Having no pages to add counts as success.
    return true;
}

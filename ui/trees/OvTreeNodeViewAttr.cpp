/*
 * Stores one attribute as a fixed record of version, id, two flags and check state: 2 + 8 + 1 + 1
 * + 4 = 16 bytes.
 */
#include "OvTreeNodeViewAttr.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

OvTreeNodeViewAttr::~OvTreeNodeViewAttr() = default;

bool OvTreeNodeViewAttr::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1) << m_nObjectID << m_bFirstFlag << m_bSecondFlag << m_nCheckState;
        return ar.IsOk();
    }
    if (!OvSerializeVersion(ar, "OvTreeNodeViewAttr"))
        return false;
    // The order must match the writing branch above.
    ar >> m_nObjectID >> m_bFirstFlag >> m_bSecondFlag >> m_nCheckState;
    return ar.IsOk();
}

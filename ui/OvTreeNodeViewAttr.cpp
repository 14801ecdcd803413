/*
 * Stores and reloads a tree node's attributes as a version number followed by four fields; both
 * directions must keep the same order.
 */
#include "OvTreeNodeViewAttr.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"

#include <QCoreApplication>

OvTreeNodeViewAttr::~OvTreeNodeViewAttr() = default;

bool OvTreeNodeViewAttr::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1) << m_nObjectID << m_bFirstFlag << m_bSecondFlag << m_nCheckState;
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk())
        return false;
    // The members are still untouched here, so a rejected version leaves the object as it was.
    if (version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical, QCoreApplication::translate("OvTreeNodeViewAttr", "%1::Serialize error!")
                                                         .arg(QStringLiteral("OvTreeNodeViewAttr")));
        return false;
    }
    // These read straight into the members, so a false result can leave the object partly loaded.
    ar >> m_nObjectID >> m_bFirstFlag >> m_bSecondFlag >> m_nCheckState;
    return ar.IsOk();
}

/*
 * Checks the leading version number of a stored part before the caller reads its fields.
 */
#include "OvPartVersion.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"

#include <QCoreApplication>

bool OvReadPartVersion(OrveArchive& ar, const char* className)
{
    quint16 version = 0;
    ar >> version;
    // A failed read leaves no number worth judging, so nothing is logged.
    if (!ar.IsOk())
        return false;
    if (version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical, QCoreApplication::translate(className, "%1::Serialize error!")
                                                         .arg(QString::fromLatin1(className)));
        return false;
    }
    return true;
}

/*
 * Steps shared by Serialize code: each call stores or loads according to the archive's direction,
 * so one call site covers both and the field order stays the same. Failure comes back as false,
 * and a version other than 1 is also logged.
 */
#include "OvSerializeHelpers.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvObject.h"

#include <QCoreApplication>

#include <vector>

void OvReportSerializeError(const OvObject* object, const char* partClass)
{
    // Without an object the actual class name is empty, and the message starts at the arrow.
    const OvRuntimeClass* runtimeClass = object ? object->GetRuntimeClass() : nullptr;
    const QString actual = QString::fromLatin1(runtimeClass ? runtimeClass->m_lpszClassName : "");
    OutputDebugEventsLog(OvEventsLog::eCritical, QCoreApplication::translate("OvDataObject", "%1 -->> %2::Serialize error!")
                                                     .arg(actual, QString::fromLatin1(partClass)));
}

bool OvSerializeVersion(OrveArchive& ar, const OvObject* object, const char* partClass)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    // A failed read and a version such as 2 both end in the report below.
    if (ar.IsOk() && version == 1)
        return true;
    OvReportSerializeError(object, partClass);
    return false;
}

bool OvSerializeVersion(OrveArchive& ar, const char* partClass)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk())
        return false;
    if (version == 1)
        return true;
    OutputDebugEventsLog(OvEventsLog::eCritical,
                         QStringLiteral("%1::Serialize error!").arg(QString::fromLatin1(partClass)));
    return false;
}

bool OvSerializeDoubles(OrveArchive& ar, std::initializer_list<double*> fields)
{
    if (ar.IsStoring()) {
        for (const double* field : fields)
            ar << *field;
        // Checked once after the loop, so false does not tell which double failed.
        return ar.IsOk();
    }
    std::vector<double> read(fields.size(), 0.0);
    for (double& value : read)
        ar >> value;
    if (!ar.IsOk())
        return false;
    // The buffer has one value per field, so this iterator cannot pass its end.
    auto value = read.cbegin();
    for (double* field : fields)
        *field = *value++;
    return true;
}

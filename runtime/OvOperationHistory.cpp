/*
 * Stamps an entry with the time and user when it is made, and stores or loads it as a version
 * number followed by four strings. The time travels as text, so a reloaded entry keeps whole
 * seconds only and no time zone.
 */
#include "OvOperationHistory.h"

#include "OrveArchive.h"

#include <QLocale>

namespace {
const char* const kDateTimeFormat = "ddd MMM d HH:mm:ss yyyy";
}

OvOperationHistory::OvOperationHistory()
    : m_dateTime(QDateTime::currentDateTime()), m_strUser(CurrentUserName())
{
}

OvOperationHistory::OvOperationHistory(const QString& operation, const QString& description)
    : m_dateTime(QDateTime::currentDateTime()),
      m_strUser(CurrentUserName()),
      m_strOperation(operation),
      m_strDescription(description)
{
}

QString OvOperationHistory::CurrentUserName()
{
    for (const char* name : {"USERNAME", "USER", "LOGNAME"}) {
        // A variable set to nothing counts as missing, so an empty USERNAME falls through to USER.
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return QString::fromLocal8Bit(value);
    }
    return QString();
}

QString OvOperationHistory::DateTimeToText(const QDateTime& dateTime)
{
    return QLocale::c().toString(dateTime, QLatin1String(kDateTimeFormat));
}

QDateTime OvOperationHistory::DateTimeFromText(const QString& text)
{
    QDateTime dt = QLocale::c().toDateTime(text, QLatin1String(kDateTimeFormat));
    // Text that neither form can read gives an invalid date; Serialize keeps it and still
    // succeeds.
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::TextDate);
    return dt;
}

bool OvOperationHistory::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1) << DateTimeToText(m_dateTime) << m_strUser << m_strOperation
           << m_strDescription;
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    // Read into locals first, in the order they were stored, so a failed read leaves the entry
    // unchanged.
    QString text;
    QString user = m_strUser;
    QString operation = m_strOperation;
    QString description = m_strDescription;
    ar >> text >> user >> operation >> description;
    if (!ar.IsOk())
        return false;
    m_dateTime = DateTimeFromText(text);
    m_strUser = user;
    m_strOperation = operation;
    m_strDescription = description;
    return true;
}

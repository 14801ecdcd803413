#pragma once

#include <QDateTime>
#include <QString>

class OrveArchive;

// One entry of a data object's history, stamped with the time and the user at creation.
class OvOperationHistory
{
public:
    OvOperationHistory();
    OvOperationHistory(const QString& operation, const QString& description);
    OvOperationHistory(const OvOperationHistory& other) = default;
    OvOperationHistory& operator=(const OvOperationHistory& other) = default;
    virtual ~OvOperationHistory() = default;

    QDateTime GetDateTime() const { return m_dateTime; }
    QString GetUser() const { return m_strUser; }
    QString GetOpertaion() const { return m_strOperation; }
    QString GetDescription() const { return m_strDescription; }

    bool Serialize(OrveArchive& ar);

    // The logged-in user: USERNAME, else USER, else LOGNAME, else empty.
    static QString CurrentUserName();
    // The stored text form is locale-independent ("Sun Dec 13 17:31:02 2026").
    static QString DateTimeToText(const QDateTime& dateTime);
    static QDateTime DateTimeFromText(const QString& text);

private:
    QDateTime m_dateTime;
    QString m_strUser;
    QString m_strOperation;
    QString m_strDescription;
};

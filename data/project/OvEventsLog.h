#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>

// One entry of the events log, stamped with the time it was made.
class OvEventsLog : public QObject
{
public:
    enum EEventsLogType { eNone = 0, eInformation = 1, eWarning = 2, eCritical = 3, eQuestion = 4 };

    OvEventsLog();
    explicit OvEventsLog(const QString& text);
    OvEventsLog(EEventsLogType type, const QString& text);
    OvEventsLog& operator=(const OvEventsLog& other);

    EEventsLogType GetEventsLogType() const { return m_eType; }
    QDateTime GetDateTime() const { return m_dateTime; }
    QString GetEventsDetail() const { return m_strText; }
    QString GetTypeString() const;
    void SetEventsLogType(EEventsLogType type) { m_eType = type; }
    void SetEventsDetail(const QString& text) { m_strText = text; }

    static QString TypeString(int type);

private:
    EEventsLogType m_eType = eNone;
    QDateTime m_dateTime;
    QString m_strText;
};

Q_DECLARE_METATYPE(const OvEventsLog*)

class OvEventsLogManager;

OvEventsLogManager* GetEventsLogManager();
// Posts an entry to the current project's events log; nothing happens without a project.
void OutputEventsLog(OvEventsLog::EEventsLogType type, const QString& text);
// After the writer's own line (which names an internal file), says which command could not store
// the values of the object it would have made, and that nothing was added.
void OutputValuesNotStored(const QString& command, const QString& object);
// Diagnostics (failed reads and the like); dropped unless a handler is installed.
void OutputDebugEventsLog(OvEventsLog::EEventsLogType type, const QString& text);

using OvDebugEventsLogHandler = std::function<void(OvEventsLog::EEventsLogType, const QString&)>;
// Installs a receiver of the diagnostics (tests, a debug console); returns the previous one.
OvDebugEventsLogHandler SetDebugEventsLogHandler(OvDebugEventsLogHandler handler);

/*
 * Creates log entries and sends them on by two separate paths. Entries for the user go through
 * OutputEventsLog to the log manager of the current project, which passes them to its listeners.
 * Diagnostics go to a single handler shared by the whole process, guarded by a mutex so that it
 * can be replaced while another thread reports.
 */
#include "OvEventsLog.h"

#include "OvEventsLogManager.h"
#include "OvProject.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace {
QMutex s_debugHandlerMutex;
OvDebugEventsLogHandler s_debugHandler;
} // namespace

OvEventsLog::OvEventsLog() : m_dateTime(QDateTime::currentDateTime())
{
}

OvEventsLog::OvEventsLog(const QString& text) : m_dateTime(QDateTime::currentDateTime()), m_strText(text)
{
}

OvEventsLog::OvEventsLog(EEventsLogType type, const QString& text)
    : m_eType(type), m_dateTime(QDateTime::currentDateTime()), m_strText(text)
{
}

OvEventsLog& OvEventsLog::operator=(const OvEventsLog& other)
{
    if (this != &other) {
        // Only the entry's own fields are copied. A QObject cannot be assigned, so parent, thread
        // and connections stay as they are.
        m_eType = other.m_eType;
        m_dateTime = other.m_dateTime;
        m_strText = other.m_strText;
    }
    return *this;
}

QString OvEventsLog::TypeString(int type)
{
    // The parameter is an int, so values outside the enum can arrive; 7, for example, gives an
    // empty string.
    switch (type) {
    case eNone:
        return QObject::tr("None");
    case eInformation:
        return QObject::tr("Information");
    case eWarning:
        return QObject::tr("Warning");
    case eCritical:
        return QObject::tr("Critical");
    case eQuestion:
        return QObject::tr("Question");
    default:
        return QString();
    }
}

QString OvEventsLog::GetTypeString() const
{
    return TypeString(m_eType);
}

OvEventsLogManager* GetEventsLogManager()
{
    OvProject* project = GetProject();
    return project ? project->GetEventsLogManager() : nullptr;
}

void OutputEventsLog(OvEventsLog::EEventsLogType type, const QString& text)
{
    OvEventsLogManager* manager = GetEventsLogManager();
    if (!manager)
        return;
    // A QObject belongs to the thread that creates it and can only be moved away from there, so
    // the move must come before the entry is handed over.
    auto* entry = new OvEventsLog(type, text);
    // The receiver lives in the manager's thread and owns the entry from now on.
    if (entry->thread() != manager->thread())
        entry->moveToThread(manager->thread());
    // The entry may already be deleted when this returns, so it must not be used afterwards.
    manager->EventsLog(entry);
}

void OutputValuesNotStored(const QString& command, const QString& object)
{
    OutputEventsLog(OvEventsLog::eCritical,
                    QCoreApplication::translate("OvEventsLog", "%1: the values of [%2] could not be stored; nothing was added.")
                        .arg(command, object));
}

void OutputDebugEventsLog(OvEventsLog::EEventsLogType type, const QString& text)
{
    OvDebugEventsLogHandler handler;
    {
        // The handler is copied and then called without the lock; this mutex is not recursive, so
        // a handler that reports something itself would otherwise deadlock.
        QMutexLocker lock(&s_debugHandlerMutex);
        handler = s_debugHandler;
    }
    if (handler)
        handler(type, text);
}

OvDebugEventsLogHandler SetDebugEventsLogHandler(OvDebugEventsLogHandler handler)
{
    QMutexLocker lock(&s_debugHandlerMutex);
    // After the swap the parameter holds the previous handler, ready to be returned. An empty
    // handler turns the diagnostics off.
    std::swap(s_debugHandler, handler);
    return handler;
}

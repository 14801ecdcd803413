#pragma once

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvProject.h"

#include <QRegularExpression>
#include <QStringList>

#include <cerrno>

// Records the current project's events-log entries of one type.
class OvLogRecorder
{
public:
    explicit OvLogRecorder(OvEventsLog::EEventsLogType type = OvEventsLog::eCritical)
    {
        m_connection = QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                                        [this, type](const OvEventsLog* entry) {
                                            if (entry->GetEventsLogType() == type)
                                                texts.append(entry->GetEventsDetail());
                                            delete entry;
                                        });
    }
    ~OvLogRecorder() { QObject::disconnect(m_connection); }

    QStringList texts;

private:
    QMetaObject::Connection m_connection;
};

// Whether text is a writer's word that a file of folder could not be written whole because it
// would grow past the size the system lets it have ("File too large").
inline bool ovToldFileTooLarge(const QString& text, const QString& folder)
{
    const QRegularExpression told(QStringLiteral("^Fail to write file \\[%1/[^\\]/]+\\]: %2\\.$")
                                      .arg(QRegularExpression::escape(folder),
                                           QRegularExpression::escape(qt_error_string(EFBIG))));
    return told.match(text).hasMatch();
}

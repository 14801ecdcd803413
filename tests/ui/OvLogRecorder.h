#pragma once

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvProject.h"

#include <QStringList>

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

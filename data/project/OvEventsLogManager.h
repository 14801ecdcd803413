#pragma once

#include "OvEventsLog.h"
#include "OvObject.h"

// The project's events log: it hands each new entry to whoever listens.
// A listener owns the entries it receives; with nobody listening an entry is dropped.
class OvEventsLogManager : public OvObject
{
    Q_OBJECT

public:
    OvEventsLogManager();

    void EventsLog(const OvEventsLog* entry);

signals:
    void SigEventsLog(const OvEventsLog* pEventsLog);
};

/*
 * Hands each non-null entry to the signal's receivers or deletes it.
 */
#include "OvEventsLogManager.h"

OvEventsLogManager::OvEventsLogManager()
{
    // Queued connections can carry the pointer between threads only when its type is registered by
    // name.
    qRegisterMetaType<const OvEventsLog*>("const OvEventsLog*");
}

void OvEventsLogManager::EventsLog(const OvEventsLog* entry)
{
    if (!entry)
        return;
    if (receivers(SIGNAL(SigEventsLog(const OvEventsLog*))) == 0) {
        delete entry;
        return;
    }
    emit SigEventsLog(entry);
}

/*
 * Builds a table cell that takes over the log entry given to it.
 */
#include "OvEventsLogTableItem.h"

#include "OvEventsLog.h"

OvEventsLogTableItem::OvEventsLogTableItem(const QString& text, const OvEventsLog* entry)
    : QTableWidgetItem(text), m_pEntry(entry)
{
}

// Defaulted here because deleting m_pEntry needs the complete OvEventsLog.
OvEventsLogTableItem::~OvEventsLogTableItem() = default;
